// disk rename, delete, copy and move as a script runs them: what ends up in the files.
#include "DumpLines.h"
#include "RunCli.h"
#include "SampleCatalog.h"

#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <regex>

#include <sys/mount.h>
#include <unistd.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// src holds the sample catalog; dst holds a catalog "Target" whose own disk is also called "Disk",
// so a disk copied or moved in under that name clashes and is saved as "Disk (2)".
class DiskCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TWorkspace scratch;
        WriteFileBytes(src, EncodeToMemory(BuildSampleCatalog(scratch.Tree())));
        TCatalogBuilder b(scratch.Tree());
        TTreeNode* cat = b.Catalog("Target");
        b.File(b.Disk(cat, "Disk", 0x77), "old.txt", 1, "was here before");
        WriteFileBytes(dst, EncodeToMemory(cat));
    }
    // Runs dump on a file and returns its standard output, which DiskLines then picks apart by
    // disk.
    std::string Dump(const std::string& file)
    {
        const TCliResult r = RunCli({"dump", file});
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        return r.Out;
    }

    // dir is declared before src and dst because their initialisers call dir.Path.
    TTempDir dir;
    std::string src = dir.Path("source.ctf");
    std::string dst = dir.Path("target.ctf");
};

} // namespace

TEST_F(DiskCli, MoveAndCopyWriteTheWholeDisk)
{
    // Both files are restored at the start of each round, so copy and move start from the same
    // bytes.
    const std::string sourceBytes = ReadFileBytes(src);
    const std::string targetBytes = ReadFileBytes(dst);
    const std::string sourceDump = Dump(src);
    const std::vector<std::string> original = DiskLines(sourceDump, "Disk");
    // More than eight lines makes sure the disk has real content, so the comparison of its lines
    // means something.
    ASSERT_GT(original.size(), 8u);
    for (const char* action : {"copy", "move"}) {
        SCOPED_TRACE(action);
        WriteFileBytes(src, sourceBytes);
        WriteFileBytes(dst, targetBytes);
        const TCliResult r = RunCli({"disk", action, src, "Disk", dst});
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        EXPECT_EQ(r.Out, "disk\tDisk (2)\n");
        const std::string target = Dump(dst);
        EXPECT_EQ(DiskLines(target, "Disk (2)"), original);
        // The target's own "Disk" still gives 2 lines, so it was neither merged with nor replaced
        // by the incoming disk.
        EXPECT_EQ(DiskLines(target, "Disk").size(), 2u);
        const std::string source = Dump(src);
        // A copy leaves the source file byte for byte as it was; a move removes only Disk, and the
        // Virtual and Blank disks keep their lines.
        if (std::string(action) == "copy") {
            EXPECT_EQ(ReadFileBytes(src), sourceBytes);
        } else {
            EXPECT_TRUE(DiskLines(source, "Disk").empty());
            EXPECT_EQ(DiskLines(source, "Virtual"), DiskLines(sourceDump, "Virtual"));
            EXPECT_EQ(DiskLines(source, "Blank"), DiskLines(sourceDump, "Blank"));
        }
    }
}

TEST_F(DiskCli, UnreadableSourceChangesNeitherFile)
{
    // The disk's root file list is overwritten; the headers and the folder index still open.
    std::smatch m;
    const std::string dump = Dump(src);
    // Takes recordOffset, filesOffset and filesLength from the dump; the root file list starts at
    // recordOffset + filesOffset, so with 1000, 64 and 120 the bytes 1064 to 1183 become 0xFF.
    ASSERT_TRUE(std::regex_search(
        dump, m,
        std::regex("disk\tDisk\t[^\n]*recordOffset=([0-9]+)[^\n]*filesOffset=([0-9]+)"
                   "\tfilesLength=([0-9]+)")));
    std::string bytes = ReadFileBytes(src);
    bytes.replace(std::stoul(m[1]) + std::stoul(m[2]), std::stoul(m[3]),
                  std::string(std::stoul(m[3]), '\xFF'));
    WriteFileBytes(src, bytes);
    const std::string targetBytes = ReadFileBytes(dst);
    for (const char* action : {"copy", "move"}) {
        SCOPED_TRACE(action);
        const TCliResult r = RunCli({"disk", action, src, "Disk", dst});
        EXPECT_EQ(r.ExitCode, 1);
        EXPECT_NE(r.Err.find("could not be"), std::string::npos) << r.Err;
        EXPECT_NE(r.Err.find("Both catalogs are left as they were."), std::string::npos) << r.Err;
        // After the failed copy or move both files must still match their earlier bytes exactly.
        EXPECT_EQ(ReadFileBytes(src), bytes);
        EXPECT_EQ(ReadFileBytes(dst), targetBytes);
    }
}

