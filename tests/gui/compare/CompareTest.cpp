// Comparing a catalogued disk with its medium and a folder's files with the catalogs, through
// the real windows on a fake drive: the progress window, the results window with its lists,
// sorting, commands and keys, and the dialog of "Compare Files to Catalog". With
// QUORVEX_SCREENSHOTS set the windows are also saved as pictures there.

#include "GuiFixture.h"

#include "gui/common/BrowseFolderForm.h"
#include "gui/compare/CheckFilesForm.h"
#include "gui/common/ColumnViews.h"
#include "gui/compare/CompareForm.h"
#include "gui/compare/CompareListModel.h"
#include "gui/compare/CompareRunner.h"
#include "gui/items/PropertiesForm.h"
#include "gui/retrieve/ViewerForm.h"
#include "gui/compare/WaitCompareForm.h"
#include "catalog/ItemRoutines.h"
#include "compare/MediaCompare.h"
#include "config/ColumnLayouts.h"
#include "platform/FakeDrives.h"
#include "scan/DiskScanner.h"
#include "medium/MediaType.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include <fcntl.h>
#include <sys/stat.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// This is a count of seconds since the Unix epoch. WriteFile stamps every file with it, so a file
// rewritten with the same bytes still looks unchanged to the date check.
constexpr int64_t FileTime = 1646370368; // the medium's files all carry this time

