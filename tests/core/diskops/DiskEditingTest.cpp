// Renaming catalogs and disks, and deleting disks.
#include "DiskCatalogs.h"

#include "diskops/DiskEditing.h"
#include "platform/Prompt.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Each test reads the sample source catalog from a freshly written file. prompt is declared before
// workspace because the workspace is given its address.
class DiskEditing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteSourceFile(path);
        catalog = ReadCatalogFile(workspace.Tree(), path);
    }
    TCatalogRec* Catalog() { return static_cast<TCatalogRec*>(catalog->Data); }

    TTempDir dir;
    std::string path = dir.Path("source.ctf");
    TScriptedPrompt prompt;
    TWorkspace workspace{{.Prompt = &prompt}};
    TTreeNode* catalog = nullptr;
};

} // namespace

// The cases run in order on the same tree, so each sees the names left by earlier ones. "Floppy"
// renamed to "Other" gets "Other (2)", and Blank then asking for "Other (2)" gets "Other (3)".
// Renaming to its own name still counts as a rename.
TEST_F(DiskEditing, RenamedDiskGetsAFreeNameWithinItsCatalog)
{
    const struct {
        const char* Disk;
        const char* Text;
        const char* Expected;
        bool Renamed;
    } cases[] = {
        {"Disk", "Floppy", "Floppy", true},
        {"Floppy", "Other", "Other (2)", true},
        {"Blank", "Other (2)", "Other (3)", true},
        {"Other", "Other", "Other", true}, // its own name is no clash
        {"Other", "", "Other", false},
        {"Other (3)", "Other (7)", "Other (3)", true}, // a number of its own does not count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Disk << " -> \"" << c.Text << '"');
        TTreeNode* disk = DiskNamed(catalog, c.Disk);
        ASSERT_NE(disk, nullptr);
        // Both flags are reset so each case checks only its own rename.
        static_cast<TDiskRec*>(disk->Data)->Dirty = 0;
        Catalog()->Modified = 0;
        EXPECT_EQ(RenameDisk(disk, c.Text), c.Renamed);
        EXPECT_EQ(disk->Text, c.Expected);
        EXPECT_EQ(static_cast<TDiskRec*>(disk->Data)->Dirty, c.Renamed ? 1 : 0);
        EXPECT_EQ(Catalog()->Modified, c.Renamed ? 1 : 0);
    }
    // Renaming never adds or removes a disk.
    EXPECT_EQ(catalog->Count(), 3);
}

// Unlike a disk, a catalog gets no free-name suffix: an empty text is refused, and "Disk (2)" is
// stored as given.
TEST_F(DiskEditing, RenamedCatalogTakesTheTextAsItIs)
{
    EXPECT_FALSE(RenameCatalog(catalog, ""));
    EXPECT_EQ(catalog->Text, "Source");
    EXPECT_EQ(Catalog()->Modified, 0);
    EXPECT_TRUE(RenameCatalog(catalog, "Disk (2)"));
    EXPECT_EQ(catalog->Text, "Disk (2)");
    EXPECT_EQ(Catalog()->Modified, 1);
}

TEST_F(DiskEditing, DeleteIsRefusedWhileSearchingAndAsksFirst)
{
    TTreeNode* disk = DiskNamed(catalog, "Disk");
    // Disk's content is loaded so its inner records exist and can be added to the results.
    LoadEverything(disk);
    TRegisteredList found(workspace, SearchSlot);
    // Two of the results belong to Other and Blank, and two are reached from Disk. Only the first
    // pair should remain after Disk's deletion.
    found.Add(DiskNamed(catalog, "Other")->Data);
    found.Add(disk->Child(1)->Data);
    found.Add(disk->Data->Next);
    found.Add(DiskNamed(catalog, "Blank")->Data);

    workspace.Catalogs().Search.Running = true;
    EXPECT_FALSE(DeleteDisk(disk, false));
    workspace.Catalogs().Search.Running = false;
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Can't remove disk");
    EXPECT_EQ(prompt.Shown[0].Text,
              "Sorry, removing disk is not allowed while search is in progress.\r"
              "Please cancel the search or wait for search to finish.");
    EXPECT_EQ(prompt.Shown[0].Icon, TPromptIcon::Information);

    // Cancel leaves the disk, the results and the catalog's Modified field untouched.
    prompt.Answers = {pbCancel};
    EXPECT_FALSE(DeleteDisk(disk, true));
    ASSERT_EQ(prompt.Shown.size(), 2u);
    EXPECT_EQ(prompt.Shown[1].Caption, "Delete disk");
    EXPECT_EQ(prompt.Shown[1].Text,
              "Please confirm removing all data for disk \"Disk\" from the catalog.");
    EXPECT_EQ(prompt.Shown[1].Buttons, pbOK | pbCancel);
    EXPECT_EQ(prompt.Shown[1].Icon, TPromptIcon::Warning);
    EXPECT_EQ(catalog->Count(), 3);
    EXPECT_EQ(found.Count(), 4);
    EXPECT_EQ(Catalog()->Modified, 0);

    prompt.Answers = {pbOK};
    EXPECT_TRUE(DeleteDisk(disk, true));
    EXPECT_EQ(DiskNamed(catalog, "Disk"), nullptr);
    EXPECT_EQ(catalog->Count(), 2);
    EXPECT_EQ(Catalog()->Modified, 1);
    ASSERT_EQ(found.Count(), 2) << "the disk's records left the results";
    EXPECT_EQ(found.Item(0), DiskNamed(catalog, "Other")->Data);
    EXPECT_EQ(found.Item(1), DiskNamed(catalog, "Blank")->Data);
    // The list closes up after the removal, so Blank's record now stands at position 1.
    EXPECT_EQ(ListPosition(found.Item(1), SearchSlot), 1);
}
