/*
 * Tests the record routines of a catalog tree: how file records are allocated and packed into
 * blocks, and how kind and flag bits are read and set. It also covers how disk sizes and item
 * paths are derived and how dirty and modified marks travel up the tree. Finally, it checks how
 * released records leave the result lists, even at positions past what a 16-bit value holds.
 * Packing is refused while a record sits in a result list, and compaction waits for an explicit
 * call.
 */
#include "CatalogBuilder.h"

#include "catalog/FileBlockBuild.h"
#include "catalog/ItemRoutines.h"
#include "catalog/ResultLists.h"
#include "catalog/TreeNode.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace quorvex;
using quorvex::testing::TCatalogBuilder;

TEST(FileRecord, NameFollowsRecordAllocatedOnItsOwn)
{
    TFileRec* rec = TFileRec::New(std::string(300, 'x'));
    // The name bytes start exactly sizeof(TFileRec) after the record, in the same allocation.
    EXPECT_EQ(rec->NameData() - reinterpret_cast<char*>(rec), ptrdiff_t(sizeof(TFileRec)));
    EXPECT_EQ(rec->Name().size(), 255u) << "names are cut to 255 characters";
    FreeFileRec(rec);
}

TEST(FileRecord, PackingKeepsTheListAndLaysNamesBackToBack)
{
    TFolderRec folder;
    folder.KindFlags = ikFolder;
    const std::vector<std::string> names = {"a.txt", "", std::string(255, 'n'), "last"};
    TFileRec** link = &folder.Next;
    for (size_t i = 0; i < names.size(); ++i) {
        TFileRec* f = TFileRec::New(names[i]);
        f->Size = int32_t(i) + 1;
        f->Attr = uint8_t(i);
        f->CategoryByte = 0x21;
        f->Created = 11;
        f->Modified = 12;
        f->Accessed = 13;
        if (i == 2) f->Description.Assign("kept");
        *link = f;
        link = &f->Next;
    }
    ASSERT_TRUE(PackFileList(&folder));
    EXPECT_TRUE(ItemIs(&folder, ifFilesLinked));
    TFileBlock& block = *TFileBlock::Of(folder.FileBlock.get());
    ASSERT_EQ(block.Count, 4u);
    // The empty and the 255-character names test the edges: NameBytes is 5 + 0 + 255 + 4 = 264,
    // with no separators between names.
    EXPECT_EQ(block.NameBytes, 264u);
    EXPECT_EQ(std::string_view(block.Names(), block.NameBytes), "a.txt" + names[2] + "last");
    size_t i = 0;
    // Each list entry must be the block record at the same index, so packing keeps order and moves
    // every field; the time stamps 11 + 12 + 13 sum to 36.
    for (const TFileRec* f = folder.Next; f; f = f->Next, ++i) {
        ASSERT_LT(i, names.size());
        EXPECT_EQ(f, block.Records() + i);
        EXPECT_EQ(f->Name(), names[i]);
        EXPECT_EQ(f->Size, int32_t(i) + 1);
        EXPECT_EQ(f->Attr, uint8_t(i));
        EXPECT_EQ(f->CategoryByte, 0x21);
        EXPECT_EQ(f->Created + f->Modified + f->Accessed, 36);
        EXPECT_EQ(f->Description.View(), i == 2 ? "kept" : "");
    }
    EXPECT_EQ(i, names.size());

    // A record added on its own behind the block goes with the list (the leak check sees it).
    block.Records()[3].Next = TFileRec::New("added");
    ReleaseFileList(&folder);
    EXPECT_EQ(folder.Next, nullptr);
    EXPECT_FALSE(folder.FileBlock);
}

TEST(FileRecord, ABlockLeftHalfFilledFreesWhatItsRecordsHold)
{
    // A description lives on the heap: the leak check sees a record that was not destroyed.
    int filled = 0;
    // The fill callback throws on the third record, after two records got heap descriptions; the
    // exception must come out of BuildBlock with those two destroyed.
    EXPECT_THROW(BuildBlock(
                     4, 4, [](size_t) { return size_t(1); },
                     [&](TFileRec& rec, size_t i) {
                         if (i == 2) throw std::runtime_error("out of memory");
                         rec.Description.Assign("described");
                         ++filled;
                     }),
                 std::runtime_error);
    EXPECT_EQ(filled, 2);
}