// Creates the parent folders, writes the bytes, then sets both access and modification time to
// FileTime. An ASSERT here returns only from this helper, so a failure skips the rest of the write
// while the calling test goes on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // utimensat takes access time first, then modification time. The nanoseconds are zero and the
    // flags value 0 follows symbolic links.
    const timespec times[2] = {{time_t(FileTime), 0}, {time_t(FileTime), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Does nothing unless QUORVEX_SCREENSHOTS names a folder. Events are processed first so pending
// layout and painting are done before the grab.
void Shoot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUORVEX_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QApplication::processEvents();
    window->grab().save(folder + "/" + name + ".png");
}

// Each test starts with a fake removable drive "usb" whose root is a real temporary folder. That
// folder is scanned once into the catalog "Shelf", and disk is the node the scan created.
class CompareWindowTest : public TMainFormTest
{
protected:
    TFakeDrives drives;
    QString medium;
    TTreeNode* catalog = nullptr;
    TTreeNode* disk = nullptr;

    // The fake drive is registered with drivesLine before the base SetUp runs. The catalog is
    // built only afterwards, because form exists only from then on.
    void SetUp() override
    {
        medium = QString::fromStdString(dir.Path("medium"));
        WriteFile(medium + "/Docs/keep.txt", "kept as it was");
        WriteFile(medium + "/Docs/grow.txt", "grows");
        WriteFile(medium + "/Docs/manual.pdf", QByteArray(4000, 'm'));
        WriteFile(medium + "/gone.txt", "gone");
        WriteFile(medium + "/photo.jpg", QByteArray(2500, 'p'));
        drives.Add("usb", dtRemovable, mtRemovable).Root = medium;
        TFakeMedium m;
        m.Label = "SHELF";
        m.Serial = 0x2003BEEF;
        drives.Insert("usb", m);
        drivesLine.Use(&drives);
        TMainFormTest::SetUp();
        TCatalogBuilder b(form->Tree());
        catalog = b.Catalog("Shelf");
        TScanRequest request;
        request.Catalog = catalog;
        request.Drive = "usb";
        const TScanResult scanned = Scan(workspace->Core(), request, TScanOptions{});
        // Stops the test on any outcome other than Finished and prints the scan's error.
        ASSERT_EQ(scanned.Outcome, TScanOutcome::Finished) << scanned.Error;
        disk = scanned.NewDisk;
        QApplication::processEvents();
    }

    // The edits give the expected lists. New files are new.txt and another.txt (2). Unchanged
    // files are keep.txt, manual.pdf and photo.jpg (3). The changed file is grow.txt, whose size
    // goes from 5 to 15 bytes (1). The deleted file is gone.txt (1).
    void ChangeMedium()
    {
        WriteFile(medium + "/Docs/grow.txt", "grows and grows");
        WriteFile(medium + "/new.txt", "new");
        WriteFile(medium + "/Docs/another.txt", "another new one");
        QFile::remove(medium + "/gone.txt");
    }

    // Runs the comparison of node; results runs on the results window once it is up and must
    // close it.
    void Compare(TTreeNode* node, std::function<void(TCompareForm&)> results,
                 const TCompareCommands& commands = {}, TCompareRunHooks hooks = {})
    {
        // The single answer accepts the confirmation prompt.
        prompt.Answers = {pbOK};
        bool shown = false;
        // With no callback, no results window is expected. shown must then stay false, which is
        // how a test checks that no window appeared.
        if (results)
            WhenModal<TCompareForm>([&shown, results](TCompareForm* f) {
                shown = true;
                results(*f);
                // Closes the window if the callback left it open, so the modal run returns and
                // RunCompareToMedia can finish.
                if (f->isVisible()) f->reject();
            });
        RunCompareToMedia(*workspace, *form, TCurrentItem{node, nullptr}, commands, hooks);
        EXPECT_EQ(shown, bool(results));
    }

    // Reads column 0 row by row in the model's current order, so the result reflects any sorting.
    static std::vector<std::string> Names(TCompareForm& f)
    {
        std::vector<std::string> names;
        for (int r = 0; r < f.Model()->rowCount(); ++r)
            names.push_back(
                f.Model()->data(f.Model()->index(r, 0), Qt::DisplayRole).toString().toStdString());
        return names;
    }
    static std::vector<QString> Texts(const QComboBox* combo)
    {
        std::vector<QString> texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.push_back(combo->itemText(i));
        return texts;
    }
};

TEST_F(CompareWindowTest, AChangedMediumShowsItsListsInTheResultsWindow)
{
    ChangeMedium();
    Compare(disk, [&](TCompareForm& f) {
        EXPECT_EQ(f.windowTitle(), "Compare to Media");
        EXPECT_EQ(f.HeadingLabel->text(),
                  "Comparing removable drive \"Shelf\" in catalog with contents of drive usb:");
        EXPECT_EQ(
            Texts(f.ListCombo),
            (std::vector<QString>{"New files on media, not yet in the catalog (2 files)",
                                  "Files that did not change since last cataloguing (3 files)",
                                  "Files that have changed since last cataloguing (1 file)",
                                  "Deleted files since last cataloguing (1 file)"}));
        // The tab text is padded with two spaces on each side and carries the list's count.
        EXPECT_EQ(f.ListTabs->tabText(2), "  Changed files (1)  ");
        EXPECT_EQ(f.ListTabs->currentIndex(), 0);
        EXPECT_EQ(Names(f), (std::vector<std::string>{"another.txt", "new.txt"}));
        // A new file has no catalog media name, so it shows "(none)". Its folder is the real path
        // on the medium, with a trailing slash. Catalogued files instead show "Shelf" and the
        // catalog path without the slash.
        EXPECT_EQ(f.Model()->data(f.Model()->index(0, ccMediaName), Qt::DisplayRole), "(none)");
        EXPECT_EQ(f.Model()->data(f.Model()->index(0, ccFolder), Qt::DisplayRole).toString(),
                  medium + "/Docs/");
        EXPECT_EQ(f.FocusedRow(), 0);
        Shoot(&f, "compare-results");

        // Ctrl+PageUp goes on to the next list, Ctrl+PageDown back, both wrapping.
        f.activateWindow();
        // Keys go to the focused widget, so they are sent only once the window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f)) << "keys go where the focus is";
        f.ListView->setFocus();
        // Ctrl+PageDown from the first list wraps round to the last, the deleted files.
        QTest::keyClick(f.ListView, Qt::Key_PageDown, Qt::ControlModifier);
        EXPECT_EQ(f.CurrentList(), 3);
        EXPECT_EQ(Names(f), (std::vector<std::string>{"gone.txt"}));
        EXPECT_EQ(f.ListCombo->currentIndex(), 3);
        QTest::keyClick(f.ListView, Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(f.CurrentList(), 0);
        // Tabs, combo box and CurrentList stay in step whichever of them is changed.
        f.ListTabs->setCurrentIndex(2);
        EXPECT_EQ(f.CurrentList(), 2);
        EXPECT_EQ(Names(f), (std::vector<std::string>{"grow.txt"}));
        EXPECT_EQ(f.Model()->data(f.Model()->index(0, ccMediaName), Qt::DisplayRole), "Shelf");
        EXPECT_EQ(f.Model()->data(f.Model()->index(0, ccFolder), Qt::DisplayRole), "/Docs");
        f.ListCombo->setCurrentIndex(1);
        EXPECT_EQ(Names(f), (std::vector<std::string>{"keep.txt", "manual.pdf", "photo.jpg"}));
        EXPECT_EQ(f.ListTabs->currentIndex(), 1);
        Shoot(&f, "compare-results-same");
    });
}

TEST_F(CompareWindowTest, SortingStatusAndTheCommandsOfARow)
{
    ChangeMedium();
    std::vector<TFileRec*> propertiesOf;
    TCompareCommands commands;
    // Records the file of every Properties call, so the two key presses below can be counted.
    commands.Properties = [&](const TCurrentItem& item, const std::vector<TItemRec*>&) {
        propertiesOf.push_back(item.File);
    };
    commands.LaunchFile = [](const TCurrentItem&, const std::vector<TItemRec*>&) {};
    TItemRec* located = nullptr;
    Compare(
        disk,
        [&](TCompareForm& f) {
            // New files are no catalog items: no commands on them.
            EXPECT_FALSE(f.LocateAction->isEnabled());
            EXPECT_FALSE(f.PropertiesAction->isEnabled());
            // List 1 holds the unchanged files, which are catalog items, so commands open up.
            f.ShowList(1);
            EXPECT_TRUE(f.LocateAction->isEnabled());
            EXPECT_TRUE(f.PropertiesAction->isEnabled());
            EXPECT_FALSE(f.EditDescAction->isEnabled()) << "no window edits descriptions yet";
            EXPECT_FALSE(f.ReportAction->isEnabled());

            // A click on a heading sorts by it; a second click reverses.
            f.ListView->header()->sectionClicked(ccSize);
            // Ascending sizes: keep.txt 14 B, photo.jpg 2500 B, manual.pdf 4000 B.
            EXPECT_EQ(Names(f), (std::vector<std::string>{"keep.txt", "photo.jpg", "manual.pdf"}));
            f.ListView->header()->sectionClicked(ccSize);
            EXPECT_EQ(Names(f), (std::vector<std::string>{"manual.pdf", "photo.jpg", "keep.txt"}));
            // keep.txt was focused in row 0 and is in row 2 after the reverse.
            EXPECT_EQ(f.FocusedRow(), 2) << "the focus stays on its file";

            EXPECT_EQ(f.StatusPanels[0]->text(), "Total files: 3");
            // Panel 1 describes the focused file, starting with its name and size.
            EXPECT_TRUE(f.StatusPanels[1]->text().startsWith("keep.txt, 14 B, "));
            EXPECT_EQ(f.StatusPanels[2]->text(), "Selected: 1 file, 14 B");
            f.ListView->selectionModel()->clearSelection();
            // With nothing selected, the panel shows the list total. That is 14 + 2500 + 4000 =
            // 6514 B, and 6514 / 1024 gives about 6.36, so the kB here is 1024 bytes.
            EXPECT_EQ(f.StatusPanels[2]->text(), "Total: 3 files, 6.36 kB");

            // The popup menu offers what the row allows, Properties as its default item.
            f.SelectRow(0);
            // The unique_ptr owns the menu that BuildContextMenu returns.
            std::unique_ptr<QMenu> menu(f.BuildContextMenu());
            std::vector<QString> items;
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) items.push_back(a->objectName());
            EXPECT_EQ(items, (std::vector<QString>{"CompareLocateMenu", "CompareEditDescMenu",
                                                   "ComparePropertiesMenu", "CompareLaunchMenu",
                                                   "CompareAddListMenu"}));
            EXPECT_EQ(menu->defaultAction()->objectName(), "ComparePropertiesMenu");
            // Enter runs the double-click action (Properties), so does Alt+Enter.
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            f.ListView->setFocus();
            QTest::keyClick(f.ListView, Qt::Key_Return);
            QTest::keyClick(f.ListView, Qt::Key_Return, Qt::AltModifier);
            // Both presses reach Properties on row 0, which after the reverse sort is manual.pdf.
            ASSERT_EQ(propertiesOf.size(), 2u);
            EXPECT_EQ(propertiesOf[0]->Name(), "manual.pdf");
            // On deleted files nothing is launched.
            f.ShowList(3);
            EXPECT_FALSE(f.LaunchAction->isEnabled());
            EXPECT_TRUE(f.PropertiesAction->isEnabled());
            // gone.txt, the first deleted file, is kept to compare with the main window's
            // selection afterwards.
            located = f.Model()->Item(0);
            f.LocateAction->trigger(); // closes the window
            EXPECT_FALSE(f.isVisible());
        },
        commands);
    ASSERT_TRUE(located);
    // Locate leaves the main window's current list on the located catalog item.
    EXPECT_EQ(form->ListModel()->Item(form->CurrentListView()->currentIndex().row()), located);
}

TEST_F(CompareWindowTest, AnUnchangedMediumShowsAMessageAndNoWindow)
{
    // The medium is left as scanned, so no results window is expected. Two prompts appear instead:
    // the confirmation and the no-changes message.
    Compare(disk, nullptr);
    ASSERT_EQ(prompt.Shown.size(), 2u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Compare to media");
    EXPECT_EQ(prompt.Shown[0].Text, "About to compare removable drive \"Shelf\" in catalog to "
                                    "original media, please confirm.");
    EXPECT_EQ(prompt.Shown[1].Caption, "No changes detected");
    EXPECT_EQ(prompt.Shown[1].Text, "No changes have been detected on the media. Catalog data "
                                    "for removable drive \"Shelf\" is up to date.");
    EXPECT_TRUE(form->isEnabled()) << "the other windows are enabled again";
}

TEST_F(CompareWindowTest, CancelInTheProgressWindowEndsSilently)
{
    ChangeMedium();
    TCompareRunHooks hooks;
    bool disabled = false;
    // Runs once the progress window is up. It notes whether the main window is disabled at that
    // moment, then presses Cancel.
    hooks.ProgressShown = [&](TWaitCompareForm& wait) {
        disabled = !form->isEnabled();
        EXPECT_TRUE(wait.isVisible());
        wait.CancelBtn->click();
    };
    Compare(disk, nullptr, {}, hooks);
    EXPECT_TRUE(disabled) << "the main window is disabled while the progress window is up";
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(prompt.Shown.size(), 1u) << "only the confirmation";
    // Panel(1) of the main window no longer mentions comparing after the cancel.
    EXPECT_EQ(Panel(1).contains("Comparing"), false);

    // Declining the confirmation ends the command before the medium is asked for.
    prompt.Answers = {pbCancel};
    RunCompareToMedia(*workspace, *form, TCurrentItem{disk, nullptr}, {});
    // Declining adds only the new confirmation prompt. No progress window or other message
    // follows.
    EXPECT_EQ(prompt.Shown.size(), 2u);
}

TEST_F(CompareWindowTest, TheProgressWindowCountsTheListsAndDeletedFilesOnlyOnceCounted)
{
    // Three rows go into list 0, one into list 1 and one into list 3. List 2 gets none.
    TCompareResults results;
    for (int i = 0; i < 3; ++i)
        results.AddRow(0, {});
    results.AddRow(1, {});
    results.AddRow(3, {});
    TWaitCompareForm wait(results);
    wait.SetText(CompareStageText(TCompareStage::Comparing));
    wait.ShowOver(form.get());
    auto counters = [&] {
        std::vector<QString> texts;
        for (QLabel* l : wait.Counters)
            texts.push_back(l->text());
        return texts;
    };
    EXPECT_EQ(counters(), (std::vector<QString>{"3", "0", "0", "1"}));
    // ShowOver disables the main window while the progress window is shown.
    EXPECT_FALSE(form->isEnabled());
    results.DeletedPassStarted = true;
    // The counters are re-read from results on the window's timer. WaitFor polls until the third
    // counter shows the deleted-pass count, giving up after 2000.
    ASSERT_TRUE(WaitFor([&] { return wait.Counters[2]->text() == "1"; }, 2000))
        << "refreshed by its timer";
    Shoot(&wait, "compare-progress");
}

TEST_F(CompareWindowTest, TheMainWindowsCommandComparesTheSelectedDiskInItsColumns)
{
    ChangeMedium();
    // Index 4 of the layout is the Media Name column. The results window is expected to hide it.
    TColumnLayout layout = DefaultColumnLayout(clCompare);
    layout.Shown[4] = false; // "Media Name"
    workspace->Columns().SetLayout(clCompare, layout);
    form->SelectNode(disk);
    form->DBTree->setFocus();
    // The command states are refreshed after selecting and focusing the tree, so they follow the
    // selected disk.
    form->RefreshCommands();
    QAction* compare = form->CommandAction(mcCompareToMedia);
    ASSERT_TRUE(compare->isEnabled());
    ASSERT_TRUE(form->CommandAction(mcCompareFiles)->isEnabled());
    prompt.Answers = {pbOK};
    bool shown = false;
    bool properties = false, viewed = false;
    WhenModal<TCompareForm>([&](TCompareForm* f) {
        shown = true;
        EXPECT_TRUE(f->ListView->isColumnHidden(ccMediaName));
        EXPECT_FALSE(f->ListView->isColumnHidden(ccFolder));
        // The main window's item windows serve the results window's rows.
        f->ShowList(2);
        EXPECT_TRUE(f->EditDescAction->isEnabled());
        ASSERT_TRUE(f->PropertiesAction->isEnabled());
        // Registered before the trigger so it catches the dialog Properties opens, and checks that
        // the dialog's parent is the results window.
        WhenModal<TPropertiesForm>([&](TPropertiesForm* p) {
            properties = p->parentWidget() == f;
            p->reject();
        });
        f->PropertiesAction->trigger();
        EXPECT_TRUE(f->CopyToAction->isEnabled());
        EXPECT_TRUE(f->ExplorerAction->isEnabled());
        ASSERT_TRUE(f->ViewAction->isEnabled());
        WhenModal<TViewerForm>([&](TViewerForm* v) {
            viewed = v->parentWidget() == f;
            v->reject();
        });
        f->ViewAction->trigger();
        f->reject();
    });
    // The whole comparison runs inside this call: the confirmation, then the results window
    // handled by the WhenModal callback above.
    compare->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(properties) << "the properties of the changed file, over the results window";
    EXPECT_TRUE(viewed) << "the file from the medium in the viewer, over the results window";
}

TEST_F(CompareWindowTest, FilesOfAFolderCheckedAgainstTheSelectedCatalog)
{
    // photo.jpg matches the catalog in name, size and date. keep.txt matches only by name, with a
    // different size. sub/other.bin is in no catalog. The empty folder has no files at all.
    const QString check = QString::fromStdString(dir.Path("check"));
    WriteFile(check + "/photo.jpg", QByteArray(2500, 'p')); // as catalogued
    WriteFile(check + "/keep.txt", "another keep.txt");     // the name only
    WriteFile(check + "/sub/other.bin", "not catalogued");
    QDir().mkpath(check + "/empty");
    form->SelectNode(catalog);

    bool invalidShown = false;
    WhenModal<TCheckFilesForm>([&](TCheckFilesForm* d) {
        EXPECT_EQ(d->windowTitle(), "Compare Files to Catalog");
        EXPECT_EQ(d->CatalogTree->topLevelItem(0)->checkState(0), Qt::Checked);
        EXPECT_TRUE(d->SubfoldersCheck->isChecked());
        EXPECT_TRUE(d->SameSizeCheck->isChecked() && d->SameDateCheck->isChecked());
        EXPECT_FALSE(d->SameAttrCheck->isChecked());
        // Include is off because the catalog is already checked. Exclude unchecks it, which leaves
        // nothing to search, and Include checks it again.
        EXPECT_FALSE(d->IncludeBtn->isEnabled());
        d->ExcludeBtn->click();
        EXPECT_FALSE(d->SearchBtn->isEnabled()) << "nothing to look in";
        d->IncludeBtn->click();
        Shoot(d, "compare-files-dialog");
        // Browse starts from the current folder when the text names none.
        d->SourceDir->setText(check + "/missing");
        WhenModal<TBrowseFolderForm>([&](TBrowseFolderForm* browser) {
            EXPECT_EQ(browser->windowTitle(), "Select location of files to check:");
            EXPECT_EQ(QDir(browser->Folder()), QDir::current());
            EXPECT_FALSE(browser->CheckBoxes[0]->isVisible());
            browser->SetFolder(check + "/sub");
            browser->OKBtn->click();
        });
        d->BrowseClick();
        // The folder chosen in Browse comes back with a trailing slash.
        EXPECT_EQ(d->SourceDir->text(), check + "/sub/");
        d->SourceDir->setText(check + "/missing");
        // A search with a missing folder keeps the dialog open and shows "Invalid folder". That is
        // recorded now, because the real search below closes the dialog.
        d->SearchBtn->click();
        invalidShown =
            d->isVisible() && !prompt.Shown.empty() &&
            prompt.Shown.back().Caption == "Invalid folder" &&
            prompt.Shown.back().Text == "Folder \"" + check + "/missing/\" does not exist!";
        d->SourceDir->setText(check);
        d->SearchBtn->click();
    });
    bool shown = false;
    WhenModal<TCompareForm>([&](TCompareForm* f) {
        shown = true;
        EXPECT_EQ(f->windowTitle(), "Compare Files To Catalog");
        EXPECT_EQ(f->HeadingLabel->text(), "Checking if files at \"" + check +
                                               "/\" are present in selected catalogs or disks:");
        EXPECT_EQ(Texts(f->ListCombo),
                  (std::vector<QString>{
                      "Files not found in selected catalog (1 file)",
                      "Files found to be the same as in selected catalog (1 file)",
                      "Files found in the catalog, but only matching file name (1 file)"}));
        // The first list holds the files not found in the catalog.
        EXPECT_EQ(Names(*f), (std::vector<std::string>{"other.bin"}));
        f->ShowList(1);
        EXPECT_EQ(Names(*f), (std::vector<std::string>{"photo.jpg"}));
        f->ShowList(2);
        EXPECT_EQ(Names(*f), (std::vector<std::string>{"keep.txt"}));
        Shoot(f, "compare-files-results");
        f->reject();
    });
    // Shows the dialog and then the results, both handled by the WhenModal callbacks registered
    // above.
    RunCompareFiles(*workspace, *form, {});
    EXPECT_TRUE(invalidShown);
    EXPECT_TRUE(shown);

    // A folder without files: a message instead of the window.
    WhenModal<TCheckFilesForm>([&](TCheckFilesForm* d) {
        // A folder with no files leads to a message and no results window.
        d->SourceDir->setText(check + "/empty");
        d->SearchBtn->click();
    });
    RunCompareFiles(*workspace, *form, {});
    ASSERT_FALSE(prompt.Shown.empty());
    EXPECT_EQ(prompt.Shown.back().Caption, "No files found");
    EXPECT_EQ(prompt.Shown.back().Text,
              "No files were found at specified location (\"" + check + "/empty/\").");
}

} // namespace
