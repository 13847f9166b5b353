// save-as as a user meets it: names that cannot be created, and saves killed half-way.
#include "RunCli.h"
#include "RunCliBytes.h"
#include "SampleCatalog.h"

#include "catalog/SaveTempFile.h"
#include "workspace/Workspace.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

class SaveCli : public ::testing::Test
{
protected:
    // Builds big.ctf from one disk of 2000 files so that its encoded size passes the file size
    // limit used in TemporaryFileOfAKilledSaveIsRemovedByTheNextSave. The workspace lives only
    // during SetUp, and later runs read the catalog from disk.
    void SetUp() override
    {
        TWorkspace treeWorkspace;
        TCatalogTree& tree = treeWorkspace.Tree();
        TCatalogBuilder b(tree);
        TTreeNode* cat = b.Catalog("Big");
        TTreeNode* disk = b.Disk(cat, "Disk");
        for (int i = 0; i < 2000; ++i)
            b.File(disk, "file" + std::to_string(i) + ".dat", i);
        WriteFileBytes(dir.Path("big.ctf"), EncodeToMemory(cat));
        // The out folder must exist, so the failures in NameThatCannotBeCreatedFailsOnce come from
        // the names given and not from a missing folder.
        QDir().mkpath(QString::fromStdString(dir.Path("out")));
    }
    // Returns the save temporary files in a folder, matched by the ctf*.tmp pattern. QDir::Hidden
    // adds names that start with a dot, so those are counted too.
    QStringList TempsIn(const std::string& folder)
    {
        return QDir(QString::fromStdString(folder))
            .entryList({"ctf*.tmp"}, QDir::Files | QDir::Hidden);
    }
    TTempDir dir;
};

} // namespace

// Three targets that cannot be opened for writing: a file in a folder that does not exist, an
// existing folder, and the same folder with a trailing slash. Each must exit with 1 and print the
// message exactly once.
TEST_F(SaveCli, NameThatCannotBeCreatedFailsOnce)
{
    const std::string message =
        "File create error: Can not create this file for writing.\n"
        "Please enter a valid file name and path, on write-enabled device.\n";
    for (const std::string& out :
         {dir.Path("missing/x.ctf"), dir.Path("out"), dir.Path("out") + "/"}) {
        const TCliResult r = RunCli({"save-as", dir.Path("big.ctf"), out});
        EXPECT_EQ(r.ExitCode, 1) << out;
        EXPECT_EQ(r.Err, message) << out;
    }
    // A save that fails must leave no temporary file in the target folder.
    EXPECT_TRUE(TempsIn(dir.Path("out")).isEmpty());
}

