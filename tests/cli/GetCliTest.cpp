// quorvex-cli get: files and folders of a scanned folder copied back, archive members unpacked.
#include "RunCli.h"
#include "StoredZip.h"
#include "TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>

using namespace quorvex::testing;
namespace fs = std::filesystem;

namespace
{

class GetCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tree = dir.Path("tree");
        dest = dir.Path("dest");
        fs::create_directories(tree + "/docs/deep");
        WriteFileBytes(tree + "/README.TXT", "top");
        WriteFileBytes(tree + "/docs/manual.txt", "manual");
        WriteFileBytes(tree + "/docs/deep/notes.txt", "notes");
        WriteStoredZip(tree + "/pack.zip", {{"inner/b.txt", "bee"}, {"c.txt", "sea"}});
        catalog = dir.Path("cat.ctf");
        const TCliResult scan = RunCli({"scan", catalog, tree, "--name", "Stuff"});
        ASSERT_EQ(scan.ExitCode, 0) << scan.Err;
    }
    TTempDir dir;
    std::string tree, dest, catalog;
};

} // namespace

TEST_F(GetCli, CopiesFilesAndFoldersAndUnpacksMembers)
{
    TCliResult r = RunCli({"get", catalog, "Stuff\\Readme.txt", "Stuff\\docs",
                           "Stuff\\pack.zip\\inner\\b.txt", dest, "--folders"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "copied\t" + dest + "/docs/manual.txt\n" + "copied\t" + dest +
                         "/docs/deep/notes.txt\n" + "copied\t" + dest + "/README.TXT\n" +
                         "extracted\t" + dest + "/inner/b.txt\n");
    EXPECT_EQ(ReadFileBytes(dest + "/README.TXT"), "top");
    EXPECT_EQ(ReadFileBytes(dest + "/docs/deep/notes.txt"), "notes");
    EXPECT_EQ(ReadFileBytes(dest + "/inner/b.txt"), "bee");
    EXPECT_EQ(fs::last_write_time(dest + "/README.TXT"), fs::last_write_time(tree + "/README.TXT"));

    // What is there already is kept unless --overwrite says otherwise.
    WriteFileBytes(dest + "/README.TXT", "mine");
    r = RunCli({"get", catalog, "Stuff\\Readme.txt", "Stuff\\pack.zip\\c.txt", dest});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "exists\t" + dest + "/README.TXT\nextracted\t" + dest + "/c.txt\n");
    EXPECT_EQ(ReadFileBytes(dest + "/README.TXT"), "mine");
    r = RunCli({"get", catalog, "Stuff\\Readme.txt", dest, "--overwrite"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(ReadFileBytes(dest + "/README.TXT"), "top");
}

TEST_F(GetCli, MissingItemsAndMissingMedia)
{
    TCliResult r = RunCli({"get", catalog, "Stuff\\nothing.txt", dest});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Err.find("Stuff\\nothing.txt: no such file or folder in the catalog"),
              std::string::npos)
        << r.Err;
    EXPECT_EQ(RunCli({"get", catalog, dest}).ExitCode, 2);

    // Gone from the medium since the scan: reported, the rest copied, the exit status says so.
    fs::remove(tree + "/docs/manual.txt");
    r = RunCli({"get", catalog, "Stuff\\docs\\manual.txt", "Stuff\\Readme.txt", dest});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Out, "missing\t" + tree + "/docs/manual.txt\ncopied\t" + dest + "/README.TXT\n");

    // The medium itself is not there: named, and nothing is written.
    fs::remove_all(dest);
    fs::rename(tree, dir.Path("elsewhere"));
    r = RunCli({"get", catalog, "Stuff\\Readme.txt", dest});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Err.find("the medium of disk \"Stuff\" (label \""), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("is not in a drive"), std::string::npos) << r.Err;
    EXPECT_TRUE(r.Out.empty());
    EXPECT_FALSE(fs::exists(dest));
}
