/*
 * Tests the compare and check commands against a real folder tree. SetUp builds a small tree
 * holding a readme, a DESCRIPT.ION, a DOCS folder and a copy of a zip fixture, and scans it into
 * cat.ctf as disk "Docs". Each test then changes that tree or builds another one and reads the
 * tab-separated output. Lines reduces each output line to kind, path and the two sizes, and Kinds
 * counts lines by kind. MakeDeepTree and TMounts build trees deeper than one path can name and
 * bind mounts inside the medium, to check that deep trees are walked whole and that mounts are not
 * entered.
 */
#include "RunCli.h"
#include "TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sstream>
#include <unistd.h>

using namespace quorvex::testing;

namespace
{

class CompareCli : public ::testing::Test
{
protected:
    // The scan is asserted in SetUp, so if it fails the test body does not run.
    void SetUp() override
    {
        tree = dir.Path("tree");
        QDir().mkpath(QString::fromStdString(tree + "/DOCS"));
        // "Top readme.\n" is 12 bytes; this is the 12 that appears as the catalogued size of
        // README.TXT.
        WriteFileBytes(tree + "/README.TXT", "Top readme.\n");
        // This line is 10 + 1 + 13 + 2 = 26 bytes, the catalogued size reported once the test
        // deletes the file.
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
    // How many lines of each kind.
    static std::map<std::string, int> Kinds(const std::string& out)
    {
        std::map<std::string, int> kinds;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            ++kinds[line.substr(0, line.find('\t'))];
        return kinds;
    }
    TTempDir dir;
    std::string tree, catalog;
};

// Folders each opened inside the one before, so the tree can go deeper than any path the
// system takes whole.
void MakeDeepTree(const std::string& top, int levels, size_t nameLength)
{
    ASSERT_EQ(::mkdir(top.c_str(), 0755), 0);
    int fd = ::open(top.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    auto write = [](int folder, const std::string& name, const std::string& bytes) {
        const int f = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(f, 0) << name;
        ASSERT_EQ(::write(f, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        ::close(f);
    };
    for (int level = 1; level <= levels; ++level) {
        const std::string name = std::to_string(level) + std::string(nameLength, 'd');
        ASSERT_EQ(::mkdirat(fd, name.c_str(), 0755), 0);
        // The parent's descriptor is closed as soon as the child is opened, so descriptors do not
        // pile up over forty levels.
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        ASSERT_GE(next, 0);
        fd = next;
        write(fd, "level" + std::to_string(level) + ".txt", std::string(size_t(level), 'x'));
    }
    write(fd, "FILE_ID.DIZ", "The deepest folder\r\n");
    write(fd, "docs.zip", ReadFileBytes(std::string(QUORVEX_FIXTURES) + "/scan/docs.zip"));
    ::close(fd);
}

// Mounts made by a test, undone at its end.
struct TMounts {
    std::vector<std::string> At;
    bool Bind(const std::string& from, const std::string& to)
    {
        if (::mount(from.c_str(), to.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
        At.push_back(to);
        return true;
    }
    ~TMounts()
    {
        for (const std::string& at : At)
            ::umount2(at.c_str(), MNT_DETACH);
    }
};

TEST_F(CompareCli, ComparesADiskAndAFolderWithTheFolderStandingForTheMedium)
{
    // New file of 3 bytes, MANUAL.TXT grown from 6 to 11 bytes and DESCRIPT.ION removed give one
    // line each of kind new, changed and deleted; a new line has no catalogued size and a deleted
    // line has no found size.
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

    // Comparing one catalogued folder with the matching real folder gives only that folder's
    // lines, and their paths still start at the disk's root.
    r = RunCli({"compare", catalog, "Docs\\DOCS", tree + "/DOCS"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(Lines(r.Out), (std::vector<std::string>{"changed \\DOCS\\MANUAL.TXT 6 11"}));

    // An unknown disk or a missing folder is a failure with exit code 1; a missing argument is a
    // usage error with exit code 2.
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

TEST_F(CompareCli, TreesDeeperThanTheLongestPathAreScannedComparedAndCheckedWhole)
{
    const std::string deep = dir.Path("deep");
    // Each level adds a name of 151 or 152 characters plus a separator, so forty levels come to
    // about 6,000 bytes.
    MakeDeepTree(deep, 40, 150); // paths of some 6,000 bytes
    const std::string deepCatalog = dir.Path("deep.ctf");
    TCliResult r = RunCli({"scan", deepCatalog, deep, "--name", "Deep"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // 42 files are the forty levelN.txt files plus FILE_ID.DIZ and docs.zip; 40 folders are the
    // forty levels.
    EXPECT_EQ(r.Out.rfind("disk\tDeep\tfiles=42\tfolders=40\tarchiveMembers=3\t", 0), 0u) << r.Out;
    r = RunCli({"dump", deepCatalog});
    EXPECT_NE(r.Out.find("The deepest folder"), std::string::npos)
        << "the deepest folder's FILE_ID.DIZ is read";

    r = RunCli({"compare", deepCatalog, "Deep", deep});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Every file must compare the same, and nothing may be reported as not readable along the way.
    EXPECT_EQ(Kinds(r.Out), (std::map<std::string, int>{{"same", 42}})) << r.Out;
    EXPECT_EQ(r.Err.find("not readable"), std::string::npos) << r.Err;

    r = RunCli({"check", deep, deepCatalog});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(Kinds(r.Out), (std::map<std::string, int>{{"found", 42}})) << r.Out;
    EXPECT_EQ(r.Err.find("not readable"), std::string::npos) << r.Err;
}

TEST_F(CompareCli, BindMountsInsideTheMediumAreNotEntered)
{
    // The same file system mounted a second time inside the tree: the same device number.
    const std::string elsewhere = dir.Path("elsewhere");
    QDir().mkpath(QString::fromStdString(elsewhere));
    WriteFileBytes(elsewhere + "/bound.txt", "seen through the mount");
    QDir().mkpath(QString::fromStdString(tree + "/BOUND"));
    QDir().mkpath(QString::fromStdString(tree + "/LOOP"));
    // BOUND and LOOP are scanned while still empty, before anything is mounted on them, so the
    // catalog holds them as empty folders.
    TCliResult r = RunCli({"scan", catalog, tree, "--update", "Docs"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    TMounts mounts;
    // BOUND shows another folder of the same file system and LOOP shows the tree inside itself;
    // both mounts have the same device number as the tree.
    if (!mounts.Bind(elsewhere, tree + "/BOUND") || !mounts.Bind(tree, tree + "/LOOP"))
        GTEST_SKIP() << "no right to mount";

    r = RunCli({"compare", catalog, "Docs", tree});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out.find("ound.txt"), std::string::npos) << r.Out;
    // Any file seen again through LOOP would show up as "new", so no "new" may appear.
    EXPECT_EQ(r.Out.find("new"), std::string::npos)
        << "the tree seen again below itself: " << r.Out;

    r = RunCli({"check", tree, catalog});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out.find("ound.txt"), std::string::npos) << r.Out;
    EXPECT_EQ(Kinds(r.Out)["new"], 0) << r.Out;

    // A rescan with the mounts in place keeps BOUND and LOOP as folders but records nothing inside
    // them.
    r = RunCli({"scan", catalog, tree, "--update", "Docs"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    r = RunCli({"ls", catalog, "Docs\\BOUND"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "") << "recorded, not entered";
    r = RunCli({"ls", catalog, "Docs\\LOOP"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "") << r.Out;
}

} // namespace
