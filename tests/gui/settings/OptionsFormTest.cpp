// The settings dialog over the main window's settings object.

#include "GuiFixture.h"
#include "TestIconTheme.h"

#include "gui/main/MainToolbarTags.h"
#include "gui/settings/OptionsForm.h"
#include "gui/common/ToolIcons.h"
#include "config/Options.h"
#include "config/OptionsFormRules.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

class OptionsFormTest : public TMainFormTest
{
protected:
    // Options live in the main form's store, so the dialog and the tests read and write the same
    // object.
    TOptions& options() { return form->Store().Options(); }
    TOptionsForm* dialog() { return form->OptionsWindow(); }
    // Controls are looked up in the dialog by object name.
    template <typename T> T* control(const char* name)
    {
        return dialog()->Control<T>(QString::fromLatin1(name));
    }

    // Runs the menu entry and hands the open dialog to check, which closes it.
    void WithDialogFromMenu(int tag, const std::function<void(TOptionsForm*)>& check)
    {
        bool ran = false;
        // A zero timer fires inside the event loop that trigger enters for the dialog, so check
        // runs while the dialog is open.
        QTimer::singleShot(0, [&] {
            ran = true;
            check(dialog());
        });
        // Tags count from 1, so tag 1 triggers SettingsActions[0].
        form->SettingsActions[size_t(tag - 1)]->trigger();
        EXPECT_TRUE(ran);
    }
};

TEST_F(OptionsFormTest, EachSettingsMenuEntryOpensItsPage)
{
    // Each of the eight menu tags opens the page one below it, for example tag 5 opens page 4.
    for (int tag = 1; tag <= 8; ++tag) {
        WithDialogFromMenu(tag, [&](TOptionsForm* d) {
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->CurrentPage(), tag - 1);
            EXPECT_EQ(d->Pages->currentIndex(), tag - 1);
            d->reject();
        });
    }
    // Any other sender opens the page shown last.
    WithDialogFromMenu(3, [](TOptionsForm* d) {
        d->ShowPage(opArchiveFiles);
        d->reject();
    });
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        EXPECT_EQ(dialog()->CurrentPage(), opArchiveFiles);
        dialog()->reject();
    });
    form->MenuSettingsClick(0);
    EXPECT_TRUE(ran);
}

TEST_F(OptionsFormTest, CancelUndoesEditsAndOkAppliesThem)
{
    // Saving first puts the current values in the store, which Cancel reloads from.
    options().Save();
    int applied = 0;
    // The hook counts how many times the options are applied.
    options().AddApplyHook([&](const TOptions&, const TApplyChanges&) { ++applied; });

    WithDialogFromMenu(5, [&](TOptionsForm*) {
        control<QCheckBox>("IgnoreRecycleCheck")->click();
        EXPECT_TRUE(options().IsChanged());
        dialog()->CancelBtn->click();
    });
    // After Cancel, nothing has been applied.
    EXPECT_TRUE(options().IgnoreRecycleCheck()) << "the fresh default comes back from the store";
    EXPECT_EQ(applied, 0);

    WithDialogFromMenu(5, [&](TOptionsForm*) {
        control<QCheckBox>("IgnoreRecycleCheck")->click();
        control<QSpinBox>("DescTruncEdit")->setValue(9);
        // OK applies the edits once and leaves the options marked changed.
        dialog()->OKBtn->click();
    });
    EXPECT_FALSE(options().IgnoreRecycleCheck());
    EXPECT_EQ(options().DescTruncEdit(), 9);
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(options().IsChanged()) << "OK keeps the edits; the store is written later";
}

TEST_F(OptionsFormTest, ApplySavesAndReopeningSavesPendingChanges)
{
    ISettingsStore& store = options().Store();
    WithDialogFromMenu(2, [&](TOptionsForm* d) {
        control<QCheckBox>("CreateBakCheck")->click();
        EXPECT_TRUE(d->ApplyBtn->isEnabled());
        d->ApplyBtn->click();
        // Apply writes to the store and clears the changed state, so Apply turns off again.
        EXPECT_FALSE(options().IsChanged());
        EXPECT_FALSE(d->ApplyBtn->isEnabled());
        d->reject();
    });
    // A second options object read from the same store sees the applied value.
    TOptions reread(store);
    EXPECT_EQ(reread.CreateBakCheck(), options().CreateBakCheck());

    // This edit is left pending outside the dialog. Opening the dialog must save it.
    options().SetTipsCheck(!options().TipsCheck());
    WithDialogFromMenu(1, [&](TOptionsForm* d) {
        EXPECT_FALSE(options().IsChanged()) << "changes pending at show are saved first";
        d->reject();
    });
}

