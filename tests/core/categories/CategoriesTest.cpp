// Category lists and the "Categories Setup" working state, with the removal of references
// from items of catalogs read lazily from files.
#include "SampleCatalog.h"

#include "catalog/CatalogReader.h"
#include "catalog/CatalogSaver.h"
#include "catalog/ItemRoutines.h"
#include "categories/Categories.h"
#include "categories/CategorySetup.h"
#include "platform/Prompt.h"
#include "search/SearchGuard.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Loads the owner's file list first, because items of a catalog read from a file are only loaded
// on demand, then walks the linked list from owner->Data->Next and returns the first file whose
// name matches exactly, or nullptr.
TFileRec* FileNamed(TTreeNode* owner, std::string_view name)
{
    LoadFiles(owner);
    for (TFileRec* f = owner->Data->Next; f; f = f->Next)
        if (f->Name() == name) return f;
    return nullptr;
}

// Subfolders are loaded only when the node holds a folder record; a disk node is searched as it
// stands. The match on Text is exact, and nullptr is returned when no child has that text.
TTreeNode* Child(TTreeNode* node, const std::string& text)
{
    if (AsFolder(node->Data)) LoadSubfolders(node, false, false);
    for (int i = 0; i < node->Count(); ++i)
        if (node->Child(i)->Text == text) return node->Child(i);
    return nullptr;
}

// Any node that is not a folder is read as a disk record, so this helper is only used on folder
// and disk nodes.
bool FilesLoaded(TTreeNode* node)
{
    if (auto* f = AsFolder(node->Data)) return f->FilesInMemory;
    return AsDisk(node->Data)->FilesInMemory;
}

// Builds the sample catalog in a throwaway workspace, sets category bytes on a few items, writes
// it to a file and reads it back into tree. The dialog under test therefore works on a catalog
// whose files are still on disk and must be loaded lazily.
class CategorySetup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This workspace is local to SetUp, so the built tree is gone once SetUp returns; only the
        // written file carries its contents forward.
        TWorkspace builtWorkspace;
        TCatalogTree& built = builtWorkspace.Tree();
        TTreeNode* c =
            BuildSampleCatalog(built); // Games 1, Music 4; flags "Backed up", -, "Broken"
        TTreeNode* d = c->Child(0);
        // README.TXT gets Games plus flag bit 2 and AUTOEXEC.BAT gets Music, so the tests can
        // check that deleting a category leaves other categories and the flags alone.
        FileNamed(d, "README.TXT")->CategoryByte = 1 | FlagBit(2);
        FileNamed(d, "AUTOEXEC.BAT")->CategoryByte = 4;
        // Items below folder A reach the deeper levels that the reference removal must load and
        // walk.
        TTreeNode* a = Child(d, "A");
        FileNamed(a, "one.dat")->CategoryByte = 1;
        FileNamed(Child(a, "B"), "deep.txt")->CategoryByte = 4 | FlagBit(0);
        static_cast<TFolderRec*>(a->Data)->CategoryByte = 1 | FlagBit(0);
        path = dir.Path("cat.ctf");
        WriteFileBytes(path, EncodeToMemory(c));
        // Reading into tree ties the catalog to treeWorkspace, so every question the dialog asks
        // is answered from prompt.Answers.
        cat = ReadCatalogFile(tree, path);
        disk = cat->Child(0);
    }
    TCatalogRec& Rec() { return *static_cast<TCatalogRec*>(cat->Data); }
    // Linear search over the dialog's rows by exact name; it returns -1 when no row matches.
    int RowOf(const TCategorySetup& s, const std::string& name)
    {
        for (size_t i = 0; i < s.Rows().size(); ++i)
            if (s.Rows()[i].Name == name) return int(i);
        return -1;
    }

    // Members are initialised in declaration order. prompt must come before treeWorkspace, which
    // takes its address, and treeWorkspace must come before tree, which binds to its tree.
    TScriptedPrompt prompt;
    TTempDir dir;
    std::string path;
    TTreeNode* cat = nullptr;
    TTreeNode* disk = nullptr;
    TWorkspace treeWorkspace{{.Prompt = &prompt}};
    TCatalogTree& tree = treeWorkspace.Tree();
};

} // namespace

