// The user list: one entry per record, its order, its columns, what leaves it when records are
// released, and which of its commands are enabled.
#include "CatalogBuilder.h"

#include "catalog/CatalogOpener.h"
#include "catalog/ItemRoutines.h"
#include "config/OptionsTypes.h"
#include "search/FoundList.h"
#include "userlist/UserList.h"
#include "userlist/UserListColumns.h"
#include "userlist/UserListCommands.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <QDir>

#include <string>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// The fixture builds catalog Shelf with disk "CD one". That disk holds b.iso (9000) at its root,
// plus folder Music with a.mp3 (100) and c.txt (500). Members initialize in declaration order, so
// the builder follows the workspace and every node follows the builder. list refers to the
// workspace's own user list.
class UserList : public ::testing::Test
{
protected:
    TWorkspace workspace;
    TCatalogBuilder b{workspace.Tree()};
    TTreeNode* cat = b.Catalog("Shelf");
    TTreeNode* disk = b.Disk(cat, "CD one");
    TTreeNode* folder = b.Folder(disk, "Music");
    TFileRec* big = b.File(disk, "b.iso", 9000);
    TFileRec* small = b.File(folder, "a.mp3", 100);
    TFileRec* mid = b.File(folder, "c.txt", 500);
    TUserList& list = workspace.UserList();

    // Column 0 of each row in list order, so one comparison checks both which entries are present
    // and their order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < list.Count(); ++i)
            names.push_back(UserListItemText(list.Item(i), 0).toStdString());
        return names;
    }
    // Each entry keeps its row in the UserListSlot position; after every change that stored
    // position and RowOf must both equal the real index.
    void ExpectPositionsMatchRows() const
    {
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(ListPosition(list.Item(i), UserListSlot), i);
            EXPECT_EQ(list.RowOf(list.Item(i)), i);
        }
    }
};

