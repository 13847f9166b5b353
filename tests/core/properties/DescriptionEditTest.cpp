// Storing an edited description and category: the text as stored, the described-files mark
// of the file's folder, and which of disk and catalog is marked.

#include "CatalogBuilder.h"

#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "properties/DescriptionEdit.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

TEST(EditedDescription, LinesTrimmedAndCutToWhatACatalogHolds)
{
    // 4095 bytes leave room for exactly one more byte under the 4096-byte limit these cases show.
    const std::string a4095(4095, 'a');
    // Each line is trimmed at both ends, lines are joined with CRLF, and trailing empty lines are
    // dropped, e.g. "one\r\n\r\n\r\n" is stored as "one".
    const struct {
        std::string Typed;
        std::string Stored;
    } cases[] = {
        {"first  \nsecond\t \n  third   ", "first\r\nsecond\r\nthird"},
        {"one\r\n\r\n\r\n", "one"},
        {"   ", ""},
        {std::string(5000, 'x'), std::string(4096, 'x')},
        // A character of two bytes that would not fit whole is left out.
        {a4095 + "\xC3\xA9" + "zzz", a4095},
        // Bytes of a single-byte code page are cut at the byte.
        {a4095 + "\xE9\xE9\xE9", a4095 + "\xE9"},
        // No line break, nor half of one, at the end.
        {a4095 + "\r\nmore", a4095},
        {std::string(4094, 'b') + "\r\nmore", std::string(4094, 'b')},
    };
    // Only the first 20 characters go into the message, since some cases are thousands long.
    for (const auto& c : cases)
        EXPECT_EQ(EditedDescription(c.Typed), c.Stored) << c.Typed.substr(0, 20);
}

class StoreDescriptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // only.txt has a description and plain.txt has none, so Docs starts with the
        // described-files mark resting on one file.
        cat = b.Catalog("Cat", "the catalog");
        disk = b.Disk(cat, "Disk");
        folder = b.Folder(disk, "Docs");
        only = b.File(folder, "only.txt", 10, "the only description");
        b.File(folder, "plain.txt", 20);
        root = b.File(disk, "ROOT.TXT", 5);
        // Clears whatever marks building left behind, so each test sees only the marks its own
        // edits set.
        Saved();
    }
    // As after a save: nothing marked.
    void Saved()
    {
        // The catalog's Modified and the disk's Dirty are read separately to show which owner an
        // edit marks.
        static_cast<TCatalogRec*>(cat->Data)->Modified = 0;
        static_cast<TDiskRec*>(disk->Data)->Dirty = 0;
    }
    bool Modified() const { return static_cast<TCatalogRec*>(cat->Data)->Modified; }
    bool Dirty() const { return static_cast<TDiskRec*>(disk->Data)->Dirty; }

    TWorkspace workspace;
    TCatalogTree& tree = workspace.Tree();
    TCatalogBuilder b{tree};
    TTreeNode* cat = nullptr;
    TTreeNode* disk = nullptr;
    TTreeNode* folder = nullptr;
    TFileRec* only = nullptr;
    TFileRec* root = nullptr;
};

TEST_F(StoreDescriptionTest, ClearingTheOnlyFileDescriptionClearsTheFolderMark)
{
    ASSERT_TRUE(ItemIs(folder->Data, ifDescribedFiles));
    // An empty text is stored as a null description, and the mark goes because no other file in
    // Docs has a description.
    EXPECT_TRUE(StoreDescription(folder, only, ""));
    EXPECT_TRUE(only->Description.IsNull());
    EXPECT_FALSE(ItemIs(folder->Data, ifDescribedFiles));
    EXPECT_TRUE(Dirty());
    EXPECT_TRUE(Modified());

    Saved();
    // Marks are cleared first so that Dirty shows this edit set it again.
    EXPECT_TRUE(StoreDescription(folder, only, "back   \r\nagain  "));
    EXPECT_EQ(only->Description.View(), "back\r\nagain");
    EXPECT_TRUE(ItemIs(folder->Data, ifDescribedFiles));
    EXPECT_TRUE(Dirty());

    // A root file's mark is the disk's.
    EXPECT_FALSE(ItemIs(disk->Data, ifDescribedFiles));
    EXPECT_TRUE(StoreDescription(disk, root, "root file"));
    EXPECT_TRUE(ItemIs(disk->Data, ifDescribedFiles));
}

TEST_F(StoreDescriptionTest, TheSameTextChangesNothing)
{
    // Typed differently, stored the same: nothing to save.
    EXPECT_FALSE(StoreDescription(folder, only, "the only description   \n"));
    // An empty text on a folder that has no description stores nothing.
    EXPECT_FALSE(StoreDescription(folder, nullptr, ""));
    // The catalog's text equals the one it already has, so nothing changes.
    EXPECT_FALSE(StoreDescription(cat, nullptr, "the catalog"));
    // The file's category is already 0, so storing 0 is no change.
    EXPECT_FALSE(StoreCategoryByte(folder, only, 0));
    EXPECT_FALSE(Dirty());
    EXPECT_FALSE(Modified());
}

TEST_F(StoreDescriptionTest, EachKindOfItemTakesItsDescriptionAndMarksItsOwner)
{
    EXPECT_TRUE(StoreDescription(folder, nullptr, "folder text"));
    EXPECT_EQ(static_cast<TFolderRec*>(folder->Data)->Description.View(), "folder text");
    EXPECT_TRUE(StoreDescription(disk, nullptr, "disk text"));
    EXPECT_EQ(static_cast<TDiskRec*>(disk->Data)->Description.View(), "disk text");
    EXPECT_TRUE(Dirty());

    Saved();
    EXPECT_TRUE(StoreDescription(cat, nullptr, "catalog text"));
    EXPECT_EQ(static_cast<TCatalogRec*>(cat->Data)->Description.View(), "catalog text");
    EXPECT_TRUE(Modified());
    // A catalog's description marks only the catalog record.
    EXPECT_FALSE(Dirty()) << "a catalog's description is no disk's change";

    Saved();
    EXPECT_TRUE(StoreDescription(folder, only, std::string(5000, 'q')));
    // The 5000 characters are cut to the 4096 that EditedDescription keeps.
    EXPECT_EQ(only->Description.Length(), 4096u);
}

TEST_F(StoreDescriptionTest, CategoryOfFilesAndFoldersOnly)
{
    // A file's category is stored on its record and marks its disk.
    EXPECT_TRUE(StoreCategoryByte(folder, only, 0x23));
    EXPECT_EQ(only->CategoryByte, 0x23);
    EXPECT_TRUE(Dirty());
    Saved();
    EXPECT_TRUE(StoreCategoryByte(folder, nullptr, 0x41));
    EXPECT_EQ(static_cast<TFolderRec*>(folder->Data)->CategoryByte, 0x41);
    EXPECT_TRUE(Dirty());
    Saved();
    // Disks and catalogs take no category: false is returned and nothing is marked.
    EXPECT_FALSE(StoreCategoryByte(disk, nullptr, 3));
    EXPECT_FALSE(StoreCategoryByte(cat, nullptr, 3));
    EXPECT_FALSE(Dirty());
    EXPECT_FALSE(Modified());
}

} // namespace
