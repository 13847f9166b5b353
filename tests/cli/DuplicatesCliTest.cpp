/*
 * Builds a catalog "Shelf" in memory, with two disks and a zip folder holding a file, writes it to
 * shelf.ctf and runs duplicates on it. Each output line gives group number, catalog, disk, folder,
 * name, size and date, and the expected lines show the groups in the order they were found. A
 * missing catalog ends with exit code 1 and an unknown option with 2.
 */
#include "CatalogBuilder.h"
#include "RunCli.h"
#include "SampleCatalog.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

TEST(DuplicatesCli, PrintsGroupsInFoundOrderAndRefusesNoCriteria)
{
    TTempDir dir;
    {
        TWorkspace workspace;
        TCatalogBuilder b(workspace.Tree());
        TTreeNode* cat = b.Catalog("Shelf");
        TTreeNode* monday = b.Disk(cat, "Monday");
        TTreeNode* tuesday = b.Disk(cat, "Tuesday");
        b.File(monday, "notes.txt", 40);
        b.File(tuesday, "NOTES.TXT", 40);
        b.File(tuesday, "notes.bak", 40);
        b.File(b.Folder(tuesday, "PACK.ZIP", ifArchive), "notes.txt", 40);
        WriteFileBytes(dir.Path("shelf.ctf"), EncodeToMemory(cat));
    }
    const std::string file = dir.Path("shelf.ctf");
    // This run groups the three files named notes.txt, whatever their case and including the one
    // inside PACK.ZIP, and leaves out notes.bak.
    TCliResult r = RunCli({"duplicates", file, "--files"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "1\tShelf\tMonday\t\\\tnotes.txt\t40\t2025-01-11 12:01:16\n"
                     "1\tShelf\tTuesday\t\\\tNOTES.TXT\t40\t2025-01-11 12:01:16\n"
                     "1\tShelf\tTuesday\t\\PACK.ZIP\tnotes.txt\t40\t2025-01-11 12:01:16\n");

    // With --size and the mask, notes.bak joins the group at 40 bytes, and --no-archives drops the
    // member inside PACK.ZIP.
    r = RunCli({"duplicates", file, "--files", "--no-archives", "--size", "--mask", "notes.*"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "1\tShelf\tMonday\t\\\tnotes.txt\t40\t2025-01-11 12:01:16\n"
                     "1\tShelf\tTuesday\t\\\tNOTES.TXT\t40\t2025-01-11 12:01:16\n"
                     "1\tShelf\tTuesday\t\\\tnotes.bak\t40\t2025-01-11 12:01:16\n");

    EXPECT_EQ(RunCli({"duplicates", dir.Path("missing.ctf")}).ExitCode, 1);
    EXPECT_EQ(RunCli({"duplicates", file, "--bogus"}).ExitCode, 2);
}

} // namespace
