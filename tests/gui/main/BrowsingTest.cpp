// Browsing the main window as a user does: a damaged folder index met while browsing, the
// icon styles and the Size column with long names and large numbers, the status bar, the
// keys of tree and list, and what an empty window shows.

#include "GuiFixture.h"

#include "gui/common/IconCells.h"
#include "gui/search/SearchForm.h"
#include "browser/BrowserOptions.h"
#include "browser/ItemText.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "gui/main/MainStore.h"
#include "config/Options.h"
#include "platform/FileSystem.h"
#include "workspace/Workspace.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QTreeView>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// The tests drive the main form through the TMainFormTest fixture. Each one builds or loads a
// catalog file, opens it with OpenCatalogFiles, moves through the tree or the list, and checks
// list names, prompts, cell geometry and status panels. SoftwareCatalog and LongNamesCatalog write
// scratch catalogs into the fixture's temporary folder. DamageFolderEntry spoils one folder's
// index entry in such a file before it is opened, so the error only appears once browsing reads
// that folder. LongName is shared by the two long-name tests as the name whose pixel width the
// checks measure.
const std::string LongName = "A rather long file name that a user would like to read in full.txt";

// Fixture helpers that read the form's state. Catalog and Disk assume one catalog is open and take
// its first disk.
class BrowsingTest : public TMainFormTest
{
protected:
    TTreeNode* Catalog() { return form->Tree().Catalog(0); }
    TTreeNode* Disk() { return Catalog()->Child(0); }
    // Scans the list rows in order and returns the first whose item name matches, or -1. Callers
    // assert the result before they use it as a row.
    int Row(const std::string& name)
    {
        for (int r = 0; r < form->ListModel()->rowCount(); ++r)
            if (ItemName(form->ListModel()->Item(r)) == QString::fromStdString(name)) return r;
        return -1;
    }
    // Texts of the context menu a key opens, the default one marked with "*".
    QStringList MenuFromKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // The watcher's callback runs on the menu that pops up. It collects the texts, skipping
        // separators so that value(0) is the first command, and closes the menu so the key click
        // can return. A "*" prefix checks order and default in one comparison.
        QStringList texts;
        TPopupWatch watch([&](QMenu* menu) {
            for (QAction* a : menu->actions())
                if (!a->isSeparator())
                    texts << (a == menu->defaultAction() ? "*" + a->text() : a->text());
            menu->close();
        });
        QTest::keyClick(target, key, modifiers);
        // The posted key and popup events are handled here, before Opened() is asked. If no menu
        // appeared, the expectation fails and the list comes back empty.
        QApplication::processEvents();
        EXPECT_TRUE(watch.Opened());
        return texts;
    }
    void Shoot(QWidget* widget, const QString& name)
    {
        // Screenshots are optional: without the environment variable nothing is written. mkpath
        // creates nested folders as needed.
        const QByteArray folder = qgetenv("QUORVEX_SCREENSHOTS");
        if (folder.isEmpty()) return;
        QDir().mkpath(QString::fromUtf8(folder));
        widget->grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
    }
};

// A disk "Work" whose folder "Software" holds, in this order, the folders Editors, Tools (a file
// and Bin below it), the archives a.zip and b.zip, and two files.
std::string SoftwareCatalog(TTempDir& dir)
{
    // A throwaway workspace holds the tree while it is built. Only the written file outlives this
    // function.
    TWorkspace scratchWorkspace;
    TCatalogTree& scratch = scratchWorkspace.Tree();
    TCatalogBuilder b(scratch);
    TTreeNode* cat = b.Catalog("Shelf");
    TTreeNode* disk = b.Disk(cat, "Work");
    TTreeNode* software = b.Folder(disk, "Software");
    b.File(b.Folder(software, "Editors"), "vi.exe", 1000);
    TTreeNode* tools = b.Folder(software, "Tools");
    b.File(tools, "make.exe", 1500);
    b.File(b.Folder(tools, "Bin"), "grep.exe", 2000);
    // ifArchive marks a.zip and b.zip as archive folders. They come after Tools in the index, so
    // damage to Tools' entry also loses them.
    b.File(b.Folder(software, "a.zip", ifArchive), "a.txt", 10);
    b.File(b.Folder(software, "b.zip", ifArchive), "b.txt", 20);
    b.File(software, "setup.exe", 3000);
    b.File(software, "readme.txt", 400);
    // Sizes add up to 7980 for the disk (Software's 7930 plus 50), and the status-bar test checks
    // these totals.
    b.File(disk, "boot.ini", 50);
    const std::string path = dir.Path("software.ctf");
    WriteCatalogFile(cat, path);
    return path;
}

