/*
 * Runs the CLI's scan command on a small tree built in SetUp and checks the result through the
 * stdout of ls, dump and scan itself, the exit codes and stderr. The tree holds a readme that gets
 * its description from DESCRIPT.ION, a DOCS folder and a zip fixture. The tests cover a first scan
 * followed by an --update, drive figures checked against statvfs, a damaged archive, names that
 * are not UTF-8, the place and name an updated disk keeps, arguments that are refused, and a
 * SIGINT partway through that must leave the catalog bytes as they were.
 */
#include "RunCli.h"
#include "TempDir.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

using namespace quorvex::testing;

namespace
{

class ScanCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // README.TXT holds 12 bytes. DESCRIPT.ION names it in lower case with a CRLF ending, and
        // docs.zip is copied from the fixtures. The catalog file is only named here; the first
        // scan creates it.
        tree = dir.Path("tree");
        QDir().mkpath(QString::fromStdString(tree + "/DOCS"));
        WriteFileBytes(tree + "/README.TXT", "Top readme.\n");
        WriteFileBytes(tree + "/DESCRIPT.ION", "readme.txt Read me first\r\n");
        WriteFileBytes(tree + "/DOCS/MANUAL.TXT", "manual");
        WriteFileBytes(tree + "/docs.zip",
                       ReadFileBytes(std::string(QUORVEX_FIXTURES) + "/scan/docs.zip"));
        catalog = dir.Path("cat.ctf");
    }
    TTempDir dir;
    std::string tree, catalog;
};

} // namespace

