/*
 * Checks which browser commands are enabled for which items. The fixture builds a catalog with one
 * disk holding a folder, an archive of an extractable kind, an archive without an extractor, a
 * file and one member in each archive. CurrentItem chooses the item that commands act on from the
 * command's source and the focus. ItemCommandStates then turns that item, the tree node and any
 * multiple selection into flags. Enabled writes each flag that is on as one letter, so each
 * expected state is a short string. Adding items to the workspace's user list turns AddToUserList
 * off.
 */
#include "CatalogBuilder.h"

#include "browser/CommandStates.h"
#include "catalog/ItemRoutines.h"
#include "userlist/UserList.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// The members are built in declaration order, and each builder call uses a node made before it, so
// they must keep this order.
class CommandStates : public ::testing::Test
{
protected:
    TWorkspace workspace;
    TCatalogBuilder b{workspace.Tree()};
    TTreeNode* cat = b.Catalog("C");
    TTreeNode* disk = b.Disk(cat, "D");
    TTreeNode* folder = b.Folder(disk, "Docs");
    TTreeNode* zip = b.Folder(disk, "PACK.ZIP", ifArchive);
    TTreeNode* cab = b.Folder(disk, "SET.CAB", ifArchive); // listed, but no extractor
    TFileRec* file = b.File(disk, "readme.txt", 10);
    TFileRec* member = b.File(zip, "docs\\manual.txt", 20);
    TFileRec* cabMember = b.File(cab, "setup.inf", 30);

    // The letters come out in this fixed order, so every expected string lists its letters in the
    // same order.
    static std::string Enabled(const TItemCommands& c)
    {
        std::string s;
        for (const auto& [on, letter] : {std::pair{c.Back, 'B'},
                                         {c.ExportDescriptions, 'X'},
                                         {c.OpenInFileManager, 'O'},
                                         {c.CompareToMedia, 'M'},
                                         {c.Launch, 'L'},
                                         {c.View, 'V'},
                                         {c.AddToUserList, 'U'},
                                         {c.SetCategory, 'S'},
                                         {c.Extract, 'E'},
                                         {c.CopyTo, 'C'}})
            if (on) s += letter;
        return s;
    }
};

TEST_F(CommandStates, CurrentItemFollowsTheSourceAndTheFocus)
{
    TBrowserFocus focus;
    focus.TreeSelection = disk;
    // With no list item, Main falls back to the tree selection and the list menu has nothing.
    EXPECT_EQ(CurrentItem(TCommandSource::Main, focus).Node, disk) << "no list item: the tree";
    EXPECT_TRUE(CurrentItem(TCommandSource::ListMenu, focus).Empty());

    focus.ListItem = folder->Data;
    EXPECT_EQ(CurrentItem(TCommandSource::Main, focus).Node, folder);
    // The tree menu always uses the tree selection. Main follows the list item unless TreeActive
    // is set.
    EXPECT_EQ(CurrentItem(TCommandSource::TreeMenu, focus).Node, disk);
    focus.TreeActive = true;
    EXPECT_EQ(CurrentItem(TCommandSource::Main, focus).Node, disk)
        << "the tree is the active control";
    EXPECT_EQ(CurrentItem(TCommandSource::ListMenu, focus).Node, folder);

    focus.TreeActive = false;
    focus.ListItem = file;
    const TCurrentItem onFile = CurrentItem(TCommandSource::Main, focus);
    // A file in the list keeps Node at the tree selection and sets File.
    EXPECT_EQ(onFile.Node, disk);
    EXPECT_EQ(onFile.File, file);

    focus.TreeSelection = folder;
    focus.ListItemIsBack = true;
    // For the ".." item, ListItem is the parent's data, and the list menu reports that parent
    // node.
    focus.ListItem = disk->Data;
    EXPECT_EQ(CurrentItem(TCommandSource::ListMenu, focus).Node, disk) << "\"..\": the parent";

    focus = {};
    EXPECT_TRUE(CurrentItem(TCommandSource::Main, focus).Empty()) << "nothing selected anywhere";
}

TEST_F(CommandStates, OneItem)
{
    struct Case {
        const char* What;
        TTreeNode* Node;
        TFileRec* File;
        const char* Enabled;
    } cases[] = {
        {"catalog", cat, nullptr, ""},
        {"disk", disk, nullptr, "BXOMU"},
        {"folder", folder, nullptr, "BXOMUSC"},
        {"archive of an extractable kind", zip, nullptr, "BXOLUSEC"},
        {"archive without an extractor", cab, nullptr, "BXOLUSC"},
        {"file", disk, file, "BXOLVUSC"},
        {"archive member", zip, member, "BXLVUSE"},
        {"member of an archive without an extractor", cab, cabMember, "BXUS"},
    };
    for (const Case& c : cases) {
        // With no multiple selection, the states come from the current item alone; the second
        // argument is the tree node.
        const TItemCommands states = ItemCommandStates({c.Node, c.File}, c.Node, {});
        EXPECT_EQ(Enabled(states), c.Enabled) << c.What;
    }
    workspace.UserList().Add(file);
    EXPECT_FALSE(ItemCommandStates({disk, file}, disk, {}).AddToUserList)
        << "already in the user list";
}

TEST_F(CommandStates, SeveralSelectedItemsEnableWhatAnyOfThemAllows)
{
    // A command is enabled when any selected item allows it. Two members of the archive without an
    // extractor allow neither extracting nor copying.
    const auto states = [&](std::vector<TItemRec*> selected) {
        return Enabled(ItemCommandStates({disk, nullptr}, disk, selected));
    };
    EXPECT_EQ(states({disk->Data, cab->Data}), "BXOMUSC");
    EXPECT_EQ(states({member, cabMember}), "BXOMUSE");
    EXPECT_EQ(states({cabMember, cabMember}), "BXOMUS") << "nothing to extract or copy";
    workspace.UserList().AddItems({member, cabMember});
    // AddToUserList goes off only once every selected item is in the user list.
    EXPECT_EQ(states({member, cabMember}), "BXOMSE") << "all of them in the user list already";
}

} // namespace
