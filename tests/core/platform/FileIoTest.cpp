// The file calls of the platform layer: reads and writes at offsets, copying ranges, renames,
// locked temporary files, stale-file removal, the interrupt handler and the local offset.

#include "platform/FileIo.h"
#include "platform/Interrupt.h"
#include "platform/LocalTime.h"

#include "TempDir.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <string>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace quorvex;
using quorvex::testing::ReadFileBytes;
using quorvex::testing::TTempDir;
using quorvex::testing::WriteFileBytes;

namespace
{

// Sets both access and modification times to the given seconds before now, so age checks need no
// sleeping.
void Age(const std::string& path, int64_t seconds)
{
    const time_t when = std::time(nullptr) - time_t(seconds);
    const utimbuf times{when, when};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

TEST(FileIo, ReadsAndWritesAtOffsets)
{
    TTempDir dir;
    const std::string path = dir.Path("data");
    const int out = CreateForWriting(path);
    ASSERT_GE(out, 0);
    // Written out of order: "world" at offset 6 first, then "hello " at 0, leaving no gap, so the
    // file holds 11 bytes.
    EXPECT_EQ(WriteAt(out, "world", 5, 6), 5);
    EXPECT_EQ(WriteAt(out, "hello ", 6, 0), 6);
    EXPECT_EQ(SyncFile(out), 0);
    EXPECT_EQ(CloseFile(out), 0);

    const int in = OpenForReading(path);
    ASSERT_GE(in, 0);
    TOpenFileStatus st;
    ASSERT_TRUE(StatusOf(in, st));
    EXPECT_TRUE(st.IsRegular);
    EXPECT_FALSE(st.IsFolder);
    EXPECT_EQ(st.Size, 11);
    char buffer[16] = {};
    // From offset 3 a 16-byte buffer gets only the 8 bytes left (11 - 3); at offset 11, the end,
    // the read gives 0.
    EXPECT_EQ(ReadAt(in, buffer, sizeof buffer, 3), 8);
    EXPECT_EQ(std::string(buffer, 8), "lo world");
    EXPECT_EQ(ReadAt(in, buffer, sizeof buffer, 11), 0);
    CloseFile(in);

    // Failure shows as a negative result with errno set.
    EXPECT_LT(OpenForReading(dir.Path("missing")), 0);
    EXPECT_EQ(errno, ENOENT);
}

TEST(FileIo, CopiesARangeAndMovesBothOffsets)
{
    TTempDir dir;
    WriteFileBytes(dir.Path("from"), "0123456789abcdef");
    const int from = OpenForReading(dir.Path("from"));
    const int to = CreateForWriting(dir.Path("to"));
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    ASSERT_EQ(WriteAt(to, "xy", 2, 0), 2);
    // Both offsets are in-out: copying 6 bytes from 4 into 2 moves them to 10 and 8, and the "xy"
    // already at 0 stays.
    int64_t in = 4, out = 2;
    const int64_t n = CopyFileRange(from, in, to, out, 6);
    // Skipped where the system has no in-kernel range copy.
    if (n < 0 && CopyRangeUnsupported(errno)) GTEST_SKIP() << "no copying inside this system";
    EXPECT_EQ(n, 6);
    EXPECT_EQ(in, 10);
    EXPECT_EQ(out, 8);
    CloseFile(from);
    CloseFile(to);
    EXPECT_EQ(ReadFileBytes(dir.Path("to")), "xy456789");
}

TEST(FileIo, RenameReplacesAndReportsItsError)
{
    TTempDir dir;
    WriteFileBytes(dir.Path("new"), "new");
    WriteFileBytes(dir.Path("old"), "old");
    EXPECT_EQ(RenameReplacing(dir.Path("new"), dir.Path("old")), 0);
    EXPECT_EQ(ReadFileBytes(dir.Path("old")), "new");
    // The result is 0 or the error number itself; the second rename has no source left.
    EXPECT_EQ(RenameReplacing(dir.Path("new"), dir.Path("old")), ENOENT);

    EXPECT_TRUE(HardLink(dir.Path("old"), dir.Path("second")));
    EXPECT_EQ(ReadFileBytes(dir.Path("second")), "new");
    EXPECT_TRUE(RemoveFile(dir.Path("second")));
    // Removing a path that is already gone reports false.
    EXPECT_FALSE(RemoveFile(dir.Path("second")));
}

TEST(FileIo, FoldersAndFileSystems)
{
    TTempDir dir;
    ASSERT_EQ(::mkdir(dir.Path("sub").c_str(), 0700), 0);
    WriteFileBytes(dir.Path("file"), "x");
    ASSERT_EQ(::symlink(dir.Path("sub").c_str(), dir.Path("link").c_str()), 0);
    EXPECT_TRUE(IsFolderPath(dir.Path("sub")));
    // A symbolic link to a folder counts as a folder.
    EXPECT_TRUE(IsFolderPath(dir.Path("link")));
    EXPECT_FALSE(IsFolderPath(dir.Path("file")));
    EXPECT_FALSE(IsFolderPath(dir.Path("missing")));
    EXPECT_TRUE(OnSameFileSystem(dir.Path("sub"), dir.Path("file")));
    // A path that does not exist gives true even against /proc, while a real file against /proc
    // gives false.
    EXPECT_TRUE(OnSameFileSystem(dir.Path("missing"), "/proc"));
    EXPECT_FALSE(OnSameFileSystem(dir.Path("file"), "/proc"));
}

TEST(FileIo, LockedFileGetsAUniqueNameWithItsSuffix)
{
    TTempDir dir;
    // Each call replaces the XXXXXX part in place; the 4 tells how many trailing characters, here
    // ".tmp", follow it.
    std::string first = dir.Path("save-XXXXXX.tmp");
    std::string second = first;
    const int a = CreateLockedFile(first, 4);
    const int b = CreateLockedFile(second, 4);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.substr(first.size() - 4), ".tmp");
    EXPECT_EQ(first.find("XXXXXX"), std::string::npos);
    CloseFile(a);
    CloseFile(b);
}

TEST(FileIo, OnlyOldUnlockedRegularFilesAreRemoved)
{
    TTempDir dir;
    std::string locked = dir.Path("locked-XXXXXX");
    const int lock = CreateLockedFile(locked, 0);
    ASSERT_GE(lock, 0);
    WriteFileBytes(dir.Path("old"), "x");
    WriteFileBytes(dir.Path("young"), "x");
    WriteFileBytes(dir.Path("target"), "x");
    ASSERT_EQ(::symlink(dir.Path("target").c_str(), dir.Path("link").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.Path("pipe").c_str(), 0600), 0);
    // Aged 120 s against the 60 s limit below; "young" stays fresh, and utime on the link would
    // only reach its target.
    for (const std::string& path : {locked, dir.Path("old"), dir.Path("target"), dir.Path("pipe")})
        Age(path, 120);

    const struct {
        std::string Path;
        bool Removed;
    } cases[] = {
        {dir.Path("old"), true},   {dir.Path("young"), false}, {locked, false},
        {dir.Path("link"), false}, {dir.Path("pipe"), false},  {dir.Path("missing"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RemoveUnlockedFileOlderThan(c.Path, 60), c.Removed) << c.Path;
        // A removed path, and the missing one, must be gone afterwards; every other path must
        // still exist.
        EXPECT_EQ(::access(c.Path.c_str(), F_OK) != 0, c.Removed || c.Path == dir.Path("missing"))
            << c.Path;
    }
    // The link's target survives the attempt on the link.
    EXPECT_EQ(ReadFileBytes(dir.Path("target")), "x");
    CloseFile(lock);
    // Once its descriptor is closed the lock is released and the old file goes.
    EXPECT_TRUE(RemoveUnlockedFileOlderThan(locked, 60));
}

// Counters written from signal handlers, hence volatile sig_atomic_t.
volatile std::sig_atomic_t s_outer = 0;
volatile std::sig_atomic_t s_inner = 0;

TEST(Interrupt, HandlerTakesOverAndGivesBack)
{
    // Handlers stack: the inner one takes SIGINT for its scope and the outer one is restored when
    // the inner is destroyed.
    const TInterruptHandler outer([](int) { s_outer = s_outer + 1; });
    {
        const TInterruptHandler inner([](int) { s_inner = s_inner + 1; });
        std::raise(SIGINT);
        EXPECT_EQ(s_inner, 1);
        EXPECT_EQ(s_outer, 0);
    }
    std::raise(SIGINT);
    EXPECT_EQ(s_inner, 1);
    EXPECT_EQ(s_outer, 1);
}

TEST(LocalTime, OffsetIsTheZonesOffsetAtThatMoment)
{
    // For each instant the offset must equal Qt's local offset at that same instant, not the
    // offset of now.
    for (const int64_t seconds : {int64_t(0), int64_t(315532800), int64_t(1719835200),
                                  int64_t(1704067200), int64_t(4102444800)})
        EXPECT_EQ(LocalUtcOffsetAt(seconds), QDateTime::fromSecsSinceEpoch(seconds).offsetFromUtc())
            << seconds;
}

} // namespace