TEST_F(ScanCli, ScansAFolderIntoANewCatalogAndUpdatesIt)
{
    TCliResult r = RunCli({"scan", catalog, tree, "--name", "Docs"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // rfind at 0 checks a prefix. files=4 counts README.TXT, DESCRIPT.ION, MANUAL.TXT and
    // docs.zip, folders=1 is DOCS, and the zip gives 3 archive members.
    EXPECT_EQ(r.Out.rfind("disk\tDocs\tfiles=4\tfolders=1\tarchiveMembers=3\t", 0), 0u) << r.Out;
    r = RunCli({"ls", catalog, "Docs"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_NE(r.Out.find("archive\tdocs.zip\t"), std::string::npos) << r.Out;
    // The description is found even though DESCRIPT.ION spells the name in lower case and the
    // file's name is in upper case.
    EXPECT_NE(r.Out.find("file\tREADME.TXT\t12\tRead me first\n"), std::string::npos) << r.Out;
    r = RunCli({"dump", catalog});
    EXPECT_NE(r.Out.find("virtualRoot=\\"), std::string::npos)
        << "a folder is scanned as a virtual root";

    // An update with archives and descriptions turned off lists docs.zip as a plain file with 0
    // members. README.TXT still shows its description, taken from the disk being replaced.
    r = RunCli({"scan", catalog, tree, "--update", "Docs", "--no-archives", "--no-descriptions"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out.rfind("disk\tDocs\tfiles=4\tfolders=1\tarchiveMembers=0\t", 0), 0u) << r.Out;
    r = RunCli({"ls", catalog});
    EXPECT_EQ(r.Out, "disk\tDocs\n") << "the disk was replaced";
    r = RunCli({"ls", catalog, "Docs"});
    EXPECT_NE(r.Out.find("file\tdocs.zip\t"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("file\tREADME.TXT\t12\tRead me first\n"), std::string::npos)
        << "the updated disk's descriptions are kept: " << r.Out;
}

TEST_F(ScanCli, AFolderReportsTheFiguresOfTheDriveHoldingIt)
{
    const TCliResult r = RunCli({"scan", catalog, tree, "--name", "Docs"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Finds "\tkey=" and parses the digits after it, or gives -1 if the key is missing. For
    // example, with key "free" and "\tfree=123" the offset at+6 skips the tab, the four letters
    // and the "=" and lands on "1".
    auto figure = [&](const std::string& key) {
        const size_t at = r.Out.find("\t" + key + "=");
        return at == std::string::npos ? -1 : std::stoll(r.Out.substr(at + key.size() + 2));
    };
    const long long capacity = figure("capacity"), used = figure("used"), free = figure("free");
    EXPECT_GT(free, 0) << r.Out;
    EXPECT_GT(capacity, used) << r.Out;
    EXPECT_EQ(capacity, used + free) << r.Out;

    struct statvfs vfs {
    };
    ASSERT_EQ(::statvfs(tree.c_str(), &vfs), 0);
    // f_blocks is counted in f_frsize units, with f_bsize as the fallback when that is zero. The
    // tolerance is 1% of the drive's size.
    const double driveBytes =
        double(vfs.f_blocks) * double(vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize);
    EXPECT_NEAR(double(capacity), driveBytes, driveBytes / 100)
        << "the drive's size, not the folder's";
}

TEST_F(ScanCli, ADamagedArchiveKeepsWhatWasReadAndIsTold)
{
    WriteFileBytes(tree + "/old.zip",
                   ReadFileBytes(std::string(QUORVEX_FIXTURES) + "/scan/damaged.zip"));
    // A damaged archive does not fail the scan: exit code 0, one stderr line naming the archive
    // and how many members were kept, and the archive still listed.
    TCliResult r = RunCli({"scan", catalog, tree, "--name", "Docs"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_NE(
        r.Err.find("/old.zip: Error reading file or unexpected end of file, 2 members kept\n"),
        std::string::npos)
        << r.Err;
    r = RunCli({"ls", catalog, "Docs"});
    EXPECT_NE(r.Out.find("archive\told.zip\t"), std::string::npos) << r.Out;
}

TEST_F(ScanCli, NamesThatAreNotUtf8KeepTheirBytesThroughSaveReopenAndDump)
{
    const std::string tree2 = dir.Path("latin");
    const std::string folder = tree2 + "/r\xe9pertoire";
    ASSERT_EQ(::mkdir(tree2.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    WriteFileBytes(tree2 + "/caf\xe9.txt", "e acute");
    WriteFileBytes(tree2 + "/caf\xe8.txt", "e grave");
    // 120 + 127 + 4 = 251 bytes, just under the 255-byte name limit common on Linux file systems.
    const std::string longName = std::string(120, 'n') + std::string(127, '\xe9') + ".txt";
    ASSERT_EQ(longName.size(), 251u);
    WriteFileBytes(tree2 + "/" + longName, "long");
    // An archive is opened by the bytes of its path, and its members keep theirs.
    WriteFileBytes(folder + "/archive.tar",
                   ReadFileBytes(std::string(QUORVEX_FIXTURES) + "/names/latin1.tar"));

    TCliResult r = RunCli({"scan", catalog, tree2, "--name", "Latin"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    r = RunCli({"dump", catalog});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // dump shows paths from the scanned root with backslashes, lists the tar as a folder, and
    // lists its members below it, each keeping its own non-UTF-8 byte.
    for (const std::string& line : std::vector<std::string>{
             "file\t\\caf\xe9.txt\t", "file\t\\caf\xe8.txt\t", "file\t\\" + longName + "\t",
             "folder\t\\r\xe9pertoire\\archive.tar\t",
             "file\t\\r\xe9pertoire\\archive.tar\\caf\xe9.txt\t",
             "file\t\\r\xe9pertoire\\archive.tar\\caf\xe8.txt\t"})
        EXPECT_NE(r.Out.find(line), std::string::npos) << line << "\n" << r.Out;
}

TEST_F(ScanCli, AnUpdatedDiskKeepsItsPlace)
{
    ASSERT_EQ(RunCli({"scan", catalog, tree, "--name", "First"}).ExitCode, 0);
    ASSERT_EQ(RunCli({"scan", catalog, tree, "--name", "Second"}).ExitCode, 0);
    ASSERT_EQ(RunCli({"scan", catalog, tree, "--name", "Third"}).ExitCode, 0);
    TCliResult r = RunCli({"scan", catalog, tree, "--update", "Second"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    r = RunCli({"ls", catalog});
    // The updated middle disk keeps its place instead of moving to the end.
    EXPECT_EQ(r.Out, "disk\tFirst\ndisk\tSecond\ndisk\tThird\n");
}

TEST_F(ScanCli, AFolderWithoutANameIsNamedAfterItselfMadeUnique)
{
    ASSERT_EQ(RunCli({"scan", catalog, tree}).ExitCode, 0);
    // Without --name the disk takes the folder's name, and a second scan adds " (2)" to keep the
    // name unique.
    ASSERT_EQ(RunCli({"scan", catalog, tree}).ExitCode, 0);
    EXPECT_EQ(RunCli({"ls", catalog}).Out, "disk\ttree\ndisk\ttree (2)\n");
}

TEST_F(ScanCli, RefusesWhatItCannotScan)
{
    // A missing folder argument is a usage error (2). A folder that does not exist and --update of
    // an unknown disk are run errors (1).
    EXPECT_EQ(RunCli({"scan", catalog}).ExitCode, 2);
    EXPECT_EQ(RunCli({"scan", catalog, dir.Path("missing")}).ExitCode, 1);
    ASSERT_EQ(RunCli({"scan", catalog, tree}).ExitCode, 0);
    const TCliResult r = RunCli({"scan", catalog, tree, "--update", "Nothing"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Err.find("no disk named Nothing"), std::string::npos);
}

TEST_F(ScanCli, InterruptLeavesTheCatalogFileAsItWas)
{
    ASSERT_EQ(RunCli({"scan", catalog, tree, "--name", "First"}).ExitCode, 0);
    const std::string before = ReadFileBytes(catalog);
    // Enough to keep the scan busy well after it said it started.
    for (int d = 0; d < 400; ++d) {
        const std::string folder = tree + "/BULK/D" + std::to_string(d);
        QDir().mkpath(QString::fromStdString(folder));
        for (int f = 0; f < 50; ++f)
            WriteFileBytes(folder + "/F" + std::to_string(f) + ".TXT", "x");
    }
    QProcess process;
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(QUORVEX_CLI), {"scan", QString::fromStdString(catalog),
                                                QString::fromStdString(tree), "--update", "First"});
    ASSERT_TRUE(process.waitForStarted());
    QByteArray err;
    // Reads stderr in waits of up to 100 ms until the cancel hint shows or the process stops, so
    // the signal arrives while the scan is under way.
    while (!err.contains("Ctrl+C cancels") && process.state() == QProcess::Running) {
        process.waitForReadyRead(100);
        err += process.readAllStandardError();
    }
    ::kill(pid_t(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(60000));
    err += process.readAllStandardError();
    // Exit code 0 means the scan finished before the signal arrived; the test is skipped rather
    // than failed.
    if (process.exitCode() == 0) GTEST_SKIP() << "the scan was over before the interrupt arrived";
    EXPECT_EQ(process.exitCode(), 1) << err.constData();
    EXPECT_TRUE(err.contains("scan cancelled")) << err.constData();
    // A cancelled update must leave the catalog file byte for byte as it was before the update.
    EXPECT_EQ(ReadFileBytes(catalog), before);
}