// Overwrites 16 bytes of a folder's index entry with 0xFF, from the length of its file list
// on: opening skips the entry whole, reading it as a folder finds it damaged.
void DamageFolderEntry(const std::string& path, const std::string& name)
{
    std::string bytes = ReadFileBytes(path);
    // The search pattern is a length byte, a zero byte, then the name. For "Tools" that is 7
    // bytes, so from = at + 7 + 4. find takes the first match, so the name must occur only once in
    // that form.
    const std::string stored = std::string(1, char(name.size())) + '\0' + name;
    const size_t at = bytes.find(stored);
    ASSERT_NE(at, std::string::npos);
    const size_t from = at + stored.size() + 4; // past the file list's offset
    // An ASSERT in a void helper only returns from it. The caller's test is still marked failed,
    // and the file stays untouched.
    ASSERT_LE(from + 16, bytes.size());
    for (size_t i = from; i < from + 16; ++i)
        bytes[i] = char(0xFF);
    WriteFileBytes(path, bytes);
}

TEST_F(BrowsingTest, DamagedFolderIndexMetWhileBrowsingSaysSoAndKeepsWhatWasRead)
{
    const std::string path = SoftwareCatalog(dir);
    DamageFolderEntry(path, "Tools");
    form->OpenCatalogFiles({path}, false);
    ASSERT_EQ(form->Tree().Count(), 1);
    TTreeNode* software = Find(Disk(), "Software");
    ASSERT_TRUE(software);

    // Expanding the folder in the tree reads its index: the damage is reported once.
    form->DBTree->expand(form->TreeModel()->IndexOf(Disk()));
    QApplication::processEvents();
    EXPECT_TRUE(prompt.Shown.empty());
    // Expanding Software reads its child entries, Tools among them, and that is where the damaged
    // bytes are met.
    form->DBTree->expand(form->TreeModel()->IndexOf(software));
    QApplication::processEvents();
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Error Loading Catalog");
    // The folder path in the message begins with the platform separator, e.g. "\Software" on
    // Windows and "/Software" elsewhere.
    const QString folder = QDir::separator() + QStringLiteral("Software");
    EXPECT_EQ(prompt.Shown[0].Text,
              "Program detected an error while trying to load files in folder \"" + folder +
                  "\". Catalog file may be damaged.\r\nProgram will try to recover by "
                  "skipping the rest of files in this folder.");

    // What was read before the damage stays, with the folder's own files.
    form->SelectNode(software);
    // Editors was read before the damage. Tools, a.zip and b.zip came after it and are gone, while
    // Software's two files remain.
    EXPECT_EQ(ListNames(), (std::vector<QString>{"..", "Editors", "setup.exe", "readme.txt"}));
    form->SelectNode(Find(software, "Editors"));
    EXPECT_EQ(ListNames(), (std::vector<QString>{"..", "vi.exe"}));
    form->SelectNode(software);
    EXPECT_EQ(prompt.Shown.size(), 1u) << "the folder counts as read";
}

