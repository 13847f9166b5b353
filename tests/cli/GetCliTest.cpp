// quorvex-cli get: files and folders of a scanned folder copied back, archive members unpacked.
#include "RunCli.h"
#include "StoredZip.h"
#include "TempDir.h"

#include "extract/UnRAR.h"

#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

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
    void TearDown() override
    {
        for (auto it = mounts.rbegin(); it != mounts.rend(); ++it)
            ::umount2(it->c_str(), MNT_DETACH);
    }

    // A new catalog of the tree as it is now.
    std::string Rescan(const std::string& name)
    {
        const std::string file = dir.Path(name);
        const TCliResult scan = RunCli({"scan", file, tree, "--name", "Stuff"});
        EXPECT_EQ(scan.ExitCode, 0) << scan.Err;
        return file;
    }

    // Mounts made in a mount namespace of this test process's own, which the program run
    // inherits; false where mounting is not permitted.
    bool Mount(const char* source, const std::string& point, const char* type, unsigned long flags,
               const char* data)
    {
        static const bool privateMounts =
            ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (!privateMounts) return false;
        fs::create_directories(point);
        if (::mount(source, point.c_str(), type, flags, data) != 0) return false;
        mounts.push_back(point);
        return true;
    }
    bool ReadOnly(const std::string& folder)
    {
        return Mount(folder.c_str(), folder, nullptr, MS_BIND, nullptr) &&
               ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                       nullptr) == 0;
    }

    TTempDir dir;
    std::string tree, dest, catalog;
    std::vector<std::string> mounts;
};

// The program run with the size of every file it writes limited, as `ulimit -f` does.
TCliResult RunCliWithFileLimit(const std::vector<std::string>& args, rlim_t bytes)
{
    QStringList list;
    for (const std::string& a : args)
        list << QString::fromStdString(a);
    QProcess process;
    process.setChildProcessModifier([bytes] {
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    process.start(QStringLiteral(QUORVEX_CLI), list);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

std::string Fixture(const std::string& relative)
{
    return std::string(QUORVEX_FIXTURES) + "/" + relative;
}

} // namespace

TEST_F(GetCli, CopiesFilesAndFoldersAndUnpacksMembers)
{
    TCliResult r = RunCli({"get", catalog, "Stuff\\README.TXT", "Stuff\\docs",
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
    r = RunCli({"get", catalog, "Stuff\\README.TXT", "Stuff\\pack.zip\\c.txt", dest});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "exists\t" + dest + "/README.TXT\nextracted\t" + dest + "/c.txt\n");
    EXPECT_EQ(ReadFileBytes(dest + "/README.TXT"), "mine");
    r = RunCli({"get", catalog, "Stuff\\README.TXT", dest, "--overwrite"});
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
    r = RunCli({"get", catalog, "Stuff\\docs\\manual.txt", "Stuff\\README.TXT", dest});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Out, "missing\t" + tree + "/docs/manual.txt\ncopied\t" + dest + "/README.TXT\n");

    // The medium itself is not there: named, and nothing is written.
    fs::remove_all(dest);
    fs::rename(tree, dir.Path("elsewhere"));
    r = RunCli({"get", catalog, "Stuff\\README.TXT", dest});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Err.find("the medium of disk \"Stuff\" (label \""), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("is not in a drive"), std::string::npos) << r.Err;
    EXPECT_TRUE(r.Out.empty());
    EXPECT_FALSE(fs::exists(dest));
}

TEST_F(GetCli, NamesDifferingOnlyInCaseAreNeverTakenForOneAnother)
{
    fs::create_directories(tree + "/cases");
    WriteFileBytes(tree + "/cases/README", "capitals");
    WriteFileBytes(tree + "/cases/Readme", "mixed");
    WriteFileBytes(tree + "/cases/notes", "catalogued");
    WriteFileBytes(tree + "/cases/gone", "renamed since");
    // Members of a ZIP made on DOS, and of one made by Info-ZIP here.
    WriteStoredZip(tree + "/cases/OLD.ZIP", {{"IN.TXT", "member"}});
    fs::copy_file(Fixture("extract/levels.zip"), tree + "/cases/levels.zip");
    const std::string cat = Rescan("cases.ctf");

    TCliResult r = RunCli({"get", cat, "Stuff\\cases\\README", "Stuff\\cases\\Readme", dest});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(ReadFileBytes(dest + "/README"), "capitals");
    EXPECT_EQ(ReadFileBytes(dest + "/Readme"), "mixed");
    r = RunCli(
        {"get", cat, "Stuff\\cases\\OLD.ZIP\\In.txt", "Stuff\\cases\\levels.zip\\DATA.BIN", dest});
    EXPECT_EQ(r.Out, "extracted\t" + dest + "/IN.TXT\nextracted\t" + dest + "/DATA.BIN\n") << r.Err;

    // Names changed on the medium since: one name left but for case is that file; two are
    // neither, and nothing is copied.
    fs::rename(tree + "/cases/gone", tree + "/cases/GONE");
    fs::rename(tree + "/cases/notes", tree + "/cases/NOTES");
    WriteFileBytes(tree + "/cases/Notes", "another file");
    fs::remove_all(dest);
    r = RunCli({"get", cat, "Stuff\\cases\\gone", "Stuff\\cases\\notes", dest});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Out, "ambiguous\t" + tree + "/cases/notes\ncopied\t" + dest + "/GONE\n");
    EXPECT_EQ(ReadFileBytes(dest + "/GONE"), "renamed since");
    EXPECT_EQ(std::distance(fs::directory_iterator(dest), fs::directory_iterator()), 1);
}