TEST(KindsAndFlags, ItemIsAndSetItemBits)
{
    TDiskRec disk;
    disk.KindFlags = ikDisk;
    SetItemBits(&disk, ifCompressed, true);
    EXPECT_EQ(ItemKind(disk.KindFlags), ikDisk);
    EXPECT_TRUE(ItemIs(disk.KindFlags, ifCompressed));

    TFolderRec folder;
    folder.KindFlags = ikFile | 0x18;
    // A kind value replaces the old kind and keeps the flag bits 0x18; clearing ifDescribedFiles
    // then drops 0x08 and leaves 0x10.
    SetItemBits(&folder, ikFolder, true);
    EXPECT_EQ(folder.KindFlags, ikFolder | 0x18);
    SetItemBits(&folder, ifDescribedFiles, false);
    EXPECT_EQ(folder.KindFlags, ikFolder | 0x10);

    struct Case {
        uint8_t kindFlags, mask;
        bool expected;
    };
    // Each row gives a kind-and-flags byte, a mask and the answer ItemIs must give for them.
    for (const Case& c :
         {Case{ikDisk, 3, true}, Case{ikDisk | 0x08, 3, true}, Case{ikFolder | 0x08, 3, false},
          Case{ikCatalog, 3, false}, Case{ikFile | 0x08, 8, true}, Case{ikDisk, 8, false},
          Case{ikFolder | 0x10, 0x18, true}})
        EXPECT_EQ(ItemIs(c.kindFlags, c.mask), c.expected)
            << int(c.kindFlags) << " " << int(c.mask);
}

TEST(DiskSizes, DerivedFromClusters)
{
    TDiskRec d;
    d.BytesPerSector = 512;
    d.SectorsPerCluster = 4;
    d.TotalClusters = 1000;
    d.FreeClusters = 300;
    d.OtherClusters = 50;
    // A cluster is 512 bytes times 4 sectors, 2048 bytes, and sizes are in CurrencyScale units.
    // Capacity is 1000 clusters, free is 300, and used is 1000 - 300 - 50 = 650, with the 50 other
    // clusters kept out of used.
    const int64_t cluster = 2048 * CurrencyScale;
    EXPECT_EQ(DiskSize(&d, TDiskSizeKind::Capacity), 1000 * cluster);
    EXPECT_EQ(DiskSize(&d, TDiskSizeKind::Free), 300 * cluster);
    EXPECT_EQ(DiskSize(&d, TDiskSizeKind::Used), 650 * cluster);
    EXPECT_EQ(DiskSize(&d, TDiskSizeKind::Other), 50 * cluster);
    TDriveUse drive = DriveUse(&d);
    EXPECT_EQ(drive.Capacity, 1000 * cluster);
    EXPECT_EQ(drive.Used, 650 * cluster) << "a whole disk's chart leaves out what it cannot place";
    EXPECT_EQ(drive.Free, 300 * cluster);
    d.KindFlags = ikDisk | ifVirtualRoot;
    // With ifVirtualRoot the disk stands for a folder: its capacity is its 650 used clusters, and
    // it has no free space.
    EXPECT_EQ(DiskSize(&d, TDiskSizeKind::Capacity), 650 * cluster);
    EXPECT_EQ(DiskSize(&d, TDiskSizeKind::Free), 0);
    // The chart of a folder shows the drive around it.
    drive = DriveUse(&d);
    EXPECT_EQ(drive.Capacity, 1000 * cluster);
    // For the drive chart the 50 other clusters count as used again: 1000 - 300 = 700.
    EXPECT_EQ(drive.Used, 700 * cluster);
    EXPECT_EQ(drive.Free, 300 * cluster);
}

// The builder takes the tree, which comes from the workspace, so the three members must stay in
// this order.
class PathTest : public ::testing::Test
{
protected:
    TWorkspace treeWorkspace;
    TCatalogTree& tree = treeWorkspace.Tree();
    TCatalogBuilder b{tree};
};