TEST_F(OptionsFormTest, TheDesktopsIconThemeIsTakenWhenTheSettingsAreAccepted)
{
    TTestIconTheme theme;
    // An action counts as themed when its 22-pixel icon has the test theme's red at the centre
    // pixel.
    auto themed = [](QAction* action) {
        const QImage image = action->icon().pixmap(22, 22).toImage();
        return image.pixelColor(11, 11) == TTestIconTheme::Red;
    };
    QAction* button = form->ToolbarAction(tbSave);
    ASSERT_TRUE(button);
    EXPECT_FALSE(themed(form->MenuSave));

    WithDialogFromMenu(1, [&](TOptionsForm* d) {
        control<QCheckBox>("UseIconThemeCheck")->click();
        // Ticking the box alone changes nothing; the theme is taken only on OK.
        EXPECT_FALSE(themed(form->MenuSave)) << "not before the settings are accepted";
        d->OKBtn->click();
    });
    EXPECT_TRUE(options().UseIconThemeCheck());
    EXPECT_TRUE(themed(form->MenuSave));
    EXPECT_TRUE(themed(button));
    // The Open icon stays unthemed, as the theme has no picture for it.
    EXPECT_FALSE(themed(form->MenuOpen)) << "a picture the theme lacks stays ours";
    // The saved choice must survive a fresh read of the store.
    ASSERT_TRUE(options().Save());
    EXPECT_TRUE(TOptions(options().Store()).UseIconThemeCheck());

    WithDialogFromMenu(1, [&](TOptionsForm* d) {
        control<QCheckBox>("UseIconThemeCheck")->click();
        d->OKBtn->click();
    });
    EXPECT_FALSE(themed(form->MenuSave));
    // Unticking and accepting restores the own icons and leaves no desktop theme in use.
    EXPECT_FALSE(DesktopIconTheme());
}

TEST_F(OptionsFormTest, EnablingFollowsTheSwitches)
{
    dialog()->show();
    struct Case {
        const char* Switch;
        const char* Dependent;
    };
    const Case cases[] = {
        {"InsideZipCheck", "ArcZIP"},        {"InsideZipCheck", "ArchiveQuickScan"},
        {"DescTruncCheck", "DescTruncEdit"}, {"SetSerialCheck", "SerialAskCheck"},
        {"DescAsTipsCheck", "DescWaitBar"},  {"DescAlwaysCheck", "DescMaxLevels"},
        {"AutoloadCheck", "AutoloadList"},   {"ExternalViewerCheck", "ViewerEdit"},
    };
    for (const Case& c : cases) {
        auto* box = dialog()->findChild<QAbstractButton*>(c.Switch);
        auto* dependent = dialog()->findChild<QWidget*>(c.Dependent);
        ASSERT_TRUE(box && dependent) << c.Switch << " " << c.Dependent;
        // Each switch goes on, off and on again, and its dependent control must follow every step.
        for (bool on : {true, false, true}) {
            if (box->isChecked() != on) {
                // A checkbox toggles on click, but a radio button cannot be turned off by clicking
                // it, so the other viewer radio is clicked instead.
                if (on || qobject_cast<QCheckBox*>(box))
                    box->click();
                else
                    dialog()->findChild<QAbstractButton*>("InternalViewerCheck")->click();
            }
            EXPECT_EQ(dependent->isEnabled(), on) << c.Switch << " " << on;
        }
    }
    dialog()->reject();
}

TEST_F(OptionsFormTest, DescriptionSourcesAndMasks)
{
    dialog()->show();
    dialog()->ShowPage(opDiskImage);
    // Rows as the user reads them; the comment row's stored name stays "archive comment".
    QStringList rows;
    for (int row = 0; row < dialog()->ImportDescList->count(); ++row)
        rows << dialog()->ImportDescList->item(row)->text();
    EXPECT_EQ(rows, (QStringList{"FILE_ID.DIZ", "FILES.BBS", "DESCRIPT.ION",
                                 "Compressed file's comment if available"}));
    EXPECT_EQ(DescSourceName(TDescSource::ArchiveComment), "archive comment");
    dialog()->ImportDescList->setCurrentRow(2);
    const TDescSource third = options().DescSourceAt(2);
    // Raising the third source moves it to row 1, and the list's current row follows it.
    control<QPushButton>("HiPriorityBtn")->click();
    EXPECT_EQ(options().DescSourceAt(1), third);
    EXPECT_EQ(dialog()->ImportDescList->currentRow(), 1);
    // Unchecking the row clears that source in the options at once, without Apply.
    dialog()->ImportDescList->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(options().DescSourceChecked(third));

    dialog()->ShowPage(opDescriptions);
    auto* add = control<QPushButton>("DescAdd");
    // Add stays off until the edit holds text.
    EXPECT_FALSE(add->isEnabled());
    dialog()->DescEdit->setText("a/b,**?x.nfo");
    EXPECT_TRUE(add->isEnabled());
    add->click();
    // The test expects "a/b,**?x.nfo" to be stored as "AB*X.NFO", upper-cased with the slash and
    // comma dropped and "**?" reduced to one star.
    EXPECT_EQ(options().DescList().back(), "AB*X.NFO");
    dialog()->reject();
}

