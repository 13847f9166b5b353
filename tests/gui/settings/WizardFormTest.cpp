// The setup wizard over the main window's settings object.

#include "GuiFixture.h"

#include "gui/common/BrowseFolderForm.h"
#include "gui/settings/OptionsForm.h"
#include "gui/settings/WizardForm.h"
#include "browser/BrowserOptions.h"
#include "config/Options.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

class WizardFormTest : public TMainFormTest
{
protected:
    // Every test reads and writes settings through the main form's store, so the wizard and the
    // options dialog both work on this same options object.
    TOptions& options() { return form->Store().Options(); }
    // Builds the wizard non-modally, over the core and the main window's options dialog, so a test
    // can inspect it without a modal handler; processEvents lets the show-time handling run before
    // any control is read.
    std::unique_ptr<TWizardForm> ShownWizard()
    {
        auto wizard = std::make_unique<TWizardForm>(workspace->Core(), *form->OptionsWindow(),
                                                    false, form.get());
        wizard->show();
        QApplication::processEvents();
        return wizard;
    }
    // Jumps straight to the last page, where the Next button reads "Finish", and clicks it, so the
    // controls' values are written back to the options.
    static void Finish(TWizardForm* wizard)
    {
        wizard->ShowWizardPage(wpFinished);
        wizard->NextBtn->click();
    }
    // Looks the button up by object name; a missing control fails the test with its name and
    // counts as unchecked instead of dereferencing null.
    static bool Checked(TWizardForm* wizard, const char* name)
    {
        auto* button = wizard->Control<QAbstractButton>(QString::fromLatin1(name));
        EXPECT_TRUE(button) << name;
        return button && button->isChecked();
    }
};

TEST_F(WizardFormTest, PagesStepAndFinishWritesTheStoreEvenUnchanged)
{
    // The values are saved and snapshotted, then the stored values are deleted, so the Settings
    // and RevisionMarker names checked at the end can only be there if Finish wrote them.
    options().Save();
    const TWordSettingValues before = options().WordValues();
    options().Store().DeleteKey(QString());
    bool ran = false;
    // The handler runs when the menu opens the wizard modally; ran proves it really ran, since a
    // handler that never fires would pass every EXPECT inside it.
    WhenModal<TWizardForm>([&](TWizardForm* w) {
        ran = true;
        EXPECT_EQ(w->CurrentPage(), wpIntro);
        EXPECT_FALSE(w->BackBtn->isEnabled());
        EXPECT_EQ(w->PageCounter->text(), "Page 1 of 11");
        // Each Next advances one page: after the click with page = 3 the counter reads "Page 4 of
        // 11", and on the click with page = 10 it reads "Page 11 of 11" and Next has turned into
        // Finish.
        for (int page = 1; page < WizardPageCount; ++page) {
            w->NextBtn->click();
            EXPECT_EQ(w->PageCounter->text(), QStringLiteral("Page %1 of 11").arg(page + 1));
            EXPECT_TRUE(w->BackBtn->isEnabled());
            EXPECT_EQ(w->NextBtn->text(), page == WizardPageCount - 1 ? "Finish" : "&Next >");
        }
        // Back from the last page lands on the autoload page, so that page sits just before the
        // finish page, and the Finish caption reverts to Next.
        w->BackBtn->click();
        EXPECT_EQ(w->CurrentPage(), wpAutoload);
        EXPECT_EQ(w->NextBtn->text(), "&Next >");
        w->NextBtn->click();
        w->NextBtn->click(); // Finish
    });
    form->MenuWizard->trigger();
    ASSERT_TRUE(ran);
    // Finishing confirms nothing, and after it the options count as unchanged and hold exactly the
    // word values they had before the wizard opened.
    EXPECT_TRUE(prompt.Shown.empty()) << "Finish asks nothing";
    EXPECT_FALSE(options().IsChanged());
    EXPECT_TRUE(options().Store().ValueNames(QString()).contains("Settings"));
    EXPECT_TRUE(options().Store().ValueNames(QString()).contains("RevisionMarker"));
    EXPECT_EQ(options().WordValues(), before) << "the pages hand back what they were given";
}

