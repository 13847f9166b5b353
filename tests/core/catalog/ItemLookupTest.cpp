// Items named by path in a catalog opened from its file, whose folders were never read.

#include "CatalogBuilder.h"
#include "TempDir.h"

#include "catalog/CatalogReader.h"
#include "catalog/CatalogWriter.h"
#include "catalog/WriteTarget.h"
#include "catalog/ItemLookup.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

TEST(ItemLookup, DisksFoldersFilesAndMembersOfAnUnreadCatalog)
{
    TTempDir dir;
    const std::string file = dir.Path("cat.ctf");
    {
        TWorkspace scratch;
        TCatalogBuilder b(scratch.Tree());
        TTreeNode* cat = b.Catalog("Cat");
        TTreeNode* disk = b.Disk(cat, "Disk One");
        TTreeNode* deep = b.Folder(b.Folder(disk, "Top"), "Deep");
        b.File(deep, "deep.txt", 7);
        // A file and a folder both named Same sit in one folder, to pin which of the two a path
        // finds.
        b.File(deep, "Same", 1); // a file named as a folder beside it
        b.Folder(deep, "Same");
        // The archive member's own name holds a backslash, so its path continues past PACK.ZIP.
        b.File(b.Folder(deep, "PACK.ZIP", ifArchive), "docs\\manual.txt", 5000);
        b.File(disk, "root.txt", 3);
        TMemoryWriter out;
        WriteCatalog(cat, out);
        WriteFileBytes(file, out.Data());
    }
    TWorkspace workspace;
    TTreeNode* cat = ReadCatalogFile(workspace.Tree(), file);
    TTreeNode* disk = cat->Child(0);

    // An empty path gives the catalog itself, and a trailing backslash after a disk name is
    // accepted.
    EXPECT_EQ(FindItemByPath(cat, "").Node, cat);
    EXPECT_EQ(FindItemByPath(cat, "Disk One").Node, disk);
    EXPECT_EQ(FindItemByPath(cat, "Disk One\\").Node, disk);
    // A file is reported as its containing node plus the file record; here the disk root holds it.
    const TItemAt root = FindItemByPath(cat, "Disk One\\root.txt");
    ASSERT_TRUE(root.File);
    EXPECT_EQ(root.Node, disk);
    EXPECT_EQ(root.File->Name(), "root.txt");

    const TItemAt deepFile = FindItemByPath(cat, "Disk One\\Top\\Deep\\deep.txt");
    ASSERT_TRUE(deepFile.File);
    EXPECT_EQ(deepFile.Node->Text, "Deep");
    const TItemAt same = FindItemByPath(cat, "Disk One\\Top\\Deep\\Same");
    EXPECT_FALSE(same.File) << "the folder comes first";
    EXPECT_EQ(same.Node->Text, "Same");
    const TItemAt member = FindItemByPath(cat, "Disk One\\Top\\Deep\\PACK.ZIP\\docs\\manual.txt");
    ASSERT_TRUE(member.File);
    EXPECT_EQ(member.Node->Text, "PACK.ZIP");

    // Lookup is case-sensitive and refuses an empty segment from a doubled backslash. A file is
    // found only in its own folder.
    for (const char* missing : {"Disk Two", "Disk One\\Nope", "Disk One\\Top\\deep.txt",
                                "Disk One\\Top\\Deep\\DEEP.TXT", "Disk One\\\\Top"})
        EXPECT_FALSE(FindItemByPath(cat, missing).Found()) << missing;
}

} // namespace