TEST_F(SaveCli, TemporaryFileOfAKilledSaveIsRemovedByTheNextSave)
{
    // A file size limit kills the program in the middle of writing its temporary file.
    QProcess killed;
    // The sh wrapper sets the file size limit for itself and then execs the CLI in its place, with
    // $0 standing for QUORVEX_CLI and "$@" for the remaining arguments, so the limit applies to
    // the CLI. A process that writes past the limit gets SIGXFSZ, which ends it, and QProcess
    // reports that as a crash exit.
    killed.start("sh", {"-c", "ulimit -f 8; exec \"$0\" \"$@\"", QUORVEX_CLI, "rewrite",
                        QString::fromStdString(dir.Path("big.ctf")),
                        QString::fromStdString(dir.Path("out/big.ctf"))});
    ASSERT_TRUE(killed.waitForFinished(60000));
    EXPECT_EQ(killed.exitStatus(), QProcess::CrashExit);
    const QStringList left = TempsIn(dir.Path("out"));
    // Exactly one temporary file is left and the target was never created, so nothing partial was
    // renamed into place.
    ASSERT_EQ(left.size(), 1) << "the killed save left its temporary file";
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.Path("out/big.ctf"))));

    // Soon after, it might still be a save at work; a while later it is stale.
    const std::string leftPath = dir.Path("out/" + left[0].toStdString());
    // Backdates the leftover file to twice StaleSeconds ago, so the next save must treat it as
    // stale and remove it rather than leave it for a save that may still be running.
    const time_t old = std::time(nullptr) - 2 * TSaveTempFile::StaleSeconds;
    const utimbuf times{old, old};
    ASSERT_EQ(::utime(leftPath.c_str(), &times), 0);
    const TCliResult r = RunCli({"save-as", dir.Path("big.ctf"), dir.Path("out/big.ctf")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_TRUE(TempsIn(dir.Path("out")).isEmpty());
    // The next save-as to the same target succeeds, removes the stale file and writes an exact
    // byte copy of big.ctf.
    EXPECT_EQ(ReadFileBytes(dir.Path("out/big.ctf")), ReadFileBytes(dir.Path("big.ctf")));
}

TEST_F(SaveCli, NewCatalogGetsTheUsualMode)
{
    // The mask is set in this process around the run and restored straight after. With it the
    // expected mode is 0666 with the 002 bit cleared, which gives 0664. Masking st_mode with 07777
    // drops the file-type bits.
    const mode_t oldMask = ::umask(002);
    const TCliResult r = RunCli({"new", dir.Path("n.ctf")});
    ::umask(oldMask);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    struct stat st {
    };
    ASSERT_EQ(::stat(dir.Path("n.ctf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
}

TEST_F(SaveCli, NewNeverWritesThroughAPlantedLinkNorOverAnExistingCatalog)
{
    const std::string victim = dir.Path("victim");
    WriteFileBytes(victim, "precious");
    const std::string catalog = dir.Path("n.ctf");
    // Plants a symlink named n.ctf.tmp that points at victim. new must not write through it.
    ASSERT_EQ(::symlink(victim.c_str(), (catalog + ".tmp").c_str()), 0);
    TCliResult r = RunCli({"new", catalog});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(ReadFileBytes(victim), "precious");
    // Keeps the bytes of a fresh empty catalog for comparison with the --force result further
    // down.
    const std::string empty = ReadFileBytes(catalog);
    r = RunCli({"info", catalog});
    // The catalog's name comes from the file name without .ctf, and a new catalog lists no disk.
    EXPECT_EQ(r.Out.rfind("name\tn\n", 0), 0u) << r.Out;
    EXPECT_EQ(r.Out.find("disk\t"), std::string::npos) << r.Out;

    // An existing name, a link among them, is refused; --force replaces a catalog the way a
    // save does, the old one kept as the backup.
    const std::string full = ReadFileBytes(dir.Path("big.ctf"));
    WriteFileBytes(catalog, full);
    const std::string link = dir.Path("link.ctf");
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    // An existing catalog and a symlink to a file that is not a catalog are both refused with exit
    // code 1.
    for (const std::string& existing : {catalog, link}) {
        r = RunCli({"new", existing});
        EXPECT_EQ(r.ExitCode, 1) << existing;
        EXPECT_NE(r.Err.find("already exists"), std::string::npos) << r.Err;
    }
    EXPECT_EQ(ReadFileBytes(catalog), full);
    EXPECT_EQ(ReadFileBytes(victim), "precious");
    // With --force the catalog becomes an empty one, and its old bytes go to n.BAK, which is the
    // target name with .BAK in place of .ctf.
    r = RunCli({"new", catalog, "--force"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(ReadFileBytes(catalog), empty);
    EXPECT_EQ(ReadFileBytes(dir.Path("n.BAK")), full);
    EXPECT_TRUE(TempsIn(dir.Path(".")).isEmpty());
}

TEST_F(SaveCli, NamesThatAreNotUtf8AreTheNamesWritten)
{
    // "café" in Latin-1: a name that is no UTF-8.
    const std::string folder = dir.Path("caf") + "\xe9";
    const std::string scanned = dir.Path("c") + "\xe9.ctf";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    // The temporary folder's own clean-up cannot reach names that are not UTF-8.
    struct TRemover {
        std::string Folder, File;
        ~TRemover()
        {
            if (DIR* d = ::opendir(Folder.c_str())) {
                while (const dirent* e = ::readdir(d))
                    if (e->d_name[0] != '.') ::unlink((Folder + "/" + e->d_name).c_str());
                ::closedir(d);
            }
            ::rmdir(Folder.c_str());
            ::unlink(File.c_str());
        }
    } remover{folder, scanned};
    // A temporary name built from TSaveTempFile's Prefix and Suffix, backdated like the leftover
    // file of a killed save.
    const std::string stale =
        folder + "/" + TSaveTempFile::Prefix + "AbCdEf" + TSaveTempFile::Suffix;
    WriteFileBytes(stale, "left by a killed save");
    const time_t old = std::time(nullptr) - 2 * TSaveTempFile::StaleSeconds;
    const utimbuf times{old, old};
    ASSERT_EQ(::utime(stale.c_str(), &times), 0);

    const std::string saved = folder + "/out\xe9.ctf";
    TCliResult r = RunCliBytes({"save-as", dir.Path("big.ctf"), saved});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(ReadFileBytes(saved), ReadFileBytes(dir.Path("big.ctf")));
    // save-as into a folder whose name is not UTF-8 must still find and delete the stale temporary
    // file there.
    EXPECT_NE(::access(stale.c_str(), F_OK), 0) << "the stale temporary file was kept";

    const std::string made = folder + "/n\xe9.ctf";
    ASSERT_EQ(RunCliBytes({"new", made}).ExitCode, 0);
    const std::string first = ReadFileBytes(made);
    r = RunCliBytes({"new", made, "--force"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // The backup keeps the non-UTF-8 byte in its name, and info reports the catalog name with that
    // same byte.
    EXPECT_EQ(ReadFileBytes(folder + "/n\xe9.BAK"), first);
    r = RunCliBytes({"info", made});
    EXPECT_EQ(r.Out.rfind("name\tn\xe9\n", 0), 0u) << r.Out;

    // A scan writes the catalog it was given, and the next scan adds to the same file.
    const std::string tree = dir.Path("tree");
    ASSERT_EQ(::mkdir(tree.c_str(), 0755), 0);
    WriteFileBytes(tree + "/a.txt", "a");
    // The first scan creates the catalog and the second one adds a disk to it, so ls lists both
    // disks in order.
    for (const char* disk : {"One", "Two"}) {
        r = RunCliBytes({"scan", scanned, tree, "--name", disk});
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
    }
    r = RunCliBytes({"ls", scanned});
    EXPECT_EQ(r.Out, "disk\tOne\ndisk\tTwo\n");
    EXPECT_NE(::access(dir.Path("c\xef\xbf\xbd.ctf").c_str(), F_OK), 0)
        << "written under the name's UTF-8 look-alike";
}
