/*
 * The tests cover the main form's commands through the TMainFormTest fixture, with dialog and
 * prompt answers scripted in advance. They cover opening and sorting, auto-save, delayed list
 * refill after tree navigation, Save As and the recent list, new catalogs and dropped files, and
 * layout kept in settings.ini. They also cover a catalog made by the command line and a second
 * process handing its files to a running instance. Checks read the tree count, status panels, the
 * list model and the prompts recorded in prompt.Shown. WaitForm tests the progress windows on
 * their own, and the second namespace covers deleting disks from the list and the tree.
 */
#include "GuiFixture.h"

#include "gui/desktop/GuiProgress.h"
#include "gui/desktop/SingleInstance.h"
#include "session/HandOver.h"
#include "browser/BrowserOptions.h"
#include "browser/ItemText.h"
#include "catalog/ItemRoutines.h"
#include "platform/FileSystem.h"

#include "RunCli.h"

#include <QAction>
#include <QHeaderView>
#include <QListView>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTreeView>
#include <QUrl>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

TEST_F(TMainFormTest, OpenBrowseAndSortByEveryColumn)
{
    // The empty window's sort buttons name the columns its list shows: a disk list's.
    EXPECT_EQ(form->ListModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              "Media Type");
    // The tooltip is "Sort by " followed by the caption of the column it sorts.
    EXPECT_EQ(form->SortButtons[1]->toolTip(), "Sort by Media Type");
    // The queued answer is what the open dialog returns when MenuOpenClick shows it.
    dialogs.OpenAnswers = {{ShowcaseFile()}};
    form->MenuOpenClick();
    ASSERT_EQ(form->Tree().Count(), 1);
    TTreeNode* cat = form->Tree().Catalog(0);
    EXPECT_EQ(form->SelectedNode(), cat);
    EXPECT_EQ(Panel(0), "Loaded");
    // A catalog just opened is unmodified, so Save stays disabled and panel 0 reads "Loaded".
    EXPECT_FALSE(form->MenuSave->isEnabled());
    EXPECT_EQ(form->ListModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              "Disk Name");
    // Disks sorted by media type (key 1): Photos (10), Backup ZIP (14)... floppy 7 first.
    EXPECT_EQ(ListNames(), (std::vector<QString>{"Drivers", "Photos 2003", "Backup ZIP"}));
    EXPECT_TRUE(form->TreeModel()
                    ->data(form->TreeModel()->IndexOf(cat), Qt::FontRole)
                    .value<QFont>()
                    .bold());

    TTreeNode* photos = Find(cat, "Photos 2003");
    form->SelectNode(photos);
    EXPECT_EQ(form->ListModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              "Filename");
    EXPECT_EQ(ListNames().size(), 10u); // 4 folders and archives, 6 files; no ".." on a disk
    EXPECT_EQ(ListNames().front(), "Games");

    // Each header click sorts by that column. The store must be non-decreasing under CompareItems
    // with the form's own key, direction and archive-sorting option, and the header indicator must
    // show the column.
    for (int column = 0; column < form->ListModel()->columnCount(); ++column) {
        form->HeaderClicked(column);
        const TSortContext ctx{form->CurrentSortKey(), form->SortReversed(),
                               workspace->Core().BrowserOptions().ArchivesSortCheck};
        const auto& store = form->ListModel()->Store();
        for (size_t i = 1; i < store.size(); ++i)
            ASSERT_LE(CompareItems(store[i - 1], store[i], ctx), 0) << "column " << column;
        EXPECT_EQ(form->ListView->header()->sortIndicatorSection(), column);
    }
    // The current column once more: reversed, files first.
    form->HeaderClicked(form->CurrentSortKey());
    EXPECT_TRUE(form->SortReversed());
    EXPECT_TRUE(ItemIs(form->ListModel()->Store().front(), ikFile));
    // Sorting is set back to ascending, then SortCommand(0) gives a known order for the rows used
    // below.
    form->ToggleReverse();

    form->SortCommand(0);
    TTreeNode* music = Find(photos, "Music");
    ASSERT_NE(music, nullptr);
    // RowOf maps the folder's record to its row; opening that row enters the folder.
    form->OpenListItem(form->ListModel()->RowOf(music->Data));
    EXPECT_EQ(form->SelectedNode(), music);
    EXPECT_EQ(ListNames(), (std::vector<QString>{"..", "track01.mp3", "track02.ogg"}));
    // Inside the folder, row 1's column 7 shows "Music", and the ".." row's column 6 describes
    // going back to the disk.
    EXPECT_EQ(form->ListModel()->data(form->ListModel()->index(1, 7), Qt::DisplayRole).toString(),
              "Music");
    EXPECT_EQ(form->ListModel()->data(form->ListModel()->index(0, 6), Qt::DisplayRole).toString(),
              "Back to root of Photos 2003");

    // ".." goes back and selects the folder that was left.
    form->OpenListItem(0);
    EXPECT_EQ(form->SelectedNode(), photos);
    const QModelIndex current = form->ListView->selectionModel()->currentIndex();
    // Coming back, the folder that was left is the current row.
    EXPECT_EQ(form->ListModel()->Item(current.row()), music->Data);

    // Locate from another window: the file's folder is shown and the file focused.
    form->SelectNode(cat);
    // The record two Next links from Music's Data. LocateItem must select its folder and make its
    // row current.
    TFileRec* song = music->Data->Next->Next;
    form->LocateItem(song);
    EXPECT_EQ(form->SelectedNode(), music);
    EXPECT_EQ(form->ListModel()->Item(form->ListView->selectionModel()->currentIndex().row()),
              song);
}

