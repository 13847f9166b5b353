// The help pages behind F1 and "What Is This?", the help window's search, the About box and
// the tips window.

#include "GuiFixture.h"
#include "RunCli.h"

#include "gui/help/AboutForm.h"
#include "gui/settings/ColumnsForm.h"
#include "gui/help/HelpForm.h"
#include "gui/help/TipsForm.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

#include <set>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Returns an empty string when the file cannot be opened, and callers take an empty result as a
// missing file.
QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every source file of the windows, concatenated.
QString WindowSources()
{
    QString all;
    // QUORVEX_SOURCE_DIR is a compile-time string joined to the literal. Every .cpp and .h under
    // src/gui is read, subfolders included.
    QDirIterator it(QStringLiteral(QUORVEX_SOURCE_DIR "/src/gui"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        all += ReadText(it.next()) + '\n';
    return all;
}

// The help context numbers the windows' code gives: properties named HelpContext, constants
// named ...HelpContext, and the toolbar's table.
std::set<int> ContextsInCode()
{
    const QString code = WindowSources();
    std::set<int> numbers;
    // Three forms with a decimal literal are caught: a "HelpContext" string followed by a number
    // (for example in a property call, giving 120 from , 120), an assignment HelpContext = 120,
    // and ShowHelpContext(120). Numbers given through names or expressions are not found.
    static const QRegularExpression single(
        R"((?:"[Hh]elpContext",\s*|HelpContext\s*=\s*|ShowHelpContext\()(\d+))");
    for (const QRegularExpressionMatch& m : single.globalMatch(code))
        numbers.insert(m.captured(1).toInt());
    // Only the first ButtonHelpContexts[...] = { ... } is matched, and the text between its braces
    // is captured.
    static const QRegularExpression table(R"(ButtonHelpContexts\[[^\]]*\]\s*=\s*\{([^}]*)\})");
    const QRegularExpressionMatch t = table.match(code);
    // EXPECT rather than ASSERT, so a missing table still lets the single contexts be checked with
    // an empty capture.
    EXPECT_TRUE(t.hasMatch()) << "the toolbar's help table is where it was";
    // The captured text is split on commas, and entries that are not positive numbers are skipped,
    // since toInt gives 0 for a name. For example "{ 0, 110, 120 }" adds 110 and 120.
    for (const QString& n : t.captured(1).split(',', Qt::SkipEmptyParts))
        if (n.trimmed().toInt() > 0) numbers.insert(n.trimmed().toInt());
    // The add-disk dialog's controls use the whole range from its default.
    for (int n = 10000; n <= 10020; ++n)
        numbers.insert(n);
    return numbers;
}

void ExpectPageExists(const QString& page, const QString& why)
{
    // A page may end in "#anchor". For "add-disk.html#options" the file add-disk.html is read and
    // must hold name="options". Without a '#', indexOf gives -1 and left(-1) keeps the whole name.
    const qsizetype hash = page.indexOf('#');
    const QString text = ReadText(THelpForm::HelpFolder() + "/" + page.left(hash));
    // This ASSERT leaves only this helper, so the caller goes on to the next context.
    ASSERT_FALSE(text.isEmpty()) << why.toStdString() << ": no page " << page.toStdString();
    if (hash >= 0) {
        EXPECT_TRUE(text.contains("name=\"" + page.mid(hash + 1) + "\""))
            << why.toStdString() << ": no anchor in " << page.toStdString();
    }
}

TEST(HelpPages, EveryContextTheCodeUsesHasAPage)
{
    const std::set<int> used = ContextsInCode();
    // The lower bound catches regexes that stop matching, which would otherwise let the loop pass
    // with nothing checked.
    EXPECT_GE(used.size(), 40u);
    for (const int context : used) {
        const QString page = THelpForm::PageOfContext(context);
        // A context mapped to index.html counts as having no page of its own.
        EXPECT_NE(page, "index.html") << "context " << context << " has no page of its own";
        ExpectPageExists(page, QStringLiteral("context %1").arg(context));
    }
    // Each entry of the help form's own table is checked too, including contexts that no window
    // code uses.
    for (const int context : THelpForm::KnownContexts())
        ExpectPageExists(THelpForm::PageOfContext(context), QStringLiteral("table"));
}

TEST(HelpPages, EveryWindowHasAPageAndTheContentsReachEveryPage)
{
    // Windows of the program's own: a new one needs a page (or a reason to have none here).
    const QStringList ownF1OrNoHelp = {"TMainForm", "TAddDiskForm",    "TSplashForm",
                                       "TWaitForm", "TWaitUpdateForm", "TShutdownForm",
                                       "THelpForm"};
    const QStringList known = THelpForm::KnownWindowClasses();
    // Finds classes named T...Form whose first base is public QDialog, QWidget or QMainWindow. The
    // \b stops a longer base name from matching.
    static const QRegularExpression window(
        R"(class (T\w+Form)\s*:\s*public\s+Q(?:Dialog|Widget|MainWindow)\b)");
    for (const QRegularExpressionMatch& m : window.globalMatch(WindowSources())) {
        const QString name = m.captured(1);
        if (ownF1OrNoHelp.contains(name)) continue;
        // Known window classes are stored with their namespace, hence the prefix.
        EXPECT_TRUE(known.contains("quorvex::" + name)) << name.toStdString() << " has no page";
    }
    const QString contents = ReadText(THelpForm::HelpFolder() + "/index.html");
    // index.html is counted with the other pages but does not need a link to itself.
    QDirIterator it(THelpForm::HelpFolder(), {"*.html"});
    int pages = 0;
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        ++pages;
        if (name != "index.html") {
            // The link must be the exact href="name.html". A link with a path or an anchor does
            // not count.
            EXPECT_TRUE(contents.contains("href=\"" + name + "\""))
                << name.toStdString() << " is missing from the contents";
        }
    }
    // Guards against an empty or misplaced help folder, which would pass the loop above.
    EXPECT_GE(pages, 20);
}

TEST(HelpPages, SearchFindsPagesHoldingEveryWord)
{
    auto pages = [](const QString& text) {
        QStringList names;
        for (const THelpForm::THit& hit : THelpForm::Search(text))
            names << hit.Page;
        return names;
    };
    EXPECT_TRUE(pages("Duplicates").contains("search.html"));
    // Words match in any case, and runs of spaces between them are ignored.
    EXPECT_TRUE(pages("duplicates  ATTRIBUTES").contains("search.html")) << "any case, any spaces";
    // Every word must be on a page for it to be a hit. "serial" is not on search.html, so the page
    // drops out.
    EXPECT_FALSE(pages("duplicates serial").contains("search.html")) << "every word must be there";
    EXPECT_TRUE(pages("xyzzy").isEmpty());
    // Input that is only spaces gives no hits at all.
    EXPECT_TRUE(pages("   ").isEmpty());

    THelpForm help;
    help.SearchEdit()->setText("Recycle Bin");
    // Return in the search edit runs the search. The results are shown as HTML that carries each
    // page's file name and title.
    QTest::keyClick(help.SearchEdit(), Qt::Key_Return);
    const QString shown = help.Browser()->toHtml();
    EXPECT_TRUE(shown.contains("settings.html")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Program Settings"));
}

TEST_F(TMainFormTest, F1InADialogShowsItsPage)
{
    TColumnsForm columns(form->Workspace().Columns(), form.get());
    columns.show();
    QApplication::processEvents();
    // F1 in a dialog opens the main form's help window at the page mapped to the dialog's class.
    QTest::keyClick(&columns, Qt::Key_F1);
    ASSERT_TRUE(form->HelpWindow());
    EXPECT_TRUE(form->HelpWindow()->isVisible());
    EXPECT_TRUE(form->HelpWindow()->Browser()->source().path().endsWith("/columns.html"));
    EXPECT_EQ(THelpForm::PageOfWindow(&columns), "columns.html");
    // The main form has no page, so an empty result means its F1 shows the contents.
    EXPECT_TRUE(THelpForm::PageOfWindow(form.get()).isEmpty()) << "its own F1 shows the contents";
}

TEST_F(TMainFormTest, TipsPageOnAndTheirSwitchIsTheSetting)
{
    // NewForm gives a start where settings already exist, so the setup wizard does not take the
    // place of the tips.
    NewForm(); // a second start: no setup wizard
    ASSERT_TRUE(form->SettingsWerePresent());
    Options().SetTipsCheck(true);
    Options().Apply();
    // The changed flag is cleared here, so the later IsChanged check can only come from the tips
    // checkbox.
    Options().SetChanged(false);
    // FirstIdle is what opens the tips window at start when TipsCheck is on.
    form->FirstIdle({});
    TTipsForm* tips = form->TipsWindow();
    ASSERT_TRUE(tips) << "tips are shown at start";
    EXPECT_TRUE(tips->isVisible());
    EXPECT_TRUE(tips->TipsCheck->isChecked());
    const int count = static_cast<int>(TTipsForm::Tips().size());
    tips->ShowTip(0);
    tips->PreviousBtn->click();
    // Wrapping: with 12 tips, Previous from tip 0 goes to 11, and Next from 11 goes back to 0.
    EXPECT_EQ(tips->Current(), count - 1) << "previous wraps to the last tip";
    tips->NextBtn->click();
    EXPECT_EQ(tips->Current(), 0) << "next wraps to the first";
    EXPECT_TRUE(tips->TipText->text().contains("search"));
    // Clicking the checkbox writes the setting into Options at once, without waiting for the
    // window to close.
    tips->TipsCheck->click();
    EXPECT_FALSE(Options().TipsCheck());
    EXPECT_TRUE(Options().IsChanged()) << "stored with the other settings";
    tips->close();
    QApplication::processEvents();

    form->CommandAction(mcTips)->trigger(); // Help > Tips shows them whatever the setting
    ASSERT_TRUE(form->TipsWindow());
    // Help > Tips opens the window even with the setting off, and the checkbox shows that off
    // state.
    EXPECT_FALSE(form->TipsWindow()->TipsCheck->isChecked());
}

TEST(AboutBox, NamesVersionLibrariesAndFolders)
{
    // Each pair is a label and a path that the About box lists in its details.
    const std::vector<std::pair<QString, QString>> folders = {
        {"Settings", "/home/someone/.config/Talmirex/Quorvex.conf"}};
    TAboutForm about(folders);
    EXPECT_FALSE(TAboutForm::VersionText().isEmpty());
    const QString details = about.Details()->toPlainText();
    // qVersion() is the Qt version in use at run time, which the details must name.
    EXPECT_TRUE(details.contains("Qt " + QString::fromLatin1(qVersion())));
    EXPECT_TRUE(details.contains("libblkid"));
    EXPECT_TRUE(details.contains("UnRAR library"));
    EXPECT_TRUE(details.contains("/home/someone/.config/Talmirex/Quorvex.conf"));
}

TEST(AboutBox, ShowsTheVersionTheCommandLinePrints)
{
    // Both programs are built from one version: the one this build was configured with.
    const QString version = QStringLiteral(QUORVEX_BUILD_VERSION);
    EXPECT_EQ(TAboutForm::VersionText(), version);
    TAboutForm about({});
    const auto* title = about.findChild<QLabel*>("AboutTitle");
    ASSERT_TRUE(title);
    // The "<" after the version ties the match to the end of the version in the label's rich text.
    // A title "Version 1.2.3<" does not match a configured version of "1.2".
    EXPECT_TRUE(title->text().contains("Version " + version + "<")) << title->text().toStdString();

    const TCliResult cli = RunCli({"--version"});
    EXPECT_EQ(cli.ExitCode, 0);
    // Standard output must be exactly the program name, a space, the version and one newline.
    EXPECT_EQ(cli.Out, "quorvex-cli " + version.toStdString() + "\n");
}

TEST_F(TMainFormTest, HelpAboutAndTipsScreenshots)
{
    const QString folder = ScreenshotFolder();
    // Screenshots are only taken when the environment names a folder for them.
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVEX_SCREENSHOTS not set";
    auto shoot = [&](QWidget* w, const QString& name) { Shoot(w, folder, name); };
    TAboutForm about({{"Settings", QString::fromStdString(dir.Path("settings.ini"))},
                      {"Help pages", THelpForm::HelpFolder()}},
                     form.get());
    about.show();
    shoot(&about, "about");
    form->ShowTips();
    form->TipsWindow()->ShowTip(0);
    shoot(form->TipsWindow(), "tips");
    form->ShowHelp();
    THelpForm* help = form->HelpWindow();
    // A fixed size keeps the help screenshots the same from run to run.
    help->resize(720, 640);
    shoot(help, "help-contents");
    help->ShowPage("search.html");
    shoot(help, "help-search-window");
    help->ShowPage("add-disk.html");
    shoot(help, "help-add-disk");
    help->ShowSearch("archive comment");
    shoot(help, "help-search-results");
}

} // namespace