TEST(Categories, ListOperations)
{
    TCatalogRec cat;
    cat.Categories = {{"Games", 1}, {"Music", 4}, {"Other", 4}};
    cat.FlagNames[1].Assign("Checked");
    // Bits above the category number are ignored, so 4 | 0x20 still names Music. 5 is not in the
    // list and gives an empty name.
    EXPECT_EQ(CategoryName(cat, 4 | 0x20), "Music");
    EXPECT_EQ(CategoryName(cat, 5), "");
    EXPECT_EQ(CategoryNumberByName(cat, "Music"), 4);
    // Name lookup is case-sensitive: "music" finds nothing and gives 0.
    EXPECT_EQ(CategoryNumberByName(cat, "music"), 0);
    // Only FlagNames[1] has a name, so the mask yields just that one name.
    EXPECT_EQ(FlagNamesOf(cat, 0xE0), std::vector<std::string>{"Checked"});

    TCategoryList list = cat.Categories;
    // AddCategory returns the lowest unused number: 1 and 4 are taken, so "New" gets 2. An empty
    // name is refused with 0.
    EXPECT_EQ(AddCategory(list, "New"), 2);
    EXPECT_EQ(AddCategory(list, ""), 0);
    EXPECT_TRUE(RenameCategory(list, 2, "Newer"));
    // Renaming to the name the entry already has reports no change.
    EXPECT_FALSE(RenameCategory(list, 2, "Newer"));
    // The second argument is a category number. Removing 1 frees it, which is why "Again" gets 1
    // next.
    EXPECT_TRUE(RemoveCategory(list, 1));
    EXPECT_EQ(AddCategory(list, "Again"), 1) << "a freed number is used at once";
    // Fills the list up to 31 entries. Every add up to that point must succeed, and the 32nd is
    // refused with 0.
    while (list.size() < 31)
        ASSERT_NE(AddCategory(list, std::string("c").append(std::to_string(list.size()))), 0);
    EXPECT_EQ(AddCategory(list, "one too many"), 0);

    TCategoryList mine = {{"Games", 1}};
    // An empty source reports NothingToCopy. A source whose names all match existing ones
    // regardless of case still reports Copied, yet adds nothing.
    EXPECT_EQ(CopyCategories(mine, {}), TCopyResult::NothingToCopy);
    EXPECT_EQ(CopyCategories(mine, {{"GAMES", 3}, {"games", 7}}), TCopyResult::Copied);
    EXPECT_EQ(mine.size(), 1u) << "names differing only in case are not copied";
    TCategoryList full = list;
    // A source that does not fit is still copied as far as room allows: mine ends at the 31-entry
    // limit and the result is NotEnoughRoom.
    EXPECT_EQ(CopyCategories(mine, full), TCopyResult::NotEnoughRoom);
    EXPECT_EQ(mine.size(), 31u);
}

TEST_F(CategorySetup, LimitAndFreedNumbers)
{
    TCategorySetup s(tree, disk);
    // Names run c0, c1, …, so with the sample's two categories, c5 is sure to exist once the list
    // is full.
    for (int i = 0; s.Rows().size() < 31; ++i)
        ASSERT_TRUE(s.Add(std::string("c").append(std::to_string(i))));
    EXPECT_FALSE(s.EditEnabled());
    EXPECT_FALSE(s.Add("more"));
    const int row = RowOf(s, "c5");
    const int number = s.Rows()[size_t(row)].Number;
    // A row added in this same dialog has no references in the catalog, so deleting it asks
    // nothing.
    EXPECT_TRUE(s.Delete(row)); // added in this dialog: no question
    EXPECT_TRUE(prompt.Shown.empty());
    EXPECT_TRUE(s.EditEnabled());
    ASSERT_TRUE(s.Add("late"));
    // The number freed by the deletion goes to the very next Add.
    EXPECT_EQ(s.Rows()[size_t(RowOf(s, "late"))].Number, number);
    EXPECT_EQ(std::string(MaxCategoriesText), "(max. number of categories reached)");
}