TEST_F(WizardFormTest, ControlsShowTheSettingsAndFinishWritesThemBack)
{
    // Value is a setting value at which the control is ticked, and Other is one at which it is
    // not; for the double-click radios each Other is a different index from 0 to 5.
    struct Case {
        const char* Control;
        TWordSetting Setting;
        int Value; // the control is ticked at this value
        int Other;
        const char* Caption;
    };
    using W = TWordSetting;
    const Case cases[] = {
        {"WizardBakCheck", W::CreateBakCheck, 1, 0,
         "Create backup (.BAK) files when saving catalogs"},
        {"BrowseCompressedYes", W::InsideZipCheck, 1, 0,
         "YES, enable browsing inside compressed files"},
        {"BrowseCompressedNo", W::InsideZipCheck, 0, 1,
         "NO, treat compressed files just as any other file."},
        {"SkipHiddenFiles", W::IgnoreFilesCheck, 1, 0, "Hidden files"},
        {"SkipHiddenFolders", W::IgnoreFoldersCheck, 1, 0, "Hidden folders"},
        {"SkipRecycleBin", W::IgnoreRecycleCheck, 1, 0, "The desktop's trash folders"},
        {"ShowDescTooltips", W::DescAsTipsCheck, 1, 0, "Enable showing descriptions as tool-tips"},
        {"OldStyleButtons", W::OldButtonsCheck, 1, 0,
         "Always show buttons in the old, normal way."},
        {"NewStyleButtons", W::OldButtonsCheck, 0, 1,
         "Use the new style, flat buttons (recommended)"},
        {"ActionNothing", W::FileDoubleClickCombo, 0, 2, "Do nothing"},
        {"ActionProperties", W::FileDoubleClickCombo, 1, 0, "Show file's properties"},
        {"ActionExplorer", W::FileDoubleClickCombo, 2, 1, "Open file in File Manager"},
        {"ActionLaunch", W::FileDoubleClickCombo, 3, 4, "Launch file with associated program"},
        {"ActionView", W::FileDoubleClickCombo, 4, 5, "View file in ASCII viewer"},
        {"ActionEditDesc", W::FileDoubleClickCombo, 5, 3,
         "Open Description Assistant to edit description"},
        {"AlwaysRemove", W::TempRemoval, int(TTempRemoval::AlwaysRemoveTemp), 0,
         "Always delete all temporary extracted files"},
        {"AlwaysLeave", W::TempRemoval, int(TTempRemoval::AlwaysLeaveTemp), 1,
         "Leave extracted files in temporary folder"},
        {"AskRemove", W::TempRemoval, int(TTempRemoval::AskRemoveTemp), 2,
         "Ask before deleting temporary extracted files"},
    };
    // For each case the control must follow the setting on every show, including a re-show after
    // hiding; clicking it changes nothing until Finish, which then writes Value back.
    for (const Case& c : cases) {
        options().SetWordValue(c.Setting, c.Value);
        auto wizard = ShownWizard();
        EXPECT_TRUE(Checked(wizard.get(), c.Control)) << c.Control;
        EXPECT_EQ(wizard->Control<QAbstractButton>(QString::fromLatin1(c.Control))->text(),
                  c.Caption);
        wizard->hide();
        options().SetWordValue(c.Setting, c.Other);
        wizard->show();
        EXPECT_FALSE(Checked(wizard.get(), c.Control))
            << c.Control << " follows the settings at every show";
        wizard->Control<QAbstractButton>(QString::fromLatin1(c.Control))->click();
        EXPECT_EQ(options().WordValue(c.Setting), c.Other) << c.Control << " waits for Finish";
        Finish(wizard.get());
        EXPECT_EQ(options().WordValue(c.Setting), c.Value) << c.Control;
    }

    const QString cats = QString::fromStdString(dir.Path("cats")),
                  temp = QString::fromStdString(dir.Path("temp"));
    QDir().mkpath(cats);
    QDir().mkpath(temp);
    // The catalog path is shown as stored, with its trailing slash; both boxes are then given
    // paths without one, and Finish stores each with a "/" added.
    options().SetCatalogPathEdit(cats + "/");
    auto wizard = ShownWizard();
    EXPECT_EQ(wizard->WizardCatDir->text(), cats + "/");
    wizard->WizardCatDir->setText(temp);
    wizard->WizardExtractDir->setText(cats);
    Finish(wizard.get());
    EXPECT_EQ(options().CatalogPathEdit(), temp + "/") << "Apply adds the separator";
    EXPECT_EQ(options().ExtractDir(), cats + "/");
}