TEST_F(TMainFormTest, AutoSaveSavesModifiedCatalogs)
{
    form->OpenCatalogFiles({SampleFile("auto.ctf")}, false);
    TTreeNode* cat = form->Tree().Catalog(0);
    // A modified catalog gives the auto-save timer something to write.
    MarkCatalogModified(cat, true);
    // A 1 ms start makes it fire at once. Afterwards the interval is the option's minutes times
    // 60000, e.g. 5 minutes gives 300000 ms.
    form->AutoSaveTimer->start(1);
    // WaitFor polls until the catalog is no longer modified, failing after 3000 ms.
    ASSERT_TRUE(WaitFor([&] { return AsCatalog(cat->Data)->Modified == 0; }, 3000));
    EXPECT_EQ(form->AutoSaveTimer->interval(),
              workspace->Core().BrowserOptions().AutoSaveEdit * 60000);
    EXPECT_EQ(Panel(0), "Loaded");
    EXPECT_TRUE(prompt.Shown.empty());
}

TEST_F(TMainFormTest, KeyboardNavigationRefillsTheListOnceItSettles)
{
    form->OpenCatalogFiles({ShowcaseFile()}, false);
    TTreeNode* cat = form->Tree().Catalog(0);
    form->DBTree->setFocus();
    form->DBTree->expand(form->TreeModel()->IndexOf(cat));
    form->SelectNode(cat);
    QApplication::processEvents();
    // Press and release are sent separately with events handled between them. Three steps from the
    // catalog reach its third disk, Backup ZIP.
    for (int i = 0; i < 3; ++i) {
        QTest::keyPress(form->DBTree, Qt::Key_Down);
        QApplication::processEvents();
        QTest::keyRelease(form->DBTree, Qt::Key_Down);
        QApplication::processEvents();
    }
    EXPECT_NE(form->SelectedNode(), cat);
    // The list still shows the catalog's disk columns while ListUpdateTimer is pending, so moving
    // through the tree does not refill it at each step.
    EXPECT_EQ(form->ListModel()->Columns(), csDisks); // not refilled yet
    EXPECT_TRUE(form->ListUpdateTimer->isActive());
    // Once the timer fires, the list switches to file columns for the disk now selected.
    ASSERT_TRUE(WaitFor([&] { return form->ListModel()->Columns() == csFiles; }, 2000));
    EXPECT_EQ(form->SelectedNode(), Find(cat, "Backup ZIP"));
    EXPECT_EQ(ListNames(), (std::vector<QString>{"report.pdf", "budget.xls"}));

    // Backspace in the list goes back one level; the focus stays in the list.
    form->ListView->setFocus();
    QTest::keyClick(form->ListView, Qt::Key_Backspace);
    EXPECT_EQ(form->SelectedNode(), cat);
}