TEST_F(CategorySetup, DeletingACategoryRemovesItsReferencesOnly)
{
    TCategorySetup s(tree, disk);
    // Deleting a category the catalog already had shows one warning, and the scripted Yes lets it
    // go ahead.
    prompt.Answers = {pbYes};
    ASSERT_TRUE(s.Delete(RowOf(s, "Games")));
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, QString("Warning"));
    ASSERT_TRUE(s.Add("Fresh"));
    EXPECT_EQ(s.Rows()[size_t(RowOf(s, "Fresh"))].Number, 1) << "the deleted number is free again";
    // Accept writes the list and strips category 1 from every item, keeping the flag bits:
    // README.TXT goes from 1 | FlagBit(2) to FlagBit(2), and folder A from 1 | FlagBit(0) to
    // FlagBit(0).
    ASSERT_TRUE(s.Accept());

    EXPECT_EQ(Rec().Categories, (TCategoryList{{"Fresh", 1}, {"Music", 4}}));
    EXPECT_EQ(FileNamed(disk, "README.TXT")->CategoryByte, FlagBit(2)) << "the flag stays";
    EXPECT_EQ(FileNamed(disk, "AUTOEXEC.BAT")->CategoryByte, 4);
    TTreeNode* a = Child(disk, "A");
    EXPECT_EQ(static_cast<TFolderRec*>(a->Data)->CategoryByte, FlagBit(0));
    EXPECT_TRUE(static_cast<TDiskRec*>(disk->Data)->Dirty);
    // Only the disk whose items changed is marked dirty.
    EXPECT_FALSE(static_cast<TDiskRec*>(cat->Child(1)->Data)->Dirty) << "nothing changed there";
    // File lists loaded just to look for references are released again when nothing in them
    // changed.
    EXPECT_FALSE(FilesLoaded(Child(a, "B"))) << "loaded for the update, unchanged, released";
    EXPECT_FALSE(FilesLoaded(Child(a, "PACK.ZIP")));
    // Modified is checked for the value 1 after this single accepted edit.
    EXPECT_EQ(Rec().Modified, 1);

    // The changes survive saving and reading back.
    ASSERT_TRUE(SaveCatalog(cat));
    // The saved file is read into a fresh workspace. one.dat lost its old Games reference and does
    // not take on "Fresh", which reused number 1; deep.txt keeps Music and its flag.
    TWorkspace againWorkspace;
    TCatalogTree& again = againWorkspace.Tree();
    TTreeNode* reread = ReadCatalogFile(again, path);
    EXPECT_EQ(FileNamed(Child(reread->Child(0), "A"), "one.dat")->CategoryByte, 0);
    EXPECT_EQ(FileNamed(Child(Child(reread->Child(0), "A"), "B"), "deep.txt")->CategoryByte,
              4 | FlagBit(0));
}

TEST_F(CategorySetup, RenamingKeepsEveryItemsCategory)
{
    TCategorySetup s(tree, disk);
    // Items store only the number, so renaming Music, which keeps 4, changes what AUTOEXEC.BAT
    // resolves to without writing any item.
    ASSERT_TRUE(s.Rename(RowOf(s, "Music"), "Songs"));
    ASSERT_TRUE(s.Accept());
    EXPECT_EQ(CategoryName(Rec(), FileNamed(disk, "AUTOEXEC.BAT")->CategoryByte), "Songs");
    EXPECT_FALSE(static_cast<TDiskRec*>(disk->Data)->Dirty) << "no item had to change";
}

TEST_F(CategorySetup, BlankingAFlagRemovesItFromEveryItem)
{
    TCategorySetup s(tree, disk);
    prompt.Answers = {pbNo};
    // Leaving a defined flag's name blank asks whether to remove that flag from every item. No
    // restores the name and leaves removal off.
    s.LeaveFlagEdit(0, "");
    EXPECT_EQ(s.FlagText(0), "Backed up") << "No puts the name back";
    EXPECT_FALSE(s.RemoveAll(0));
    prompt.Answers = {pbYes};
    s.LeaveFlagEdit(0, "");
    EXPECT_TRUE(s.RemoveAll(0));
    // Once a defined flag has been blanked and confirmed, its removal can't be switched off.
    s.SetRemoveAll(0, false);
    EXPECT_TRUE(s.RemoveAll(0)) << "a blanked defined flag keeps its removal";
    ASSERT_EQ(prompt.Shown.size(), 2u);
    EXPECT_TRUE(prompt.Shown[1].Text.startsWith(
        "You have deleted flag that may have references in the catalog."));
    // Flag index 1 has no name in the sample, so asking to remove it is ignored.
    s.SetRemoveAll(1, true);
    EXPECT_FALSE(s.RemoveAll(1)) << "flag 2 is not defined";
    ASSERT_TRUE(s.Accept());

    // After Accept, the flag name is cleared and FlagBit(0) is gone from folder A and deep.txt,
    // while their categories and README.TXT's FlagBit(2) stay.
    EXPECT_TRUE(Rec().FlagNames[0].IsNull());
    TTreeNode* a = Child(disk, "A");
    EXPECT_EQ(static_cast<TFolderRec*>(a->Data)->CategoryByte, 1);
    EXPECT_EQ(FileNamed(Child(a, "B"), "deep.txt")->CategoryByte, 4);
    EXPECT_EQ(FileNamed(disk, "README.TXT")->CategoryByte, 1 | FlagBit(2));
}

