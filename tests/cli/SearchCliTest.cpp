/*
 * Runs the CLI's search command against the sample catalog from BuildSampleCatalog, which SetUp
 * writes to a file. Each hit is printed as one tab-separated line: catalog, disk, folder path,
 * name, size and date. A table of option sets is checked by comparing the name field of each line,
 * in order, with the names expected. Bad criteria must give exit code 2, and a missing catalog
 * file exit code 1.
 */
#include "RunCli.h"
#include "SampleCatalog.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

class SearchCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TWorkspace treeWorkspace;
        TCatalogTree& tree = treeWorkspace.Tree();
        WriteFileBytes(dir.Path("sample.ctf"), EncodeToMemory(BuildSampleCatalog(tree)));
        file = dir.Path("sample.ctf");
    }
    TTempDir dir;
    std::string file;
};

} // namespace

TEST_F(SearchCli, PrintsOneHitPerLine)
{
    // The mask matches README.TXT regardless of case and also reaches the member of PACK.ZIP,
    // whose name field keeps its inner folder, docs\manual.txt.
    const TCliResult r = RunCli({"search", file, "--name", "*.txt", "--mode", "mask"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "Sample\tDisk\t\\\tREADME.TXT\t120\t2025-01-11 12:03:48\n"
                     "Sample\tDisk\t\\A\\B\tdeep.txt\t7\t2025-01-11 12:00:14\n"
                     "Sample\tDisk\t\\A\\PACK.ZIP\tdocs\\manual.txt\t5000\t2025-01-11 12:00:00\n");
}

TEST_F(SearchCli, OptionsNarrowTheSearch)
{
    // Each case adds options after the catalog path and lists the expected names in output order.
    // For example, "readme" with --case finds nothing, --limit 2 keeps the first two hits, and
    // --no-archives drops archive members.
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> names;
    } cases[] = {
        {{"--name", "a", "--folders"}, {"A"}},
        {{"--name", "a", "--disks"}, {"Virtual", "Blank"}},
        {{"--name", "a", "--files", "--no-archives"},
         {"README.TXT", "AUTOEXEC.BAT", "one.dat", "PACK.ZIP"}},
        {{"--name", "txt,bat", "--mode", "ext", "--size-max", "100"}, {"AUTOEXEC.BAT", "deep.txt"}},
        {{"--name", "README.TXT", "--mode", "exact", "--case"}, {"README.TXT"}},
        {{"--name", "readme", "--case"}, {}},
        {{"--desc", "INSTALL"}, {"setup.exe"}},
        {{"--size-min", "5000", "--files"}, {"PACK.ZIP", "docs\\manual.txt", "setup.exe"}},
        {{"--name", "e", "--files", "--limit", "2"}, {"README.TXT", "AUTOEXEC.BAT"}},
        {{"--date-from", "2025-01-11", "--date-to", "2025-01-11", "--name", "t", "--files"},
         {"README.TXT", "AUTOEXEC.BAT", "one.dat", "deep.txt", "docs\\manual.txt", "setup.exe"}},
        {{"--date-to", "2020-01-01", "--files"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"search", file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const TCliResult r = RunCli(args);
        ASSERT_EQ(r.ExitCode, 0) << c.args[0] << ": " << r.Err;
        std::vector<std::string> names;
        size_t pos = 0;
        while (pos < r.Out.size()) {
            const size_t end = r.Out.find('\n', pos);
            std::vector<std::string> fields;
            size_t f = pos;
            // Collects the fields that end in a tab before the line end. The last field, the date,
            // is never pushed, but field 3, the name, is. at(3) throws on a line with fewer than
            // four tabs, which fails the test.
            for (size_t tab; (tab = r.Out.find('\t', f)) < end; f = tab + 1)
                fields.push_back(r.Out.substr(f, tab - f));
            names.push_back(fields.at(3));
            pos = end + 1;
        }
        EXPECT_EQ(names, c.names) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        // A search with no hits still exits with 0 but prints the sorry message on stderr.
        if (c.names.empty()) {
            EXPECT_NE(r.Err.find("Sorry, no items were found to match your criteria."),
                      std::string::npos);
        }
    }
}

TEST_F(SearchCli, RefusesInvalidCriteria)
{
    // An invalid mask, no criteria at all, --limit 0 and a date not written as year-month-day are
    // all refused as usage errors (2). A missing catalog file is a run error (1).
    TCliResult r = RunCli({"search", file, "--name", ",/", "--mode", "mask"});
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_NE(r.Err.find("The DOS File Mask is not valid."), std::string::npos);
    EXPECT_EQ(RunCli({"search", file}).ExitCode, 2) << "no criteria";
    EXPECT_EQ(RunCli({"search", file, "--limit", "0", "--name", "a"}).ExitCode, 2);
    EXPECT_EQ(RunCli({"search", file, "--date-from", "1.2.2020"}).ExitCode, 2);
    EXPECT_EQ(RunCli({"search", dir.Path("missing.ctf"), "--name", "a"}).ExitCode, 1);
}
