/*
 * Exercises the catalog commands of the command-line tool on a sample catalog written fresh into a
 * temporary directory for each test. It covers creating, dumping, listing, rewriting and upgrading
 * a catalog, and how damaged files and files that are not regular files are refused. Most checks
 * search the tab-separated output for fragments rather than comparing it whole.
 */
#include "RunCli.h"
#include "SampleCatalog.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

class CatalogCli : public ::testing::Test
{
protected:
    // The sample is built in a scratch workspace that lives only for `SetUp`; only its encoded
    // bytes remain, in `sample.ctf`.
    void SetUp() override
    {
        TWorkspace treeWorkspace;
        TCatalogTree& tree = treeWorkspace.Tree();
        WriteFileBytes(dir.Path("sample.ctf"), EncodeToMemory(BuildSampleCatalog(tree)));
    }
    TTempDir dir;
};

} // namespace

TEST_F(CatalogCli, NewWritesAnEmptyCatalog)
{
    ASSERT_EQ(RunCli({"new", dir.Path("n.ctf"), "--name", "Catalog1"}).ExitCode, 0);
    // 26 bytes is the exact size of an empty catalog named "Catalog1".
    EXPECT_EQ(ReadFileBytes(dir.Path("n.ctf")).size(), 26u);
    const TCliResult dump = RunCli({"dump", dir.Path("n.ctf")});
    EXPECT_EQ(
        dump.Out,
        "catalog\tCatalog1\tformat=1\tmodified=0\tdisks=0\tcategories=\tflags=||\tdescription=\n");
}