TEST_F(OptionsFormTest, AutoloadRefusesACatalogListedTwice)
{
    dialog()->show();
    control<QCheckBox>("AutoloadCheck")->click();
    // The two queued open answers differ only in case, and the second must be refused as a
    // duplicate.
    dialogs.OpenAnswers = {{"/data/one.ctf"}, {"/DATA/ONE.CTF"}};
    control<QPushButton>("AutoloadAdd")->click();
    control<QPushButton>("AutoloadAdd")->click();
    EXPECT_EQ(options().AutoloadList(), QStringList{"/data/one.ctf"});
    ASSERT_FALSE(prompt.Shown.empty());
    // The refusal is reported through a notice prompt rather than by adding a second entry.
    EXPECT_EQ(prompt.Shown.back().Caption, "Notice");
    EXPECT_EQ(prompt.Shown.back().Text, "Selected catalog is already listed for autoloading.");
    dialog()->reject();
}

TEST_F(OptionsFormTest, ProgramBrowseButtonsPickAnExecutable)
{
    dialog()->show();
    dialog()->ShowPage(opGeneral);
    // Turning on the external viewer enables its browse button. Saving makes the unchanged state
    // checkable after a cancelled browse.
    control<QAbstractButton>("ExternalViewerCheck")->click();
    ASSERT_TRUE(options().Save());
    const QString viewer = options().ViewerEdit();

    // No program answer is queued yet, so this browse is cancelled and changes nothing.
    control<QPushButton>("ViewerBrowse")->click(); // cancelled
    EXPECT_EQ(options().ViewerEdit(), viewer);
    EXPECT_FALSE(options().IsChanged());
    dialogs.ProgramAnswers = {"/opt/tools/textview", "/opt/tools/shell"};
    control<QPushButton>("ViewerBrowse")->click();
    control<QPushButton>("ShellBrowse")->click();
    // Three requests were made: the cancelled one and the two answered.
    ASSERT_EQ(dialogs.ProgramRequests.size(), 3u);
    EXPECT_EQ(dialogs.ProgramRequests[0].Title, "External ASCII Viewer");
    // The viewer browse starts in the folder of the program already set.
    EXPECT_EQ(dialogs.ProgramRequests[0].InitialDir, QFileInfo(viewer).path().toStdString());
    EXPECT_EQ(dialogs.ProgramRequests[2].Title, "External Shell Program");
    // A picked path is stored with the platform's program extension and shown in the edit.
    EXPECT_EQ(options().ViewerEdit(), WithProgramExtension("/opt/tools/textview"));
    EXPECT_EQ(dialog()->ViewerEdit->text(), options().ViewerEdit());
    EXPECT_EQ(options().ShellEdit(), WithProgramExtension("/opt/tools/shell"));
    EXPECT_TRUE(options().IsChanged());
    EXPECT_TRUE(dialog()->ApplyBtn->isEnabled());
    dialog()->reject();
}

TEST_F(OptionsFormTest, FontSlotsStartFromTheSystemsFonts)
{
    const TFontSlot tree = options().FontSlot(fsCatalogTree);
    EXPECT_FALSE(tree.UseCustom);
    EXPECT_EQ(tree.Face, QApplication::font("QAbstractItemView").family());
    // A negative height is the expected start value for the tree font slot.
    EXPECT_LT(tree.Height, 0);
    EXPECT_EQ(options().FontSlot(fsDescTips).Face, QApplication::font().family());
    EXPECT_EQ(options().FontSlot(fsAsciiViewer).Face, "Courier New");

    dialog()->show();
    dialog()->ShowPage(opFonts);
    // The font button stays enabled whether or not a custom font is chosen.
    EXPECT_TRUE(control<QPushButton>("FontButton")->isEnabled())
        << "a font may be picked at any time";
    control<QRadioButton>("UseCustomFont")->click();
    // Choosing a custom font sets only the flag and keeps the system height, style and face.
    EXPECT_EQ(options().FontSlot(fsCatalogTree),
              (TFontSlot{true, tree.Height, tree.Style, tree.Face}));
    dialog()->ApplyBtn->click();
    const TOptions reread(options().Store());
    // After Apply, the stored record keeps the face.
    EXPECT_EQ(reread.FontSlot(fsCatalogTree).Face, tree.Face) << "the record keeps the face";
    control<QRadioButton>("UseSystemFont")->click();
    EXPECT_FALSE(options().FontSlot(fsCatalogTree).UseCustom);
    dialog()->reject();
}

TEST_F(OptionsFormTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "QUORVEX_SCREENSHOTS not set";
    // The folder is created first so the saves below have somewhere to go.
    QDir().mkpath(folder);
    dialog()->ReadControls();
    dialog()->show();
    for (int page = 0; page < OptionsPageCount; ++page) {
        dialog()->ShowPage(page);
        QApplication::processEvents();
        // A short wait lets each page paint before it is grabbed. Files are numbered from 1.
        QTest::qWait(30);
        dialog()->grab().save(folder + QStringLiteral("/settings-%1.png").arg(page + 1));
    }
    dialog()->reject();
}

} // namespace