// Killed by the file size limit half way through, the copy and the extraction leave no
// short file under the name, so the next run writes the whole file instead of keeping it.
TEST_F(GetCli, AnInterruptedRunLeavesNoShortFileUnderTheName)
{
    const std::string big(256 << 10, 'q');
    WriteFileBytes(tree + "/big.bin", big);
    WriteStoredZip(tree + "/big.zip", {{"big.dat", big}});
    const std::string cat = Rescan("big.ctf");
    const struct {
        const char* Item;
        const char* Name;
        const char* Done;
    } cases[] = {
        {"Stuff\\big.bin", "big.bin", "copied"},
        {"Stuff\\big.zip\\big.dat", "big.dat", "extracted"},
    };
    for (const auto& c : cases) {
        const TCliResult cut = RunCliWithFileLimit({"get", cat, c.Item, dest}, 64 << 10);
        EXPECT_NE(cut.ExitCode, 0) << c.Item;
        EXPECT_FALSE(fs::exists(dest + "/" + c.Name)) << c.Item;
        const TCliResult r = RunCli({"get", cat, c.Item, dest});
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        EXPECT_EQ(r.Out, std::string(c.Done) + "\t" + dest + "/" + c.Name + "\n");
        EXPECT_EQ(ReadFileBytes(dest + "/" + c.Name), big) << c.Item;
    }
}

TEST_F(GetCli, EveryKindOfItemAnswersAlikeAndTheRunGoesOn)
{
    fs::copy_file(Fixture("arj/folders.arj"), tree + "/folders.arj");
    fs::copy_file(Fixture("lha/level2.lzh"), tree + "/level2.lzh");
    fs::copy_file(Fixture("rar/folders.rar"), tree + "/folders.rar");
    const std::string cat = Rescan("kinds.ctf");
    struct TItem {
        const char* Item;
        const char* Name;
    };
    std::vector<TItem> items = {
        {"Stuff\\README.TXT", "README.TXT"},
        {"Stuff\\pack.zip\\c.txt", "c.txt"},
        {"Stuff\\folders.arj\\readme.txt", "readme.txt"},
        {"Stuff\\level2.lzh\\docs\\a.txt", "a.txt"},
    };
    // RAR members keep their stored folders.
    if (quorvex::RarExtractionAvailable())
        items.push_back({"Stuff\\folders.rar\\docs\\numbers.txt", "docs/numbers.txt"});

    // A file there already is kept, and said so, whatever the kind.
    for (const auto& item : items) {
        fs::remove_all(dest);
        fs::create_directories(fs::path(dest + "/" + item.Name).parent_path());
        WriteFileBytes(dest + "/" + item.Name, "mine");
        const TCliResult r = RunCli({"get", cat, item.Item, dest});
        EXPECT_EQ(r.ExitCode, 0) << item.Item << "\n" << r.Err;
        EXPECT_EQ(r.Out, "exists\t" + dest + "/" + item.Name + "\n") << item.Item;
        EXPECT_EQ(ReadFileBytes(dest + "/" + item.Name), "mine") << item.Item;
    }

    // A destination that takes nothing: each item fails with a line of its own, and the run
    // goes on to the last.
    fs::remove_all(dest);
    fs::create_directories(dest);
    if (!ReadOnly(dest)) GTEST_SKIP() << "no right to mount a file system";
    std::vector<std::string> args = {"get", cat};
    for (const auto& item : items)
        args.push_back(item.Item);
    args.push_back(dest);
    const TCliResult r = RunCli(args);
    EXPECT_EQ(r.ExitCode, 1);
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = r.Out.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(r.Out.substr(start, end - start));
    ASSERT_EQ(lines.size(), items.size()) << r.Out << r.Err;
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind("failed\t", 0), 0u) << line;
    EXPECT_NE(r.Err.find("An error has occurred while trying to write extracted file."),
              std::string::npos)
        << r.Err;
    EXPECT_TRUE(fs::is_empty(dest));
}

// Two memory file systems of one size have neither label nor serial number: with the one
// catalogued gone, the other is not taken for it.
TEST_F(GetCli, MediaWithoutLabelOrSerialAreNotTakenForOneAnother)
{
    const std::string a = dir.Path("a"), b = dir.Path("b");
    if (!Mount("tmpfs", a, "tmpfs", 0, "size=4m") || !Mount("tmpfs", b, "tmpfs", 0, "size=4m"))
        GTEST_SKIP() << "no right to mount a file system";
    WriteFileBytes(a + "/same.txt", "on A");
    WriteFileBytes(b + "/same.txt", "on B");
    const std::string cat = dir.Path("memory.ctf");
    TCliResult r = RunCli({"scan", cat, a, "--name", "DiskA"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    ASSERT_EQ(::umount2(a.c_str(), MNT_DETACH), 0);
    mounts.erase(mounts.begin());
    r = RunCli({"get", cat, "DiskA\\same.txt", dest});
    ASSERT_EQ(r.ExitCode, 1) << r.Out;
    EXPECT_NE(r.Err.find("has neither label nor serial number"), std::string::npos) << r.Err;
    EXPECT_FALSE(fs::exists(dest + "/same.txt"));
}
