#include "RunCli.h"
#include "TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sstream>

using namespace quorvex::testing;

namespace
{

class CompareCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tree = dir.Path("tree");
        QDir().mkpath(QString::fromStdString(tree + "/DOCS"));
        WriteFileBytes(tree + "/README.TXT", "Top readme.\n");
        WriteFileBytes(tree + "/DESCRIPT.ION", "readme.txt Read me first\r\n");
        WriteFileBytes(tree + "/DOCS/MANUAL.TXT", "manual");
        WriteFileBytes(tree + "/docs.zip",
                       ReadFileBytes(std::string(QUORVEX_FIXTURES) + "/scan/docs.zip"));
        catalog = dir.Path("cat.ctf");
        const TCliResult r = RunCli({"scan", catalog, tree, "--name", "Docs"});
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
    }
    // Each line's kind, path and the sizes (catalogued, found); the dates are left out.
    static std::vector<std::string> Lines(const std::string& out)
    {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> f;
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, '\t');)
                f.push_back(field);
            f.resize(6);
            EXPECT_EQ(f[3].empty(), f[2].empty()) << line; // a size comes with its date
            EXPECT_EQ(f[5].empty(), f[4].empty()) << line;
            lines.push_back(f[0] + ' ' + f[1] + ' ' + f[2] + ' ' + f[4]);
        }
        return lines;
    }
    TTempDir dir;
    std::string tree, catalog;
};

TEST_F(CompareCli, ComparesADiskAndAFolderWithTheFolderStandingForTheMedium)
{
    WriteFileBytes(tree + "/new.txt", "new");
    WriteFileBytes(tree + "/DOCS/MANUAL.TXT", "manual text");
    std::remove((tree + "/DESCRIPT.ION").c_str());

    TCliResult r = RunCli({"compare", catalog, "Docs", tree});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(Lines(r.Out), (std::vector<std::string>{
                                "new \\new.txt  3",
                                "same \\docs.zip 394 394",
                                "same \\README.TXT 12 12",
                                "changed \\DOCS\\MANUAL.TXT 6 11",
                                "deleted \\DESCRIPT.ION 26 ",
                            }))
        << r.Out;

    r = RunCli({"compare", catalog, "Docs\\DOCS", tree + "/DOCS"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(Lines(r.Out), (std::vector<std::string>{"changed \\DOCS\\MANUAL.TXT 6 11"}));

    EXPECT_EQ(RunCli({"compare", catalog, "Nothing", tree}).ExitCode, 1);
    EXPECT_EQ(RunCli({"compare", catalog, "Docs", dir.Path("missing")}).ExitCode, 1);
    EXPECT_EQ(RunCli({"compare", catalog, "Docs"}).ExitCode, 2);
}

TEST_F(CompareCli, ChecksTheFilesOfAFolderAgainstTheCatalogs)
{
    const std::string other = dir.Path("other");
    QDir().mkpath(QString::fromStdString(other + "/sub"));
    WriteFileBytes(other + "/readme.txt", "Top readme.\n");
    WriteFileBytes(other + "/sub/manual.txt", "another manual");
    WriteFileBytes(other + "/unknown.bin", "?");
    // Copies made long after the catalogued files.
    const timespec later[2] = {{time(nullptr) + 3600, 0}, {time(nullptr) + 3600, 0}};
    for (const char* f : {"/readme.txt", "/sub/manual.txt"})
        ASSERT_EQ(utimensat(AT_FDCWD, (other + f).c_str(), later, 0), 0);

    TCliResult r = RunCli({"check", other, catalog});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(Lines(r.Out), (std::vector<std::string>{
                                "new \\unknown.bin  1",
                                "changed Docs\\DOCS\\MANUAL.TXT 6 14",
                                "changed Docs\\README.TXT 12 12",
                            }))
        << r.Out;
    r = RunCli({"check", other, catalog, "--size", "--no-subfolders"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(Lines(r.Out), (std::vector<std::string>{
                                "new \\unknown.bin  1",
                                "found Docs\\README.TXT 12 12",
                            }))
        << r.Out;
    EXPECT_EQ(RunCli({"check", dir.Path("missing"), catalog}).ExitCode, 1);
    EXPECT_EQ(RunCli({"check", other}).ExitCode, 2);
}

} // namespace