TEST_F(DiskCli, RenameAndDeleteAreSaved)
{
    // "Virtual" is already taken, so the renamed disk becomes "Virtual (2)"; after Blank is
    // deleted, ls shows the two disks left.
    TCliResult r = RunCli({"disk", "rename", src, "Disk", "Virtual"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "disk\tVirtual (2)\n");
    r = RunCli({"disk", "delete", src, "Blank"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    r = RunCli({"ls", src});
    EXPECT_EQ(r.Out, "disk\tVirtual (2)\ndisk\tVirtual\n");
}

TEST_F(DiskCli, ExitCodes)
{
    const std::string untouched = ReadFileBytes(src);
    // Usage errors (no sub-command, an unknown sub-command, a missing or empty new name, moving
    // into the same file) end with 2; a missing disk or a missing catalog file ends with 1. Each
    // must print to stderr and leave src unchanged.
    const struct {
        std::vector<std::string> Args;
        int Exit;
    } cases[] = {
        {{"disk"}, 2},
        {{"disk", "frob", src, "Disk"}, 2},
        {{"disk", "rename", src, "Disk"}, 2},
        {{"disk", "rename", src, "Disk", ""}, 2},
        {{"disk", "move", src, "Disk", src}, 2},
        {{"disk", "delete", src, "Nope"}, 1},
        {{"disk", "copy", src, "Nope", dst}, 1},
        {{"disk", "copy", dir.Path("missing.ctf"), "Disk", dst}, 1},
        {{"disk", "move", src, "Disk", dir.Path("missing.ctf")}, 1},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.Args)
            line += a + ' ';
        SCOPED_TRACE(line);
        const TCliResult r = RunCli(c.Args);
        EXPECT_EQ(r.ExitCode, c.Exit) << r.Err;
        EXPECT_FALSE(r.Err.empty());
        EXPECT_EQ(ReadFileBytes(src), untouched);
    }
}

TEST_F(DiskCli, MoveBetweenTwoNamesOfOneFileKeepsTheDisk)
{
    const std::string bytes = ReadFileBytes(src);
    const std::string alias = dir.Path("alias.ctf");
    // Both a hard link and a bind mount give the same file a second path, so the move must
    // recognise the same catalog by something other than its path and refuse with exit code 2.
    for (const bool bindMount : {false, true}) {
        SCOPED_TRACE(bindMount ? "bind mount" : "hard link");
        ::unlink(alias.c_str());
        if (bindMount) {
            // A bind mount needs an existing file to mount onto, so an empty one is created first.
            WriteFileBytes(alias, "");
            if (::mount(src.c_str(), alias.c_str(), nullptr, MS_BIND, nullptr) != 0)
                GTEST_SKIP() << "bind mounts are not permitted here";
        } else {
            ASSERT_EQ(::link(src.c_str(), alias.c_str()), 0);
        }
        const TCliResult r = RunCli({"disk", "move", src, "Disk", alias});
        // The mount is undone right after the run, before any expectation, so a failed check does
        // not leave it in place.
        if (bindMount) ::umount2(alias.c_str(), MNT_DETACH);
        EXPECT_EQ(r.ExitCode, 2) << r.Err;
        EXPECT_NE(r.Err.find("are the same catalog"), std::string::npos) << r.Err;
        EXPECT_EQ(ReadFileBytes(src), bytes);
    }
}