TEST_F(WizardFormTest, CancelAfterEditingTheAutoloadListRestoresItFromTheStore)
{
    // The autoload list is saved and applied first, so the store holds a.ctf as the state a cancel
    // has to return to; OpenAnswers supplies b.ctf to the file dialog that Add opens.
    options().SetAutoloadList({"/data/a.ctf"});
    options().Save();
    options().Apply();
    dialogs.OpenAnswers = {{"/data/b.ctf"}};
    bool ran = false;
    WhenModal<TWizardForm>([&](TWizardForm* w) {
        w->ShowWizardPage(wpAutoload);
        // The options dialog opened from the wizard's autoload page shows only that page and hides
        // its own Run Wizard button.
        WhenModal<TOptionsForm>([&](TOptionsForm* d) {
            ran = true;
            EXPECT_EQ(d->CurrentPage(), opAutoLoad);
            EXPECT_FALSE(d->RunWizardBtn->isVisible());
            for (int p = 0; p < OptionsPageCount; ++p)
                EXPECT_EQ(d->PageList->item(p)->isHidden(), p != opAutoLoad) << p;
            // Toggling the check and adding b.ctf, then pressing OK, applies the edit at once,
            // both to the options and to the core's browser options.
            d->Control<QCheckBox>("AutoloadCheck")->click();
            d->Control<QPushButton>("AutoloadAdd")->click();
            d->OKBtn->click();
        });
        w->Control<QPushButton>("AutoloadBtn")->click();
        EXPECT_EQ(w->CurrentPage(), wpFinished) << "the wizard moves on";
        EXPECT_EQ(options().AutoloadList(), QStringList({"/data/a.ctf", "/data/b.ctf"}));
        EXPECT_EQ(workspace->Core().BrowserOptions().AutoloadList.size(), 2u)
            << "OK applied the edit";

        // The first Cancel is answered No and the wizard stays open; the close is then answered
        // Yes, which discards the changes. That makes two prompts, and the first is checked below.
        prompt.Answers = {pbNo};
        w->CancelBtn->click();
        EXPECT_TRUE(w->isVisible()) << "No keeps the wizard open";
        prompt.Answers = {pbYes};
        w->close();
    });
    form->MenuWizard->trigger();
    ASSERT_TRUE(ran);
    ASSERT_EQ(prompt.Shown.size(), 2u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Exit Setup Wizard");
    EXPECT_EQ(prompt.Shown[0].Text,
              "Would you like to close Setup Wizard and discard all changes?");
    EXPECT_EQ(prompt.Shown[0].Buttons, pbYes | pbNo);
    // The discard restores the list and the check from the store, and the core's autoload list
    // follows, even though OK had already applied b.ctf.
    EXPECT_EQ(options().AutoloadList(), QStringList{"/data/a.ctf"});
    EXPECT_FALSE(options().AutoloadCheck());
    EXPECT_EQ(workspace->Core().BrowserOptions().AutoloadList,
              std::vector<std::string>{"/data/a.ctf"})
        << "the program follows";

    // After the wizard closes, the options dialog is back to its normal state: the Run Wizard
    // button shows again and no page is hidden.
    TOptionsForm* d = form->OptionsWindow();
    EXPECT_TRUE(d->RunWizardBtn->isVisibleTo(d));
    for (int p = 0; p < OptionsPageCount; ++p)
        EXPECT_FALSE(d->PageList->item(p)->isHidden()) << p;
}

TEST_F(WizardFormTest, FirstStartShowsTheFirstRunIntro)
{
    // FirstIdle opens the wizard only where the fixture's store had no settings, and in that case
    // it shows the first-run intro text.
    ASSERT_FALSE(form->SettingsWerePresent());
    QString intro;
    WhenModal<TWizardForm>([&](TWizardForm* w) {
        intro = w->IntroLabel->text();
        w->reject();
    });
    form->FirstIdle({});
    // Cancelling it keeps the fresh settings of a first start, not the defaults of a store that
    // lacks its words.
    EXPECT_TRUE(options().InsideZipCheck());
    EXPECT_TRUE(options().IgnoreFilesCheck());
    EXPECT_TRUE(options().AutoSaveCheck());
    EXPECT_EQ(
        intro,
        "This seems to be the first time you have started this program, and it is not configured "
        "yet. You may want to use this Quick-Setup Wizard to help you with the most important "
        "configuration options needed for program to run as desired.");
    // Opened from the menu afterwards, the wizard shows the regular intro instead of the first-run
    // one.
    intro.clear();
    WhenModal<TWizardForm>([&](TWizardForm* w) {
        intro = w->IntroLabel->text();
        w->reject();
    });
    form->MenuWizard->trigger();
    EXPECT_EQ(
        intro,
        "This Wizard can help you adjust the most important settings for the program to run as "
        "desired. You can use it always if you would like to be guided through basic configuration "
        "steps and be sure not to miss anything important.");
}

TEST_F(WizardFormTest, RunSetupWizardButtonAndNormalConfiguration)
{
    // The settings menu has ten entries, and the wizard entry comes last, after the separator.
    QMenu* menu = qobject_cast<QMenu*>(form->SettingsActions[0]->parent());
    ASSERT_TRUE(menu);
    const QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.size(), 10);
    EXPECT_TRUE(entries[8]->isSeparator());
    EXPECT_EQ(entries[9], form->MenuWizard);
    EXPECT_EQ(form->MenuWizard->text(), "Quick-Setup &Wizard");

    // Flipping a setting makes the options changed, so the check inside the wizard proves that Run
    // Wizard saved them before opening it.
    options().SetCreateBakCheck(!options().CreateBakCheck());
    int wizardRuns = 0;
    bool settingsRan = false;
    // Nested handlers follow this chain: options dialog, Run Wizard, wizard, Normal Configuration,
    // options dialog again on its user-interface page, Run Wizard, wizard again, Cancel. That
    // gives two wizard runs and one prompt.
    WhenModal<TOptionsForm>([&](TOptionsForm* d) {
        WhenModal<TWizardForm>([&](TWizardForm* w) {
            ++wizardRuns;
            EXPECT_FALSE(options().RunWizard()) << "the flag is cleared before the wizard runs";
            EXPECT_FALSE(options().IsChanged()) << "the button saved the settings";
            EXPECT_TRUE(w->IntroLabel->text().startsWith("This Wizard"));
            WhenModal<TOptionsForm>([&](TOptionsForm* d) {
                settingsRan = true;
                EXPECT_EQ(d->CurrentPage(), opUserInterface);
                EXPECT_TRUE(d->RunWizardBtn->isVisible());
                // The button works here too: the wizard comes back.
                WhenModal<TWizardForm>([&](TWizardForm* w) {
                    ++wizardRuns;
                    w->CancelBtn->click();
                });
                d->RunWizardBtn->click();
            });
            w->Control<QPushButton>("NormalConfigBtn")->click();
        });
        // Leaving the first dialog on the toolbar page shows that normal configuration opens on
        // the user-interface page rather than the last page used.
        d->ShowPage(opToolbar);
        d->RunWizardBtn->click();
    });
    form->SettingsActions[1]->trigger();
    EXPECT_EQ(wizardRuns, 2);
    EXPECT_TRUE(settingsRan) << "normal configuration opens the dialog after the wizard";
    EXPECT_FALSE(options().RunWizard());
    ASSERT_EQ(prompt.Shown.size(), 1u) << "normal configuration leaves without asking; Cancel asks";
    EXPECT_EQ(prompt.Shown[0].Caption, "Exit Setup Wizard");
}