TEST_F(CategorySetup, RemoveAllAsksWithTheFlagsNameAndCancelRestoresEverything)
{
    const uint8_t modified = Rec().Modified;
    TCategorySetup s(tree, disk);
    prompt.Answers = {pbYes};
    s.SetRemoveAll(2, true);
    ASSERT_EQ(prompt.Shown.size(), 1u);
    // The question quotes the flag's own name, and the paragraph break is written as "\r\r".
    EXPECT_EQ(prompt.Shown[0].Text,
              QString("Checking this box will remove all references to \"Broken\" flag from the "
                      "catalog.\r\rAre you really sure you want to do this?"));
    ASSERT_TRUE(s.Rename(RowOf(s, "Games"), "Play"));
    prompt.Answers = {pbNo};
    // Cancel with pending edits asks "Discard Changes?". No keeps the dialog open, and Yes
    // discards.
    EXPECT_FALSE(s.Cancel()) << "No keeps the dialog open";
    EXPECT_EQ(prompt.Shown.back().Caption, QString("Discard Changes?"));
    prompt.Answers = {pbYes};
    ASSERT_TRUE(s.Cancel());
    // Cancelling restores the categories, the flag names and Modified, and no file list is loaded.
    // Edits reach the catalog record only on Accept or when switching catalogs.
    EXPECT_EQ(Rec().Categories, (TCategoryList{{"Games", 1}, {"Music", 4}}));
    EXPECT_EQ(Rec().FlagNames[2].Str(), "Broken");
    EXPECT_EQ(Rec().Modified, modified);
    EXPECT_FALSE(FilesLoaded(disk)) << "no item was touched";
}

TEST_F(CategorySetup, SwitchingCatalogsWritesTheShownOneAndCopiesAcrossCatalogs)
{
    TWorkspace builtWorkspace;
    TCatalogTree& built = builtWorkspace.Tree();
    TCatalogBuilder b(built);
    TTreeNode* other = b.Catalog("Other");
    static_cast<TCatalogRec*>(other->Data)->Categories = {{"GAMES", 2}, {"Books", 9}};
    b.Disk(other, "D");
    WriteFileBytes(dir.Path("other.ctf"), EncodeToMemory(other));
    // A second catalog is read into the same tree, so the dialog has two catalogs to switch
    // between and copy across.
    TTreeNode* second = ReadCatalogFile(tree, dir.Path("other.ctf"));

    TCategorySetup s(tree, second);
    // Opened on a node of the second catalog, the dialog shows that catalog, index 1.
    EXPECT_EQ(s.Shown(), 1);
    EXPECT_TRUE(s.CopyFromEnabled());
    // Copying from catalog 0 into {GAMES 2, Books 9}: Games matches GAMES regardless of case and
    // is skipped, and Music takes the lowest free number, 1, giving three rows.
    s.CopyFrom(0); // Games (as GAMES) is there already; Music comes over
    EXPECT_EQ(s.Rows().size(), 3u);
    EXPECT_EQ(s.Rows()[size_t(RowOf(s, "Music"))].Number, 1);
    // Switching the shown catalog writes the edited list into the second catalog's record at once,
    // setting its Modified to 1, and then shows catalog 0.
    s.ShowCatalog(0);
    EXPECT_EQ(static_cast<TCatalogRec*>(second->Data)->Categories.size(), 3u)
        << "written when switching";
    EXPECT_EQ(static_cast<TCatalogRec*>(second->Data)->Modified, 1);
    EXPECT_EQ(RowOf(s, "Games"), 0);
    ASSERT_TRUE(s.Accept());
}

TEST_F(CategorySetup, RemovingReferencesIsRefusedWhileASearchRuns)
{
    TCategorySetup s(tree, disk);
    prompt.Answers = {pbYes};
    ASSERT_TRUE(s.Delete(RowOf(s, "Games")));
    // The search flag is raised directly on the tree's context, so no real search is needed to
    // test the refusal.
    tree.Context().Search.Running = true;
    // While a search runs, removing references is refused with "Can't Update Data" and nothing is
    // written. The dialog stays usable, so the same Accept succeeds once the search has stopped.
    EXPECT_FALSE(s.Accept());
    tree.Context().Search.Running = false;
    EXPECT_EQ(prompt.Shown.back().Caption, QString("Can't Update Data"));
    EXPECT_EQ(Rec().Categories.size(), 2u) << "nothing was written";
    EXPECT_TRUE(s.Accept());
    EXPECT_EQ(Rec().Categories.size(), 1u);
}