TEST_F(PathTest, ItemPathOfFilesFoldersAndVirtualRoots)
{
    TTreeNode* cat = b.Catalog("C");
    TTreeNode* disk = b.Disk(cat, "D");
    TTreeNode* a = b.Folder(disk, "A");
    TTreeNode* bb = b.Folder(a, "B");
    TFileRec* rootFile = b.File(disk, "r.txt", 1);
    TFileRec* deepFile = b.File(bb, "f.txt", 1);

    // A file's path is its folder's path, so a file on the disk root gives a lone backslash. For a
    // folder, the second argument adds its own name; without it, the path stops at the parent.
    EXPECT_EQ(ItemPath(rootFile, false, false), "\\");
    EXPECT_EQ(ItemPath(deepFile, false, false), "\\A\\B");
    EXPECT_EQ(ItemPath(bb->Data, true, false), "\\A\\B");
    EXPECT_EQ(ItemPath(bb->Data, false, false), "\\A");
    EXPECT_EQ(ItemPath(a->Data, false, false), "\\");
    EXPECT_EQ(ItemPath(disk->Data, true, true), "\\");

    auto* d = static_cast<TDiskRec*>(disk->Data);
    d->KindFlags |= ifVirtualRoot;
    d->VirtualRootPath.Assign("\\DATA\\");
    // The third argument puts \DATA in front without doubling the backslash, and the disk alone
    // gives \DATA with no trailing one; without that argument the virtual root is ignored.
    EXPECT_EQ(ItemPath(a->Data, true, true), "\\DATA\\A");
    EXPECT_EQ(ItemPath(a->Data, true, false), "\\A");
    EXPECT_EQ(ItemPath(disk->Data, true, true), "\\DATA");
    EXPECT_EQ(ItemPath(rootFile, false, true), "\\DATA");

    EXPECT_EQ(OwningDisk(bb), disk);
    EXPECT_EQ(OwningCatalog(bb), cat);
    EXPECT_EQ(OwningCatalog(cat), cat);
    // A catalog owns itself but has no disk above it.
    EXPECT_EQ(OwningDisk(cat), nullptr);
}

TEST_F(PathTest, DirtyAndModifiedMarks)
{
    TTreeNode* cat = b.Catalog("C");
    TTreeNode* disk = b.Disk(cat, "D");
    TTreeNode* a = b.Folder(disk, "A");
    auto* d = static_cast<TDiskRec*>(disk->Data);
    auto* c = static_cast<TCatalogRec*>(cat->Data);
    d->Dirty = 0;
    int notified = 0;
    tree.Context().Events.ModifiedChanged = [&](TTreeNode* n) { notified += n == cat; };
    // Marking a folder walks up to its disk, sets Dirty and marks the catalog modified, which
    // fires the event.
    MarkDiskDirty(a, true);
    EXPECT_EQ(d->Dirty, 1);
    EXPECT_EQ(c->Modified, 1);
    c->Modified = 0;
    MarkDiskDirty(cat, true); // no disk above a catalog: nothing happens
    EXPECT_EQ(c->Modified, 0);
    MarkCatalogModified(cat, true);
    EXPECT_EQ(c->Modified, 1);
    EXPECT_EQ(notified, 2);
    // The handler captures a local by reference, so it is removed before the test returns.
    tree.Context().Events.ModifiedChanged = nullptr;
}

TEST_F(PathTest, UniqueDiskNames)
{
    TTreeNode* cat = b.Catalog("C");
    b.Disk(cat, "Disk");
    b.Disk(cat, "Disk (2)");
    TTreeNode* xab = b.Disk(cat, "XAb");
    struct Case {
        const char* wanted;
        const char* expected;
    };
    // Disk and Disk (2) exist, so either wanted name becomes Disk (3). Comparison is
    // case-sensitive ("disk" passes) and by whole name ("Ab" beside "XAb"). Free names such as
    // Disk (1) stay as given.
    for (const Case& c :
         {Case{"Disk (3)", "Disk (3)"}, Case{"Disk", "Disk (3)"}, Case{"Disk (2)", "Disk (3)"},
          Case{"Ab", "Ab"}, Case{"disk", "disk"}, Case{"Disk (1)", "Disk (1)"},
          Case{"Disk (x)", "Disk (x)"}, Case{"New (5) (7)", "New (5) (7)"}})
        EXPECT_EQ(UniqueDiskName(c.wanted, cat), c.expected) << c.wanted;
    EXPECT_EQ(UniqueDiskName("XAb", cat, xab), "XAb") << "a disk is not compared with itself";
}