TEST_F(WizardFormTest, BrowseStartsOnTheBoxFolderOrItsFallback)
{
    const QString existing = QString::fromStdString(dir.Path("cats"));
    const QString chosen = QString::fromStdString(dir.Path("chosen"));
    QDir().mkpath(existing);
    QDir().mkpath(chosen);
    const TOptionsEnvironment& env = options().Environment();
    struct Case {
        const char* Button;
        QString Text;
        QString Start;
        const char* Title;
    };
    // Browsing starts in an existing box folder; a missing catalog path falls back to the program
    // folder, a missing temp folder to the system temp folder, and an empty box to the filesystem
    // root.
    const Case cases[] = {
        {"WizardCatDirBrowse", existing, existing, "Select Default Catalog Path"},
        {"WizardCatDirBrowse", existing + "/missing", env.ProgramFolder,
         "Select Default Catalog Path"},
        {"WizardExtractDirBrowse", existing + "/missing", env.TempFolder,
         "Select Temporary Folder"},
        {"WizardExtractDirBrowse", "", QDir::rootPath(), "Select Temporary Folder"},
    };
    auto wizard = ShownWizard();
    for (const Case& c : cases) {
        // The edit box is picked by the prefix of the button's name, so each case checks the box
        // that belongs to its Browse button.
        QLineEdit* edit = QString(c.Button).startsWith("WizardCat") ? wizard->WizardCatDir
                                                                    : wizard->WizardExtractDir;
        edit->setText(c.Text);
        bool ran = false;
        WhenModal<TBrowseFolderForm>([&](TBrowseFolderForm* b) {
            ran = true;
            EXPECT_EQ(b->windowTitle(), c.Title);
            EXPECT_EQ(QDir::cleanPath(b->Folder()), QDir::cleanPath(c.Start))
                << c.Text.toStdString();
            // Accepting a folder puts it in the box with a trailing "/", whichever fallback the
            // dialog started from.
            b->SetFolder(chosen);
            b->accept();
        });
        wizard->Control<QPushButton>(QString::fromLatin1(c.Button))->click();
        ASSERT_TRUE(ran) << c.Button;
        EXPECT_EQ(edit->text(), chosen + "/");
    }
    wizard->hide();
}

} // namespace
