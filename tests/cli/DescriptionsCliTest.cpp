/*
 * Tests import-vesmodar and export-descriptions. The import reads a fixture database and writes a
 * catalog, which is checked through its summary line and an ls; a failed import must leave no
 * output file. The export tests scan a small tree, add descriptions with describe, then write them
 * back into the tree as Files.bbs, File_id.diz or Descript.ion, checking the exact bytes. They
 * also check that conflicting or zero limits are usage errors, that lines for names the catalog
 * does not hold are kept, and that a folder replaced by a symbolic link is skipped.
 */
#include "RunCli.h"
#include "TempDir.h"

#include <QDir>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace quorvex::testing;

namespace
{

TEST(DescriptionsCli, ImportsVesmodarDatabaseIntoCatalogFile)
{
    TTempDir dir;
    const std::string base = std::string(QUORVEX_FIXTURES) + "/vesmodar/sample";
    const std::string out = dir.Path("old.ctf");
    TCliResult r = RunCli({"import-vesmodar", base, out});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "catalog\tMy Old Catalog\tdisks=4\tfiles=7\tfolders=2\tarchiveMembers=3\n");
    r = RunCli({"ls", out, "First floppy\\Docs"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_NE(r.Out.find("A.txt"), std::string::npos) << r.Out;

    // The output file must not exist after a failed import, so no partial catalog is left behind.
    r = RunCli({"import-vesmodar", dir.Path("missing"), dir.Path("x.ctf")});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.Path("x.ctf"))));
}

TEST(DescriptionsCli, ExportsDescriptionsToTheMedium)
{
    TTempDir dir;
    const std::string tree = dir.Path("tree");
    QDir().mkpath(QString::fromStdString(tree + "/Docs"));
    WriteFileBytes(tree + "/readme.txt", "r");
    WriteFileBytes(tree + "/Docs/a.txt", "a");
    const std::string catalog = dir.Path("cat.ctf");
    TCliResult r = RunCli({"scan", catalog, tree, "--name", "T"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    ASSERT_EQ(RunCli({"describe", catalog, "T\\readme.txt", "Read me"}).ExitCode, 0);
    ASSERT_EQ(RunCli({"describe", catalog, "T\\Docs", "Documents\nsecond line"}).ExitCode, 0);

    r = RunCli({"export-descriptions", catalog, "T", "--bbs", "--max-lines", "1"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(ReadFileBytes(tree + "/Files.bbs"),
              "Docs         Documents\r\nreadme.txt   Read me\r\n");
    // Exporting a folder writes the file into that folder, and --diz here keeps both lines of the
    // description.
    r = RunCli({"export-descriptions", catalog, "T\\Docs", "--diz"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(ReadFileBytes(tree + "/Docs/File_id.diz"), "Documents\r\nsecond line\r\n");

    // --ion together with --bbs, and a --max-chars of 0, are usage errors (exit 2); an unknown
    // disk fails with exit 1.
    EXPECT_EQ(RunCli({"export-descriptions", catalog, "T", "--ion", "--bbs"}).ExitCode, 2);
    EXPECT_EQ(RunCli({"export-descriptions", catalog, "T", "--bbs", "--max-chars", "0"}).ExitCode,
              2);
    EXPECT_EQ(RunCli({"export-descriptions", catalog, "Nope", "--ion"}).ExitCode, 1);
}

// The lines a description file holds besides this program's entries stay, and a catalogued
// folder that is now a link out of the medium is neither read nor written: the export says so.
TEST(DescriptionsCli, ExportLeavesOtherLinesAndLinksAlone)
{
    TTempDir dir;
    const std::string tree = dir.Path("tree");
    const std::string outside = dir.Path("outside");
    QDir().mkpath(QString::fromStdString(tree + "/Docs"));
    QDir().mkpath(QString::fromStdString(outside));
    WriteFileBytes(tree + "/readme.txt", "r");
    WriteFileBytes(tree + "/Docs/a.txt", "a");
    const std::string catalog = dir.Path("cat.ctf");
    ASSERT_EQ(RunCli({"scan", catalog, tree, "--name", "T"}).ExitCode, 0);
    ASSERT_EQ(RunCli({"describe", catalog, "T\\readme.txt", "Read me"}).ExitCode, 0);
    ASSERT_EQ(RunCli({"describe", catalog, "T\\Docs", "Documents"}).ExitCode, 0);

    // The comment line and the line for a name the catalog does not hold, which contains a Latin-1
    // byte, must come back byte for byte; only readme.txt's text changes, and the Docs line is
    // added at the end.
    const std::string old = "; Files on this disk\r\n"
                            "caf\xe9.txt Acute\r\n"
                            "readme.txt Old text\r\n";
    WriteFileBytes(tree + "/Descript.ion", old);
    QDir(QString::fromStdString(tree + "/Docs")).removeRecursively();
    // Docs now points outside the tree; the export must write the top file, report Docs as
    // skipped, end with exit code 1 and put nothing into the outside folder.
    ASSERT_EQ(::symlink("../outside", (tree + "/Docs").c_str()), 0);
    const TCliResult r =
        RunCli({"export-descriptions", catalog, "T", "--ion", "--subfolders", "--replace"});
    EXPECT_EQ(r.ExitCode, 1) << r.Err;
    EXPECT_EQ(r.Out, "written\t" + tree + "/Descript.ion\nskipped\t" + tree +
                         "/Docs\ta symbolic link, not followed\n");
    EXPECT_EQ(ReadFileBytes(tree + "/Descript.ion"), "; Files on this disk\r\n"
                                                     "caf\xe9.txt Acute\r\n"
                                                     "readme.txt Read me\r\n"
                                                     "Docs Documents\r\n");
    EXPECT_TRUE(QDir(QString::fromStdString(outside)).isEmpty());
}

} // namespace