TEST_F(TMainFormTest, SaveAsModifiedIndicatorCloseAndReopen)
{
    // With the second argument true the file is put at the front of the recent list.
    form->OpenCatalogFiles({SampleFile("sample.ctf")}, true);
    ASSERT_EQ(form->Tree().Count(), 1);
    TTreeNode* cat = form->Tree().Catalog(0);
    EXPECT_EQ(form->Recent().Names().front(), dir.Path("sample.ctf"));
    MarkCatalogModified(cat, true);
    EXPECT_EQ(Panel(0), "Modified");
    EXPECT_TRUE(form->MenuSave->isEnabled());

    const std::string copy = dir.Path("copy.ctf");
    dialogs.SaveAnswers = {copy};
    // Save As writes the copy, clears the modified state and puts the new name first in the recent
    // list.
    form->MenuSaveAsClick();
    EXPECT_TRUE(FileExists(copy));
    EXPECT_EQ(Panel(0), "Loaded");
    EXPECT_FALSE(form->MenuSave->isEnabled());
    EXPECT_EQ(form->Recent().Names().front(), copy);

    MarkCatalogModified(cat, true);
    // Cancel on the save question keeps the catalog open, and No closes it without saving.
    prompt.Answers = {pbCancel};
    form->MenuCloseClick();
    EXPECT_EQ(form->Tree().Count(), 1);
    prompt.Answers = {pbNo};
    form->MenuCloseClick();
    EXPECT_EQ(form->Tree().Count(), 0);
    EXPECT_EQ(Panel(0), "Empty");
    EXPECT_FALSE(form->MenuSave->isEnabled());
    EXPECT_EQ(form->ListModel()->rowCount(), 0);
    ASSERT_EQ(prompt.Shown.size(), 2u);
    // Both prompts are the save question, and the second one's text is checked.
    EXPECT_EQ(prompt.Shown[1].Text, "Save changes to catalog \"Sample\" ?");

    // The first recent entry is the copy, so triggering it reopens that file.
    form->RecentActions[0]->trigger();
    ASSERT_EQ(form->Tree().Count(), 1);
    EXPECT_EQ(AsCatalog(form->Tree().Catalog(0)->Data)->FileName, copy);
    // A fifth file pushes the oldest entry out.
    for (const char* n : {"b.ctf", "c.ctf", "d.ctf", "e.ctf"})
        form->OpenCatalogFiles({SampleFile(n)}, true);
    // copy plus b, c, d and e make five names, of which four are kept, newest first.
    EXPECT_EQ(form->Recent().Names().size(), 4u);
    EXPECT_EQ(form->Recent().Names().front(), dir.Path("e.ctf"));
    EXPECT_EQ(form->Store().RecentFiles(), form->Recent().Names());
}

TEST_F(TMainFormTest, NewCatalogDropsAndExitPrompts)
{
    // An empty name gives the default "Catalog1". With false as the second argument the dialog is
    // refused, and no catalog is added.
    AnswerNextDialog(QString());
    form->MenuNewClick();
    ASSERT_EQ(form->Tree().Count(), 1);
    EXPECT_EQ(form->Tree().Catalog(0)->Text, "Catalog1");
    EXPECT_EQ(Panel(0), "Loaded");
    AnswerNextDialog("Mine");
    form->MenuNewClick();
    EXPECT_EQ(form->Tree().Catalog(1)->Text, "Mine");
    AnswerNextDialog(QString(), false);
    form->MenuNewClick();
    EXPECT_EQ(form->Tree().Count(), 2);

    // A file without the catalog extension is refused with an "Invalid file" prompt.
    form->OpenDroppedFiles({dir.Path("notes.txt")});
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Invalid file");
    const std::string upper = SampleFile("UPPER.CTF");
    // The upper-case extension is accepted, making three catalogs. The .txt name dropped with it
    // adds none.
    form->OpenDroppedFiles({upper, dir.Path("x.txt")});
    EXPECT_EQ(form->Tree().Count(), 3);

    MarkCatalogModified(form->Tree().Catalog(2), true);
    prompt.Answers = {pbCancel};
    // close() returns false while the answer to the save question is Cancel, and true after No,
    // which also removes every catalog.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(form->Tree().Count(), 3);
    prompt.Answers = {pbNo};
    EXPECT_TRUE(form->close());
    EXPECT_EQ(form->Tree().Count(), 0);
}