TEST_F(CatalogCli, DumpListsEveryItem)
{
    const TCliResult r = RunCli({"dump", dir.Path("sample.ctf")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_NE(r.Out.find("catalog\tSample\tformat=1"), std::string::npos);
    EXPECT_NE(
        r.Out.find("categories=1:Games|4:Music\tflags=Backed up||Broken\tdescription=All my disks"),
        std::string::npos);
    EXPECT_NE(r.Out.find("\nfolder\t\\A\\B\\C\tdepth=3"), std::string::npos);
    EXPECT_NE(r.Out.find("\nfile\t\\A\\PACK.ZIP\\docs\\manual.txt\tkind=0x11"), std::string::npos);
    EXPECT_NE(r.Out.find("description=Read me first"), std::string::npos);
    EXPECT_NE(r.Out.find("virtualRoot=\\DATA\\"), std::string::npos);
}

TEST_F(CatalogCli, InfoAndLs)
{
    TCliResult info = RunCli({"info", dir.Path("sample.ctf")});
    ASSERT_EQ(info.ExitCode, 0) << info.Err;
    EXPECT_NE(info.Out.find("category\t4\tMusic"), std::string::npos);
    EXPECT_NE(info.Out.find("disk\tVirtual\t"), std::string::npos);
    EXPECT_NE(info.Out.find("serial=CAFE-0001"), std::string::npos);

    TCliResult ls = RunCli({"ls", dir.Path("sample.ctf"), "Disk\\A"});
    ASSERT_EQ(ls.ExitCode, 0) << ls.Err;
    // Lists only the direct children of `Disk\A`, each with kind, name, a size and a description.
    // A leading or trailing backslash is also accepted, as the archive path below shows.
    EXPECT_EQ(ls.Out,
              "folder\tB\t7\t\narchive\tPACK.ZIP\t75000\tArchive comment\nfile\tone.dat\t1000\t\n");
    // Only a disk, folder or archive is listed: a file, a missing name or the catalog is not.
    for (const char* path : {"Disk\\Nope", "Disk\\A\\one.dat", "", "Nope"})
        EXPECT_EQ(RunCli({"ls", dir.Path("sample.ctf"), path}).ExitCode, 1) << path;
    TCliResult archive = RunCli({"ls", dir.Path("sample.ctf"), "\\Disk\\A\\PACK.ZIP\\"});
    EXPECT_EQ(archive.ExitCode, 0) << archive.Err;
}

TEST_F(CatalogCli, SaveAsAndRewriteReproduceTheFile)
{
    const std::string original = ReadFileBytes(dir.Path("sample.ctf"));
    ASSERT_EQ(RunCli({"save-as", dir.Path("sample.ctf"), dir.Path("copy.ctf")}).ExitCode, 0);
    EXPECT_EQ(ReadFileBytes(dir.Path("copy.ctf")), original);
    ASSERT_EQ(RunCli({"rewrite", dir.Path("sample.ctf"), dir.Path("rewritten.ctf")}).ExitCode, 0);
    EXPECT_EQ(ReadFileBytes(dir.Path("rewritten.ctf")), original);

    std::string old = original;
    // Changes four bytes at offset 8 to "1.00". `save-as` must still write the original bytes, so
    // the output does not copy those bytes from its input.
    old.replace(8, 4, "1.00");
    WriteFileBytes(dir.Path("old.ctf"), old);
    ASSERT_EQ(RunCli({"save-as", dir.Path("old.ctf"), dir.Path("upgraded.ctf")}).ExitCode, 0);
    EXPECT_EQ(ReadFileBytes(dir.Path("upgraded.ctf")), original);
}

TEST_F(CatalogCli, DamagedFilesFailCleanly)
{
    // A short file with the wrong leading text must fail with exit 1 and the catalog message, not
    // crash.
    WriteFileBytes(dir.Path("bad.ctf"), "Catalox 1.01");
    TCliResult r = RunCli({"dump", dir.Path("bad.ctf")});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Err.find("This is not a valid catalog file!"), std::string::npos);
    EXPECT_EQ(RunCli({"info", dir.Path("missing.ctf")}).ExitCode, 1);
    EXPECT_EQ(RunCli({"frobnicate"}).ExitCode, 2);
}

TEST_F(CatalogCli, RootFilesOfACompressedVolumeAreNotArchiveMembersAfterReopening)
{
    TWorkspace scratch;
    TCatalogBuilder b(scratch.Tree());
    TTreeNode* cat = b.Catalog("Packed");
    TTreeNode* disk = b.Disk(cat, "Squash");
    b.File(disk, "hello.txt", 6);
    b.File(b.Folder(disk, "PACK.ZIP", ifArchive), "inside.txt", 9);
    // The volume's compressed bit shares its value with an archive's.
    SetItemBits(disk->Data, ifCompressed, true);
    WriteFileBytes(dir.Path("packed.ctf"), EncodeToMemory(cat));

    const TCliResult r = RunCli({"dump", dir.Path("packed.ctf")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // `hello.txt` sits on the compressed disk yet must keep kind 0x01 after reopening, while the
    // archive member keeps the 0x11 that archive members get in the sample too.
    EXPECT_NE(r.Out.find("\nfile\t\\hello.txt\tkind=0x01"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\nfile\t\\PACK.ZIP\\inside.txt\tkind=0x11"), std::string::npos) << r.Out;
}

TEST_F(CatalogCli, WhatIsNotARegularFileIsRefusedWithoutReadingIt)
{
    // A FIFO without a writer would block its reader for ever; /dev/zero never ends.
    const std::string fifo = dir.Path("pipe.ctf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sample = dir.Path("sample.ctf");
    const std::string out = dir.Path("report.txt");
    const struct {
        std::vector<std::string> Args;
        const char* Message;
    } cases[] = {
        {{"dump", fifo}, "This is not a regular file."},
        {{"info", fifo}, "This is not a regular file."},
        {{"scan", fifo, dir.Path(".")}, "This is not a regular file."},
        {{"report", sample, "--layout", fifo, "--text", out}, "It is not a regular file."},
        {{"report", sample, "--layout", "/dev/zero", "--text", out}, "It is not a regular file."},
        {{"save-as", sample, fifo}, "Can not create this file for writing."},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& a : c.Args)
            line += a + ' ';
        SCOPED_TRACE(line);
        // Exit code 1 and the expected message show each command stopped at the type check instead
        // of blocking or reading without end.
        const TCliResult r = RunCli(c.Args);
        EXPECT_EQ(r.ExitCode, 1) << r.Err;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    }
    struct stat st {
    };
    // The FIFO must still exist as a FIFO afterwards, so `save-as` did not replace it with a file.
    EXPECT_TRUE(::stat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}
