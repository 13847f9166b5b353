/*
 * Tests for "report", and for "search" with "--report", check the files they write. ReportCli
 * writes the sample catalog, and the tests check the layout of a comma-separated text report, the
 * HTML catalog report and a search report grouped by source. They also check that wrong arguments
 * exit with 2, and that failures exit with 1 and leave the target file empty. The full-disk test
 * scans its own tree, mounts a small tmpfs and checks that a report which does not fit fails. The
 * earlier file under that name stays as it was, and no other file is left.
 */
#include "RunCli.h"
#include "SampleCatalog.h"
#include "SmallTmpfs.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

class ReportCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TWorkspace treeWorkspace;
        WriteFileBytes(dir.Path("sample.ctf"),
                       EncodeToMemory(BuildSampleCatalog(treeWorkspace.Tree())));
        file = dir.Path("sample.ctf");
    }
    // Splits on CR LF only, so any text after the last CR LF is dropped. For example, "a\r\nb"
    // gives just {"a"}.
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }
    TTempDir dir;
    std::string file;
};

} // namespace

TEST_F(ReportCli, FolderListAsCommaSeparatedText)
{
    const std::string out = dir.Path("a.txt");
    const TCliResult r = RunCli(
        {"report", file, "Disk\\A", "--text", out, "--columns", "1,3", "--delimiter", "comma"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const std::vector<std::string> lines = Lines(ReadFileBytes(out));
    // Indices up to 13 are read below, so at least 14 lines must exist.
    ASSERT_GE(lines.size(), 14u);
    // The title stands once, in the frame at the top.
    EXPECT_EQ(lines[3], std::string(29, ' ') + "Contents of folder \"A\"" + std::string(29, ' '));
    EXPECT_EQ(lines[5], std::string(80, '='));
    EXPECT_EQ(lines[7], "Filename,Size");
    EXPECT_EQ(lines[8], "--------,-------,"); // "73.2 kB" is the widest size
    // The main window's order: folders, then files, by name.
    EXPECT_EQ(lines[9], "B,7 B");
    // Only the name is checked for PACK.ZIP, and its size is left open.
    EXPECT_EQ(lines[10].substr(0, 9), "PACK.ZIP,");
    EXPECT_EQ(lines[11], "one.dat,1000 B");
    // The line between the last row and the total, index 12, is not checked.
    EXPECT_EQ(lines[13].substr(0, 9), "Total of ");
    EXPECT_EQ(lines.back(), std::string(80, '='));
}

TEST_F(ReportCli, CatalogAsHtmlAndTheDefaultTitles)
{
    const std::string out = dir.Path("c.html");
    const TCliResult r = RunCli({"report", file, "--html", out});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const std::string page = ReadFileBytes(out);
    EXPECT_NE(page.find("<h1>Catalog &quot;Sample&quot;</h1>"), std::string::npos);
    EXPECT_NE(page.find("<th>Disk Name</th>"), std::string::npos);
    EXPECT_NE(page.find("<td>Virtual</td>"), std::string::npos);
    EXPECT_NE(page.find("Total of 3 disks"), std::string::npos);
}

TEST_F(ReportCli, SearchResultsBySourceWithHeadings)
{
    const std::string out = dir.Path("s.txt");
    // With "--report", the results go to the file and nothing is printed.
    const TCliResult r = RunCli({"search", file, "--name", "*.txt", "--mode", "mask", "--report",
                                 out, "--by-source", "--columns", "1,8", "--delimiter", "tab"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "");
    const std::string text = ReadFileBytes(out);
    const std::vector<std::string> lines = Lines(text);
    // The by-source layout includes a full line of 80 asterisks.
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(80, '*')), lines.end());
    EXPECT_NE(text.find("Search Results"), std::string::npos);
    EXPECT_NE(text.find("File, Folder or Disk\tLocation\r\n"), std::string::npos);
    EXPECT_NE(text.find("README.TXT\t"), std::string::npos);
    EXPECT_NE(text.find("Total of 3 files"), std::string::npos);
}

TEST_F(ReportCli, ErrorsAreReportedAndNoFileIsLeft)
{
    // Argument errors exit with 2 and errors found while running exit with 1. Each case's message
    // must appear in stderr.
    struct Case {
        std::vector<std::string> Args;
        int Exit;
        const char* Message;
    } cases[] = {
        {{"report", file}, 2, "usage"},
        {{"report", file, "--text", dir.Path("x.txt"), "--delimiter", "semicolon"},
         2,
         "--delimiter"},
        {{"report", file, "--text", dir.Path("x.txt"), "--columns", "0,2"}, 2, "--columns"},
        {{"report", file, "Nowhere", "--text", dir.Path("x.txt")}, 1, "Nowhere"},
        {{"report", file, "--text", dir.Path("x.txt"), "--columns", "9"}, 2, "columns 1 to 7"},
        {{"report", file, "Disk\\README.TXT", "--text", dir.Path("x.txt")}, 1, "README.TXT"},
        {{"report", file, "Disk", "--text", dir.Path("no/such/dir/x.txt")},
         1,
         "could not be written"},
    };
    for (const Case& c : cases) {
        const TCliResult r = RunCli(c.Args);
        EXPECT_EQ(r.ExitCode, c.Exit) << c.Message << r.Err;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
    }
    // All cases share x.txt, and it must read back empty afterwards: no failed run leaves content
    // under that name.
    EXPECT_EQ(ReadFileBytes(dir.Path("x.txt")), "");
}

// A report that does not fit on the disk is an error, and the report written earlier under
// that name stays as it was, whatever the format.
TEST(ReportCliFullDisk, ReportThatDoesNotFitFailsAndKeepsTheOldReport)
{
    // A report small enough to be held back until the file is closed, and a large one.
    TTempDir dir;
    const std::string tree = dir.Path("tree");
    // The 120-file and 400-file folders give the small and large reports. Long file names make
    // each row take more room.
    for (const int files : {120, 400}) {
        const std::string folder = tree + "/f" + std::to_string(files);
        std::filesystem::create_directories(folder);
        for (int i = 0; i < files; ++i)
            WriteFileBytes(folder + "/a-rather-long-file-name-" + std::to_string(i) + ".txt", "x");
    }
    const std::string catalog = dir.Path("cat.ctf");
    TCliResult r = RunCli({"scan", catalog, tree, "--name", "Stuff"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;

    const std::string mnt = dir.Path("mnt");
    std::filesystem::create_directories(mnt);
    // There are six runs, one per folder and format, and each gets a fresh 256 KiB tmpfs.
    for (const char* folder : {"Stuff\\f120", "Stuff\\f400"})
        for (const char* format : {"--text", "--html", "--pdf"}) {
            SCOPED_TRACE(std::string(folder) + " " + format);
            TSmallTmpfs disk;
            if (!disk.Mount(mnt, 256 * 1024)) GTEST_SKIP() << "cannot mount a tmpfs here";
            const std::string out = mnt + "/report";
            WriteFileBytes(out, "the old report");
            // The old report is written first. Filler then leaves only 4096 bytes free, which is
            // too little for either report.
            disk.FillLeaving("filler", 4096);

            r = RunCli({"report", catalog, folder, format, out});
            EXPECT_EQ(r.ExitCode, 1) << r.Err;
            EXPECT_NE(r.Err.find("No space left on device"), std::string::npos) << r.Err;
            // The earlier content survives and the mount holds only filler and report: no partial
            // or temporary file remains.
            EXPECT_EQ(ReadFileBytes(out), "the old report");
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(mnt))
                names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, (std::vector<std::string>{"filler", "report"}))
                << "nothing left behind";
        }
}