TEST_F(TMainFormTest, LayoutIsKeptAndDamagedLayoutIgnored)
{
    form->SetViewStyle(vsSmallIcons);
    form->OpenCatalogFiles({ShowcaseFile()}, false);
    form->SelectNode(Find(form->Tree().Catalog(0), "Photos 2003"));
    form->SortCommand(2);
    form->ToggleReverse();
    // Closing stores the layout, and a new form reads it back.
    form->close();
    form.reset();
    NewForm();
    EXPECT_EQ(form->ViewStyle(), vsSmallIcons);
    const std::optional<TMainLayout> layout = form->Store().Layout();
    ASSERT_TRUE(layout);
    // The stored byte is 0x80 | 0x10 | 0x01 = 0x91 after sorting by command 2 and reversing.
    EXPECT_EQ(layout->SortByte, 0x80 | (2 << 3) | 1);
    form.reset();
    // A 29-byte record of repeated 0x01 bytes is not taken, and the view style falls back to
    // details.
    QSettings(QString::fromStdString(dir.Path("settings.ini")), QSettings::IniFormat)
        .setValue("WindowPos", QByteArray(29, '\1'));
    NewForm();
    EXPECT_EQ(form->ViewStyle(), vsDetails);

    // A rectangle wholly off the screen is not taken; the rest of the record is.
    const QRect desktop = QApplication::primaryScreen()->virtualGeometry();
    for (const bool offScreen : {true, false}) {
        TMainLayout stored;
        // Left at desktop.right() + 50 lies wholly outside the virtual desktop, so only that case
        // keeps its position out. The view style is applied either way.
        stored.Bounds = offScreen
                            ? TWindowBounds{desktop.right() + 50, desktop.top() + 10, 700, 500}
                            : TWindowBounds{desktop.left() + 30, desktop.top() + 40, 700, 500};
        stored.ViewStyle = vsList;
        form.reset();
        QSettings(QString::fromStdString(dir.Path("settings.ini")), QSettings::IniFormat)
            .setValue("WindowPos", EncodeMainWindowRecord(stored));
        NewForm();
        EXPECT_EQ(form->ViewStyle(), vsList);
        EXPECT_EQ(form->geometry().topLeft() == QPoint(stored.Bounds.Left, stored.Bounds.Top),
                  !offScreen)
            << form->geometry().x() << "," << form->geometry().y();
    }
}

TEST_F(TMainFormTest, CatalogMadeByTheCommandLine)
{
    const std::string file = dir.Path("empty.ctf");
    // The command line makes an empty catalog named "Empty one". Opened, it shows no rows, zero
    // totals, and panel 1 begins with its name.
    ASSERT_EQ(RunCli({"new", file, "--name", "Empty one"}).ExitCode, 0);
    form->OpenCatalogFiles({file}, false);
    ASSERT_EQ(form->Tree().Count(), 1);
    EXPECT_EQ(form->Tree().Catalog(0)->Text, "Empty one");
    EXPECT_EQ(form->ListModel()->rowCount(), 0);
    EXPECT_EQ(Panel(2), "Total: 0 items, 0 B");
    EXPECT_TRUE(Panel(1).startsWith("Empty one ("));
}

TEST_F(TMainFormTest, SecondStartHandsItsCatalogsToTheFirst)
{
    // The process id makes the server name unique to this test run.
    const QString name = "quorvex-test-" + QString::number(QCoreApplication::applicationPid());
    TInstanceServer server;
    ASSERT_TRUE(server.Listen(name));
    // The hand-over count is passed on through a queued call, so HandOverReceived runs from the
    // event loop rather than inside the signal.
    QObject::connect(&server, &TInstanceServer::HandOver, form.get(), [this](int n) {
        QMetaObject::invokeMethod(
            form.get(), [this, n] { form->HandOverReceived(n); }, Qt::QueuedConnection);
    });
    // "one.ctf" is given relative to the second process's working directory. The name with a space
    // is passed as a file URL.
    const std::string one = SampleFile("one.ctf"), two = ShowcaseFile("two words.ctf");
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The instance name points the second process at this test's server, and the offscreen
    // platform needs no display.
    env.insert("QUORVEX_INSTANCE_NAME", name);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    // Started elsewhere, with a name of its own folder and an address as the desktop gives it.
    second.setWorkingDirectory(QString::fromStdString(dir.Path("")));
    second.start(QUORVEX_APP,
                 {"one.ctf", QUrl::fromLocalFile(QString::fromStdString(two)).toString()});
    ASSERT_TRUE(WaitFor([&] { return form->Tree().Count() == 2; },
                        30000)); // a loaded machine starts slowly
    // waitForFinished is false for a process that has already ended.
    ASSERT_TRUE(second.state() == QProcess::NotRunning || second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 0);
    // The second file is the last one opened, so it heads the recent list.
    EXPECT_EQ(form->Recent().Names().front(), two); // opened interactively
    QDir temp(QString::fromStdString(TempFolder()));
    // No hand-over parameter files are left in the temporary folder.
    EXPECT_TRUE(temp.entryList({"Quorvex_Params*.tmp"}).isEmpty());
}