TEST(SafeFileNameTest, ReplacesReservedCharacters)
{
    EXPECT_EQ(SafeFileName("a\\b/c:d*e?f\"g<h>i|j k.ctf"), "a_b_c_d_e_f_g_h_i_j k.ctf");
}

TEST_F(PathTest, ReleasingRecordsClearsResultLists)
{
    TResultList search(SearchSlot);
    TResultList user(UserListSlot);
    tree.Context().ResultLists.Search = &search;
    tree.Context().ResultLists.UserList = &user;

    TTreeNode* cat = b.Catalog("C");
    TTreeNode* disk = b.Disk(cat, "D");
    TTreeNode* a = b.Folder(disk, "A");
    TFileRec* f1 = b.File(a, "1", 1);
    TFileRec* f2 = b.File(disk, "2", 1);
    // More entries in front than a 16-bit position holds.
    std::vector<TFolderRec> fillers(33000);
    for (TFolderRec& filler : fillers)
        search.Add(&filler);
    const int n = int(fillers.size());
    search.Add(f1);
    search.Add(f2);
    search.Add(a->Data);
    search.Add(cat->Data);
    user.Add(cat->Data);
    user.Add(f1);
    // f1 sits at 33000 in the search list, beyond a 16-bit position, and at 1 in the user list.
    EXPECT_EQ(ListPosition(f1, SearchSlot), n);
    EXPECT_EQ(ListPosition(f1, UserListSlot), 1);

    int compactNotices = 0;
    search.OnCompactNeeded = [&] { ++compactNotices; };
    // Deleting folder A releases A and its file f1, emptying their entries at n + 2 and n in place
    // while f2 at n + 1 stays; one compaction notice covers both.
    tree.Delete(a);
    EXPECT_EQ(search.Item(n), nullptr);
    EXPECT_EQ(search.Item(n + 2), nullptr);
    EXPECT_EQ(search.Item(n + 1), f2);
    EXPECT_EQ(user.Item(1), nullptr);
    EXPECT_EQ(compactNotices, 1);
    // Compaction drops the two empty entries, so f2 moves down to n and the count becomes n + 2.
    search.Compact();
    EXPECT_EQ(search.Count(), n + 2);
    EXPECT_EQ(ListPosition(f2, SearchSlot), n);

    // A catalog leaves every list it is in, not only the user list.
    tree.Delete(cat);
    EXPECT_EQ(user.Item(0), nullptr);
    EXPECT_EQ(search.Item(n), nullptr);
    EXPECT_EQ(search.Item(n + 1), nullptr);
    // The lists are locals of this test, so the tree's pointers to them are cleared before they
    // are destroyed.
    tree.Context().ResultLists.Search = nullptr;
    tree.Context().ResultLists.UserList = nullptr;
}

TEST_F(PathTest, ARecordInAResultListIsNotMovedByPacking)
{
    TResultList search(SearchSlot);
    tree.Context().ResultLists.Search = &search;
    TTreeNode* disk = b.Disk(b.Catalog("C"), "D");
    TFileRec* found = b.File(disk, "found", 1);
    b.File(disk, "other", 1);
    search.Add(found);
    // While found is listed, packing refuses and leaves the list head on found; once it is
    // removed, packing moves the records into a block and the head changes address.
    EXPECT_FALSE(PackFileList(disk->Data));
    EXPECT_EQ(disk->Data->Next, found);
    search.Remove(found);
    EXPECT_TRUE(PackFileList(disk->Data));
    EXPECT_NE(disk->Data->Next, found);
    tree.Context().ResultLists.Search = nullptr;
}
