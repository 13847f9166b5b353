/*
 * Tests how file paths are handed over through a numbered temporary file, plus the related local
 * socket name and the per-user file-type registration. WriteHandOverFile stores the paths one per
 * line in a file named from a folder and a number. TakeHandOverFile reads that file back and
 * deletes it. HandOverMessage and ParseHandOverMessage carry that number as a short text. Each
 * test works in its own TTempDir, so every run starts from an empty folder.
 */
#include "session/FileTypeRegistration.h"
#include "session/HandOver.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

TEST(HandOver, ParametersTravelAndTheFileGoes)
{
    TTempDir dir;
    const std::string folder = dir.Path("");
    // The number source is a callable; returning a fixed 42 pins the file name, and the result is
    // the number the writer actually used.
    const int n =
        WriteHandOverFile({"/data/one.ctf", "/data/two words.ctf"}, folder, [] { return 42; });
    ASSERT_EQ(n, 42);
    const std::string file = HandOverFileName(folder, 42);
    // Only the tail is compared because the folder part is the temporary directory, which differs
    // on every run.
    EXPECT_TRUE(file.ends_with("/Quorvex_Params42.tmp"));
    // Every path, the last included, ends in a newline, and a space inside a path is written as
    // is, without quoting.
    EXPECT_EQ(ReadFileBytes(file), "/data/one.ctf\n/data/two words.ctf\n");
    // Taking returns the paths in written order and removes the file, as the next check shows.
    EXPECT_EQ(TakeHandOverFile(folder, 42),
              (std::vector<std::string>{"/data/one.ctf", "/data/two words.ctf"}));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
    // A second take of the same number finds no file and yields an empty list instead of an error.
    EXPECT_TRUE(TakeHandOverFile(folder, 42).empty()); // gone: nothing, silently
}

TEST(HandOver, WaitingFilesAreNotOverwritten)
{
    TTempDir dir;
    const std::string folder = dir.Path("");
    // An existing file for number 7 stands for a hand-over not yet taken.
    WriteFileBytes(HandOverFileName(folder, 7), "other.ctf\n");
    int calls = 0;
    // The source gives 7 on its first call and 8 after, so the writer must see that 7 is taken and
    // ask again.
    const int n = WriteHandOverFile({"mine.ctf"}, folder, [&] { return ++calls == 1 ? 7 : 8; });
    EXPECT_EQ(n, 8);
    EXPECT_EQ(ReadFileBytes(HandOverFileName(folder, 7)), "other.ctf\n");
    // A folder that doesn't exist makes the write fail, reported as 0 rather than the number 3 the
    // source offered.
    EXPECT_EQ(WriteHandOverFile({"x"}, dir.Path("missing/folder"), [] { return 3; }), 0);
}

TEST(HandOver, TheSocketLivesInTheUsersRuntimeFolder)
{
    TTempDir dir;
    // Both variables are saved first and put back at the end, so later tests see the environment
    // they started with.
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldName = qgetenv("QUORVEX_INSTANCE_NAME");
    qunsetenv("QUORVEX_INSTANCE_NAME");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir.Path("")));
    EXPECT_EQ(InstanceServerName().toStdString(), dir.Path("") + "/quorvex-instance");
    // Without a runtime folder the name is still the user's own, in the shared folder.
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir.Path("missing")));
    // A runtime folder that doesn't exist is not used, and the name then holds no slash, so it is
    // a bare name rather than a path.
    EXPECT_FALSE(InstanceServerName().contains('/'));
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    // The instance name is restored only if it had a value before.
    if (!oldName.isEmpty()) qputenv("QUORVEX_INSTANCE_NAME", oldName);
}

TEST(FileType, UsersOwnEntryOnlyWithoutAnInstalledOne)
{
    TTempDir user;
    TTempDir system;
    const QString systemDir = QString::fromStdString(system.Path(""));
    // An empty system folder holds no installed desktop entry, so the user's own registration is
    // expected.
    EXPECT_FALSE(InstalledForAllUsers({systemDir}));
    RegisterCatalogFileType("/opt/q/quorvex", QString::fromStdString(user.Path("")));
    const std::string entry = ReadFileBytes(user.Path("applications/com.talmirex.Quorvex.desktop"));
    // The executable path is quoted in the Exec line and followed by %F, the desktop-entry code
    // for a list of files.
    EXPECT_NE(entry.find("Exec=\"/opt/q/quorvex\" %F"), std::string::npos);
    EXPECT_NE(ReadFileBytes(user.Path("mime/packages/quorvex-catalog.xml")).find("Catalog 1.0"),
              std::string::npos);
    QDir(systemDir).mkpath("applications");
    WriteFileBytes(system.Path("applications/com.talmirex.Quorvex.desktop"), "[Desktop Entry]\n");
    // Folders are checked in turn; the nonexistent first one is passed over and the second,
    // holding the entry, is enough.
    EXPECT_TRUE(InstalledForAllUsers({"/nonexistent", systemDir}));
}

TEST(HandOver, Messages)
{
    EXPECT_EQ(ParseHandOverMessage(HandOverMessage(1234)), 1234);
    EXPECT_EQ(ParseHandOverMessage(HandOverMessage(0)), 0);
    // Text that isn't a number and a five-digit number both parse to -1, the failure value.
    EXPECT_EQ(ParseHandOverMessage("junk\n"), -1);
    EXPECT_EQ(ParseHandOverMessage("12345\n"), -1);
}

} // namespace