TEST(WaitForm, ShapeCancelAndHide)
{
    QWidget main;
    main.resize(600, 400);
    main.show();
    TGuiProgress progress(&main);
    progress.CloseWait(); // nothing to close
    // Without cancel or progress the window is 25 + 4 pixels shorter than ClientHeight, the cancel
    // button is hidden and the label centred vertically.
    progress.ShowWait("Loading", false, false);
    TWaitForm* wait = progress.WaitForm();
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->height(), TWaitForm::ClientHeight - 25 - 4);
    EXPECT_EQ(wait->WaitLabel->geometry().center().y(), wait->height() / 2);
    EXPECT_FALSE(wait->CancelBtn->isVisibleTo(wait));
    // With both flags the full ClientHeight is used.
    progress.ShowWait("Saving", true, true);
    EXPECT_EQ(wait->height(), TWaitForm::ClientHeight);
    progress.ShowWaitWindow();
    // Showing the wait window disables its owner until CloseWait.
    EXPECT_FALSE(main.isEnabled());
    progress.SetProgressMax(200);
    progress.Advance(50);
    // 50 of a maximum of 200 shows as 25 on the bar.
    EXPECT_EQ(wait->ProgressBar->value(), 25);
    // A second click leaves the form in the same state as the first: still canceled, with the
    // label "Canceled...".
    wait->CancelBtn->click();
    wait->CancelBtn->click();
    EXPECT_TRUE(progress.Canceled());
    EXPECT_EQ(wait->WaitLabel->text(), "Canceled...");
    wait->move(5, 7);
    progress.HideWait();
    progress.ShowWaitWindow();
    // Hiding and showing again keeps the position the window was moved to.
    EXPECT_EQ(wait->pos(), QPoint(5, 7));
    progress.CloseWait();
    // CloseWait drops the form, so WaitForm() returns null, and enables the owner again.
    EXPECT_EQ(progress.WaitForm(), nullptr);
    EXPECT_TRUE(main.isEnabled());

    progress.ShowScan();
    progress.AdvanceScan(10); // no maximum: the bar stays at 0
    EXPECT_EQ(progress.ScanForm()->ProgressBar->value(), 0);
    progress.CloseScan();
}

} // namespace

namespace
{

TEST_F(TMainFormTest, DeleteDiskAsksFirstAndRefillsTheCatalogsList)
{
    dialogs.OpenAnswers = {{ShowcaseFile()}};
    form->MenuOpenClick();
    TTreeNode* cat = form->Tree().Catalog(0);
    form->SelectNode(cat);
    ASSERT_EQ(ListNames(), (std::vector<QString>{"Drivers", "Photos 2003", "Backup ZIP"}));

    // From the list of the catalog's disks: Cancel keeps the disk, OK removes it.
    form->CurrentListView()->setCurrentIndex(form->ListModel()->index(1, 0));
    prompt.Answers = {pbCancel};
    form->ListMenuDeleteDisk->trigger();
    EXPECT_EQ(cat->Count(), 3);
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Delete disk");
    EXPECT_EQ(prompt.Shown[0].Text,
              "Please confirm removing all data for disk \"Photos 2003\" from the catalog.");
    prompt.Answers = {pbOK};
    form->ListMenuDeleteDisk->trigger();
    EXPECT_EQ(cat->Count(), 2);
    EXPECT_EQ(ListNames(), (std::vector<QString>{"Drivers", "Backup ZIP"}));
    // Removing a disk marks the catalog modified.
    EXPECT_EQ(static_cast<TCatalogRec*>(cat->Data)->Modified, 1);

    // From the tree: the selection moves on to what the tree shows next.
    TTreeNode* drivers = Find(cat, "Drivers");
    form->SelectNode(drivers);
    prompt.Answers = {pbOK};
    form->TreeMenuDeleteDisk->trigger();
    EXPECT_EQ(cat->Count(), 1);
    // After deleting from the tree, the catalog's remaining disk becomes the selected node.
    EXPECT_EQ(form->SelectedNode(), cat->Child(0));

    // Refused while a search runs.
    form->Tree().Context().Search.Running = true;
    prompt.Shown.clear();
    form->TreeMenuDeleteDisk->trigger();
    form->Tree().Context().Search.Running = false;
    EXPECT_EQ(cat->Count(), 1);
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Can't remove disk");
}

} // namespace