TEST_F(BrowsingTest, DamageFoundFromTheListOrTheStatusBarIsReportedToo)
{
    const std::string path = SoftwareCatalog(dir);
    DamageFolderEntry(path, "Tools");
    form->OpenCatalogFiles({path}, false);
    // The disk's list shows Software as a row, and the damage is not yet touched.
    form->SelectNode(Disk());
    // Focusing the folder in the list makes the status bar count its sub-folders: the first
    // read of its index.
    const int row = Row("Software");
    ASSERT_GE(row, 0);
    form->ListView->setFocus();
    form->ListView->selectionModel()->setCurrentIndex(form->ListModel()->index(row, 0),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    QApplication::processEvents();
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Error Loading Catalog");
    // Opening the row enters the folder. Its index was already read while counting, so no second
    // prompt comes.
    form->OpenListItem(row);
    EXPECT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(form->SelectedNode(), Find(Disk(), "Software"));
    EXPECT_EQ(ListNames(), (std::vector<QString>{"..", "Editors", "setup.exe", "readme.txt"}));
}

// A folder of long names, of which one is very long, and a file of a large size.
std::string LongNamesCatalog(TTempDir& dir)
{
    TWorkspace scratchWorkspace;
    TCatalogTree& scratch = scratchWorkspace.Tree();
    TCatalogBuilder b(scratch);
    TTreeNode* cat = b.Catalog("Long names");
    TTreeNode* disk = b.Disk(cat, "Archive disk");
    TTreeNode* folder = b.Folder(disk, "Documents of the year two thousand and three");
    // 2000000000 bytes gives the widest size text in the folder, which the Size column test
    // measures against the header section.
    b.File(folder, LongName, 2000000000);
    b.File(folder, "Minutes of the meeting of the garden club.doc", 48000);
    b.File(folder, "Holiday pictures from the south coast.zip", 1250000);
    for (int i = 1; i <= 12; ++i)
        b.File(folder, "Letter to the council number " + std::to_string(i) + ".txt", 900 + i);
    // A 300-character name placed on the disk itself, wider than any view, for the clipping check.
    b.File(disk, std::string(300, 'x') + ".dat", 123456);
    const std::string path = dir.Path("long.ctf");
    WriteCatalogFile(cat, path);
    return path;
}

TEST_F(BrowsingTest, IconStylesGiveNamesTheRoomTheViewHas)
{
    form->OpenCatalogFiles({LongNamesCatalog(dir)}, false);
    form->SelectNode(Find(Disk(), "Documents of the year two thousand and three"));
    const int row = Row(LongName);
    ASSERT_GE(row, 0);
    const QModelIndex index = form->ListModel()->index(row, 0);
    // Widths are measured with the icon view's own font, so the comparison with cell rectangles is
    // in the same units.
    const QFontMetrics metrics = form->IconView->fontMetrics();
    const int nameWidth = metrics.horizontalAdvance(QString::fromStdString(LongName));
    // The array is indexed by the style value, so the screenshot names match only while the three
    // styles are numbered 0, 1, 2 in this order.
    const char* const shots[] = {"large-icons", "small-icons", "list"};
    for (int style : {vsSmallIcons, vsIconList}) {
        form->SetViewStyle(style);
        QApplication::processEvents();
        const QRect cell = form->IconView->visualRect(index);
        // The extra 16 pixels leave room for the small icon beside the name.
        EXPECT_GT(cell.width(), nameWidth + 16) << "style " << style << ": icon and the whole name";
        EXPECT_LT(cell.width(), form->IconView->viewport()->width()) << "style " << style;
        Shoot(form.get(), QString("list-view-") + shots[style]);
    }
    form->SetViewStyle(vsLargeIcons);
    QApplication::processEvents();
    const QRect cell = form->IconView->visualRect(index);
    // Large icons get a bounded cell width (96 to 160) instead of the full name width. The height
    // check shows the name wraps under the 32-pixel icon over at least three lines.
    EXPECT_GE(cell.width(), 96);
    EXPECT_LE(cell.width(), 160);
    EXPECT_GE(cell.height(), 32 + 3 * metrics.lineSpacing()) << "the name wraps under the icon";
    Shoot(form.get(), "list-view-large-icons");

    // A name wider than the view is cut at the view's width.
    form->SelectNode(Disk());
    form->SetViewStyle(vsIconList);
    QApplication::processEvents();
    const QRect wide = form->IconView->visualRect(
        form->ListModel()->index(Row(std::string(300, 'x') + ".dat"), 0));
    // visualRect of the overlong name ends inside the viewport, so the cell is cut at the view's
    // width.
    EXPECT_LE(wide.right(), form->IconView->viewport()->width());
    Shoot(form.get(), "list-view-list-too-long");
}

TEST_F(BrowsingTest, SizeColumnFitsSizesInFullAndStatusBarKeepsSizeAndDate)
{
    form->OpenCatalogFiles({LongNamesCatalog(dir)}, false);
    TTreeNode* folder = Find(Disk(), "Documents of the year two thousand and three");
    form->SetViewStyle(vsDetails);
    // The same checks run with formatted and with raw sizes.
    for (bool formatted : {true, false}) {
        form->Store().Options().SetFormattedSizesCheck(formatted);
        form->Store().Options().Apply();
        form->SelectNode(Disk());
        // Leaving the folder and selecting it again fills the list anew under the option just
        // applied.
        form->SelectNode(folder);
        // The largest size in the folder, so a header section wider than its text fits every size
        // cell.
        const QString biggest = ListSizeText(2000000000, formatted);
        const int needed = form->ListView->fontMetrics().horizontalAdvance(biggest);
        EXPECT_GT(form->ListView->header()->sectionSize(fdSize), needed) << biggest.toStdString();
        // The cells follow the setting too.
        const int last = form->ListModel()->rowCount() - 1;
        EXPECT_EQ(form->ListModel()
                      ->data(form->ListModel()->index(last, fdSize), Qt::DisplayRole)
                      .toString(),
                  ListSizeText(ItemSizeBytes(form->ListModel()->Item(last)), formatted));
    }
    Shoot(form.get(), "details-sizes-in-full");

    // A long name in the status bar gives way; its size and date stay.
    form->resize(700, 500);
    QApplication::processEvents();
    const int row = Row(LongName);
    form->ListView->setFocus();
    form->ListView->selectionModel()->setCurrentIndex(form->ListModel()->index(row, 0),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    QApplication::processEvents();
    auto* file = static_cast<TFileRec*>(form->ListModel()->Item(row));
    // The expected tail is ", <size>, <date>". Only the name before it may be cut with "...".
    const QString details = ", " + FormatSize(file->Size) + ", " + DosDateText(file->Modified);
    const QString shown = Panel(1);
    EXPECT_TRUE(shown.endsWith(details)) << shown.toStdString();
    EXPECT_TRUE(shown.contains("...")) << shown.toStdString();
    EXPECT_LE(form->StatusPanels[1]->fontMetrics().horizontalAdvance(shown),
              form->StatusPanels[1]->width());
    EXPECT_GT(form->StatusPanels[2]->width(), 50) << "the totals keep their share";
    Shoot(form.get(), "status-bar-long-name");
}

TEST_F(BrowsingTest, StatusTotalsFollowTheListAndItsSelection)
{
    form->OpenCatalogFiles({SoftwareCatalog(dir)}, false);
    TTreeNode* software = Find(Disk(), "Software");
    form->SetViewStyle(vsDetails);
    form->SelectNode(Disk());
    // Disk level: Software and boot.ini make 2 items; 7930 + 50 = 7980 bytes.
    EXPECT_EQ(Panel(2), "Total: 2 items, " + FormatSize(7980));
    form->SelectNode(software);
    // The ".." entry counts as an item of no size.
    EXPECT_EQ(Panel(2), "Total: 7 items, " + FormatSize(7930));

    // Clears the selection, selects the named rows whole, then calls RefreshStatus so panel 2 is
    // read after an explicit update.
    auto select = [&](const std::vector<std::string>& names) {
        form->ListView->setFocus();
        form->ListView->selectionModel()->clearSelection();
        for (const std::string& name : names)
            form->ListView->selectionModel()->select(form->ListModel()->index(Row(name), 0),
                                                     QItemSelectionModel::Select |
                                                         QItemSelectionModel::Rows);
        QApplication::processEvents();
        form->RefreshStatus();
    };
    select({"setup.exe", "readme.txt"});
    // 3000 + 400 = 3400 for the two selected files.
    EXPECT_EQ(Panel(2), "Selected: 2 items, " + FormatSize(3400));
    select({});
    EXPECT_EQ(Panel(2), "Total: 7 items, " + FormatSize(7930));

    // A size that changes while the list shows it is counted anew.
    auto* setup = static_cast<TFileRec*>(form->ListModel()->Item(Row("setup.exe")));
    // Raising setup.exe from 3000 to 13000 gives 7930 − 3000 + 13000 = 17930 once ItemChanged
    // reports it.
    setup->Size = 13000;
    form->ItemChanged(setup);
    EXPECT_EQ(Panel(2), "Total: 7 items, " + FormatSize(17930));

    form->SelectNode(Find(software, "Editors"));
    // Editors lists ".." and vi.exe: 2 items, 1000 bytes.
    EXPECT_EQ(Panel(2), "Total: 2 items, " + FormatSize(1000));
}

TEST_F(BrowsingTest, KeysOpenSearchAndContextMenusAtTheFocusedItem)
{
    form->OpenCatalogFiles({ShowcaseFile()}, false);
    TTreeNode* photos = Find(Catalog(), "Photos 2003");
    form->SelectNode(photos);
    form->SetViewStyle(vsDetails);
    const int games = Row("Games");
    form->ListView->setFocus();
    // Games becomes the current row, so both menu keys open that folder's menu.
    form->ListView->selectionModel()->setCurrentIndex(form->ListModel()->index(games, 0),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    // A folder's menu: "Move To..." first and default.
    EXPECT_EQ(MenuFromKey(form->ListView, Qt::Key_F10, Qt::ShiftModifier).value(0), "*Move To...");
    EXPECT_EQ(MenuFromKey(form->ListView, Qt::Key_Menu).value(0), "*Move To...");
    // The current row is still Games after both menus, so they acted on the focused item.
    EXPECT_EQ(form->ListModel()->Item(form->ListView->currentIndex().row()),
              Find(photos, "Games")->Data)
        << "the focused item, wherever the mouse is";

    form->DBTree->setFocus();
    form->SelectNode(Catalog());
    // The catalog node's menu offers Close Catalog. The disk node's menu below does not, and
    // opening it leaves the selection unchanged.
    const QStringList catalogMenu = MenuFromKey(form->DBTree, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(catalogMenu.contains("Close Catalog")) << catalogMenu.join("|").toStdString();
    form->SelectNode(photos);
    const QStringList diskMenu = MenuFromKey(form->DBTree, Qt::Key_Menu);
    EXPECT_FALSE(diskMenu.contains("Close Catalog"));
    EXPECT_EQ(form->SelectedNode(), photos);

    EXPECT_EQ(form->MenuSearch->toolTip(), "Search for Items (Ctrl+F, F3)");
    // Making the form the active window lets the F3 key shortcut reach it.
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form->DBTree, Qt::Key_F3);
    QApplication::processEvents();
    ASSERT_TRUE(form->SearchWindow());
    EXPECT_TRUE(form->SearchWindow()->isVisible());
}

TEST_F(BrowsingTest, EmptyWindowShowsDiskColumnsAtStartAndAfterCloseAll)
{
    // Gathers column captions, the arrange actions' texts and the second sort button's tooltip, so
    // all three follow the same column set.
    auto captions = [&] {
        QStringList texts;
        for (int i = 0; i < form->ListModel()->columnCount(); ++i)
            texts << form->ListModel()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        for (QAction* a : form->ArrangeActions)
            texts << a->text();
        texts << form->SortButtons[1]->toolTip();
        return texts;
    };
    const QStringList atStart = captions();
    // With nothing open the list uses the disk columns, including Free Space among the arrange
    // commands.
    EXPECT_EQ(atStart.front(), "Disk Name");
    EXPECT_TRUE(atStart.contains("Arrange by &Free Space"));
    form->OpenCatalogFiles({ShowcaseFile()}, false);
    form->SelectNode(Find(Find(Catalog(), "Photos 2003"), "Games"));
    EXPECT_EQ(captions().front(), "Filename");
    // One OK answer is queued for the prompt that closing everything may show.
    prompt.Answers = {pbOK};
    form->MenuCloseAllClick();
    ASSERT_EQ(form->Tree().Count(), 0);
    // After Close All every caption is back to the disk set seen at start.
    EXPECT_EQ(captions(), atStart);
}

} // namespace