TEST_F(UserList, HoldsEachRecordOnceWhereverItWasAddedFrom)
{
    // The search window's found list and the main window hand over the same record.
    TFoundList found(workspace.ResultLists(), SearchSlot);
    found.Entries().Add(small);
    found.Entries().Add(big);
    EXPECT_EQ(list.AddItems(found.Entries().Items()), 2);
    int notified = 0;
    // The callback is set only after the first add, so it counts later additions only.
    list.ItemsAdded = [&](int added) { notified += added; };
    // A null pointer and a record already present, even repeated within one call, add nothing and
    // fire no notification.
    EXPECT_EQ(list.AddItems({small, nullptr, small}), 0) << "already there";
    EXPECT_FALSE(list.Add(big));
    EXPECT_EQ(notified, 0);
    // Folder and catalog records go in beside files; the count of 3 reaches the callback in one
    // notification total.
    EXPECT_EQ(list.AddItems({mid, folder->Data, cat->Data}), 3);
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_TRUE(list.Contains(cat->Data)) << "even a whole catalog";
    // Each list keeps its place in its own slot, so the user list never disturbs the found list's
    // position 0.
    EXPECT_EQ(ListPosition(small, SearchSlot), 0) << "the found list keeps its own place";
    ExpectPositionsMatchRows();

    // Removing rows: the focus moves up by the removed rows before it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Shelf", "Music", "a.mp3", "b.iso", "c.txt"}));
    // The duplicate 3 and the out-of-range 99 are ignored, so only Shelf (row 0) and b.iso (row 3)
    // go. The focused row 4 is c.txt; two removed rows lie before it, so it ends at row 2, where
    // c.txt now sits.
    EXPECT_EQ(list.RemoveRows({0, 3, 3, 99}, 4), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Music", "a.mp3", "c.txt"}));
    // A record that left the list has its user-list position reset to -1.
    EXPECT_EQ(ListPosition(big, UserListSlot), -1);
    ExpectPositionsMatchRows();
    // Clear resets the user-list position of every entry, the catalog's included, but leaves the
    // search slot alone.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(ListPosition(small, UserListSlot), -1);
    EXPECT_EQ(ListPosition(cat->Data, UserListSlot), -1);
    EXPECT_EQ(ListPosition(small, SearchSlot), 0);
}

TEST_F(UserList, KeepsItsSortOrderWhileItemsAreAdded)
{
    list.AddItems({big, small});
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.mp3", "b.iso"})) << "by name at first";
    // Choosing the same column a second time reverses the order.
    list.SortByColumn(2); // Item Size
    list.SortByColumn(2); // again: descending
    EXPECT_TRUE(list.SortReversed());
    EXPECT_EQ(Names(), (std::vector<std::string>{"b.iso", "a.mp3"}));
    // Items added while sorted are placed in sort order, not appended.
    list.AddItems({mid, folder->Data, disk->Data});
    // Descending by size puts files before folders before disks, each kind by size.
    EXPECT_EQ(Names(), (std::vector<std::string>{"b.iso", "c.txt", "a.mp3", "Music", "CD one"}));
    ExpectPositionsMatchRows();
    // Choosing a different column starts it ascending again.
    list.SortByColumn(0);
    EXPECT_FALSE(list.SortReversed());
    EXPECT_EQ(Names(), (std::vector<std::string>{"CD one", "Music", "a.mp3", "b.iso", "c.txt"}));
}

TEST_F(UserList, LosesTheRecordsOfClosedCatalogsAndReleasedFileLists)
{
    // A second builder on the same tree makes catalog Box, whose entries must survive what happens
    // to Shelf.
    TCatalogBuilder other(workspace.Tree());
    TTreeNode* second = other.Catalog("Box");
    TTreeNode* floppy = other.Disk(second, "Floppy");
    TFileRec* kept = other.File(floppy, "keep.me", 1);
    // Entries at every level, from file to catalog, and from both catalogs.
    list.AddItems({big, small, mid, folder->Data, disk->Data, cat->Data, kept, floppy->Data});

    // Releasing Music's file list removes the entries for a.mp3 and c.txt, while the Music
    // folder's own entry stays.
    ReleaseFileList(folder->Data);
    workspace.ResultLists().CompactPending();
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Shelf", "CD one", "Floppy", "Music", "b.iso", "keep.me"}))
        << "the files of Music went with their list";
    ExpectPositionsMatchRows();

    // Deleting Shelf's node removes its own entry and every entry beneath it: CD one, Music and
    // b.iso. Box was never added, so only Floppy and keep.me remain.
    DeleteItemNode(cat); // closing the catalog
    EXPECT_EQ(Names(), (std::vector<std::string>{"Floppy", "keep.me"}));
    ExpectPositionsMatchRows();
}

TEST_F(UserList, TellsARunningSearchWhichFileListAnItemWasTakenFrom)
{
    std::vector<TTreeNode*> taken;
    TSearchMark& search = workspace.Catalogs().Search;
    search.ItemTaken = [&](TTreeNode* node) { taken.push_back(node); };
    list.Add(big);
    EXPECT_TRUE(taken.empty()) << "no search runs";
    search.Running = true;
    // While the search runs, adding a.mp3 reports folder, the node whose file list holds it.
    // Adding the Music record reports disk, the node holding Music's record.
    list.Add(small);
    list.Add(folder->Data);
    search.Running = false;
    // big was added before Running was set, so it is not reported.
    EXPECT_EQ(taken, (std::vector<TTreeNode*>{folder, disk}));
}

TEST_F(UserList, ColumnsOfEveryKind)
{
    // The catalog gets one category, "Songs" with value 2, and a.mp3's category byte is set to 2,
    // so its category column reads "Songs".
    static_cast<TCatalogRec*>(cat->Data)->Categories = {{"Songs", 2}};
    small->CategoryByte = 2;
    const QString sep = QDir::separator();
    struct TRow {
        TItemRec* Rec;
        std::vector<QString> Texts; // "?": a text of the locale, looked at below
    };
    // Column 4 names the container: the disk for a file and the catalog for a disk. The path
    // column is built with the platform separator.
    const TRow rows[] = {
        {small, {"a.mp3", "mp3", "100 B", "?", "CD one", "?", sep + "Music", "Songs", ""}},
        {disk->Data, {"CD one", "", "?", "?", "Shelf", "?", "", "", ""}},
        {cat->Data, {"Shelf", "", "?", "", "1", "", "", "", ""}},
    };
    for (const TRow& row : rows)
        for (int c = 0; c < UserListColumnCount; ++c) {
            if (row.Texts[size_t(c)] == "?") continue;
            EXPECT_EQ(UserListItemText(row.Rec, c), row.Texts[size_t(c)])
                << UserListColumnTitle(c).toStdString() << " of " << row.Texts[0].toStdString();
        }
    EXPECT_FALSE(UserListItemText(disk->Data, 5).isEmpty()) << "a disk's media type";
    EXPECT_FALSE(UserListItemText(small, 5).isEmpty()) << "the media type of the file's disk";
    // With one disk, the catalog's size equals that disk's capacity.
    EXPECT_EQ(UserListItemText(cat->Data, 2), UserListItemText(disk->Data, 2))
        << "a catalog's size is its disks' capacity";
}

TEST_F(UserList, CommandStatesFollowTheFocusedAndSelectedEntries)
{
    // An archive folder and a member inside it are added for the archive cases.
    TTreeNode* zip = b.Folder(disk, "PACK.ZIP", ifArchive);
    TFileRec* member = b.File(zip, "inside.txt", 5);
    // Maps the flags to letters in a fixed order, so each case's expectation is one string. For
    // example, "FPX" means locate, properties and clear.
    auto enabled = [](const TUserListCommands& c) {
        std::string s;
        for (const auto& [on, letter] : {std::pair{c.Locate, 'F'},
                                         {c.Properties, 'P'},
                                         {c.OpenFolder, 'O'},
                                         {c.Launch, 'L'},
                                         {c.View, 'V'},
                                         {c.SetCategory, 'S'},
                                         {c.Extract, 'E'},
                                         {c.CopyTo, 'C'},
                                         {c.Clear, 'X'}})
            if (on) s += letter;
        return s;
    };
    struct TCase {
        TItemRec* Focused;
        std::vector<TItemRec*> Selected;
        int Count;
        std::string Expected;
    };
    // A member loses open-folder, launch, view, category and copy, but can be extracted. With a
    // catalog focused and a file also selected, copy is enabled but open-folder is not. With no
    // focus, clear depends only on the count: "X" for 3 entries, nothing for 0.
    const TCase cases[] = {
        {big, {big}, 1, "FPOLVSCX"},
        {folder->Data, {folder->Data}, 1, "FPOSCX"},
        {zip->Data, {zip->Data}, 1, "FPOLVSECX"},
        {member, {member}, 1, "FPEX"}, // no folder to open for a member
        {cat->Data, {cat->Data}, 1, "FPX"},
        {cat->Data, {cat->Data, big}, 2, "FPCX"}, // the focused catalog has no folder
        {disk->Data, {disk->Data, folder->Data}, 2, "FPOSCX"},
        {nullptr, {}, 3, "X"},
        {nullptr, {}, 0, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(enabled(UserListCommandStates(c.Focused, c.Selected, c.Count)), c.Expected)
            << "focused " << (c.Focused ? UserListItemText(c.Focused, 0).toStdString() : "none");
}

// Each setting and item must give both the double-click action and the default menu action.
TEST(UserListDoubleClick, SettingAndItemGiveTheAction)
{
    TWorkspace workspace;
    TCatalogBuilder b(workspace.Tree());
    TTreeNode* disk = b.Disk(b.Catalog("C"), "D");
    TItemRec* file = b.File(disk, "f.txt", 1);
    TItemRec* folder = b.Folder(disk, "F")->Data;
    TItemRec* archive = b.Folder(disk, "A.ZIP", ifArchive)->Data;
    using A = TListAction;
    struct TCase {
        int Setting;
        TItemRec* Item;
        A Action;
        A Default;
    };
    // A file is launched, while a folder or archive opens as a folder. The view setting views
    // files and archives and falls back to properties for a disk. Where view applies, the default
    // menu action is None. The null item gives None.
    const TCase cases[] = {
        {dcNothing, file, A::None, A::None},
        {dcProperties, folder, A::Properties, A::Properties},
        {dcExplorer, file, A::OpenFolder, A::OpenFolder},
        {dcLaunch, file, A::Launch, A::Launch},
        {dcLaunch, archive, A::OpenFolder, A::OpenFolder},
        {dcView, archive, A::View, A::None},
        {dcLaunch, folder, A::OpenFolder, A::OpenFolder},
        {dcView, file, A::View, A::None},
        {dcView, disk->Data, A::Properties, A::None},
        {dcDescAssist, file, A::None, A::None},
        {dcLaunch, nullptr, A::None, A::None},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(DoubleClickAction(c.Setting, c.Item), c.Action) << c.Setting;
        EXPECT_EQ(DefaultMenuAction(c.Setting, c.Item), c.Default) << c.Setting;
    }
}

} // namespace
