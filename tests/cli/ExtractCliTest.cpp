/*
 * Tests archive extract and archive list on fixture archives. Each extracted member gives a line
 * with its check result and destination path, and an existing file is kept unless --overwrite is
 * given. Names that differ in one Latin-1 byte stay separate files, and GNU pax sparse tar members
 * come out with their holes. Bad input ends with exit code 1 and bad options with 2. A second
 * group runs the program under a shell file-size limit to act like a full disk.
 */
#include "RunCli.h"
#include "TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvex::testing;

namespace
{

std::string Fixture(const char* name)
{
    // QUORVEX_FIXTURES is a string literal, so it joins with "/extract/" at compile time.
    return std::string(QUORVEX_FIXTURES "/extract/") + name;
}

TEST(ExtractCli, OneLinePerMemberWithItsCheck)
{
    QTemporaryDir dest;
    const std::string d = dest.path().toStdString();
    // --folders keeps the member folders, so docs/README.TXT is written under docs and not
    // flattened.
    const TCliResult r = RunCli({"archive", "extract", Fixture("levels.zip"), d, "--folders"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "crc-ok\t" + d + "/FILE_ID.DIZ\n" + "crc-ok\t" + d + "/README.TXT\n" +
                         "crc-ok\t" + d + "/docs/README.TXT\n" + "crc-ok\t" + d + "/DATA.BIN\n");
    EXPECT_EQ(ReadFileBytes(d + "/docs/README.TXT"),
              ReadFileBytes(Fixture("files/docs/README.TXT")));

    // Existing files stay unless --overwrite is given.
    WriteFileBytes(d + "/DATA.BIN", "changed");
    // Only DATA.BIN is named; since a changed copy already exists, it is reported as "exists" and
    // left alone.
    const TCliResult again = RunCli({"archive", "extract", Fixture("levels.zip"), d, "DATA.BIN"});
    EXPECT_EQ(again.Out, "exists\t" + d + "/DATA.BIN\n");
    EXPECT_EQ(ReadFileBytes(d + "/DATA.BIN"), "changed");
    const TCliResult forced =
        RunCli({"archive", "extract", Fixture("levels.zip"), d, "DATA.BIN", "--overwrite"});
    EXPECT_EQ(forced.Out, "crc-ok\t" + d + "/DATA.BIN\n");
    EXPECT_EQ(ReadFileBytes(d + "/DATA.BIN"), ReadFileBytes(Fixture("files/DATA.BIN")));
}

TEST(ExtractCli, Latin1NamesNeverMeet)
{
    QTemporaryDir dest;
    const std::string d = dest.path().toStdString();
    const std::string tar = QUORVEX_FIXTURES "/names/latin1.tar";
    // The second run overwrites the first run's files and must still give the same three lines,
    // showing that the two names differing in one byte never collide.
    for (int run = 0; run < 2; ++run) {
        const TCliResult r = RunCli({"archive", "extract", tar, d, "--overwrite"});
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        EXPECT_EQ(r.Out, "crc-ok\t" + d + "/caf\xe9.txt\ncrc-ok\t" + d + "/caf\xe8.txt\n" +
                             "crc-ok\t" + d + "/notes.txt\n");
    }
    EXPECT_EQ(ReadFileBytes(d + "/caf\xe9.txt"), "e acute\n");
    EXPECT_EQ(ReadFileBytes(d + "/caf\xe8.txt"), "e grave\n");
}

// GNU tar's pax sparse members, in each of its formats: listed under their real name with
// their real size, and unpacked with their holes, not as the stored runs under a made-up name.
TEST(ExtractCli, PaxSparseMembersComeOutWhole)
{
    const std::string holes = ReadFileBytes(QUORVEX_FIXTURES "/sparse/holes.bin");
    // Each of the three sparse formats must be listed under its real name with its real size
    // (12500 and 126976) and come out whole.
    for (const char* format : {"0.0", "0.1", "1.0"}) {
        SCOPED_TRACE(format);
        const std::string tar = QUORVEX_FIXTURES "/sparse/sparse-" + std::string(format) + ".tar";
        const TCliResult list = RunCli({"archive", "list", tar});
        ASSERT_EQ(list.ExitCode, 0) << list.Err;
        EXPECT_NE(list.Out.find("member\tdocs\\holes.bin\t12500\t2048\t"), std::string::npos)
            << list.Out;
        EXPECT_NE(list.Out.find("member\tmany.bin\t126976\t30720\t"), std::string::npos)
            << list.Out;

        QTemporaryDir dest;
        const std::string d = dest.path().toStdString();
        const TCliResult r = RunCli({"archive", "extract", tar, d, "--folders"});
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        EXPECT_EQ(r.Out, "crc-ok\t" + d + "/docs/holes.bin\ncrc-ok\t" + d + "/many.bin\n");
        EXPECT_EQ(ReadFileBytes(d + "/docs/holes.bin"), holes);
        EXPECT_EQ(QFileInfo(dest.filePath("many.bin")).size(), 126976);
    }
}

TEST(ExtractCli, FailuresAndUsage)
{
    QTemporaryDir dest;
    // A member name that is not in the archive, or a file that is not an archive, is a failure
    // with exit code 1; an unknown option is a usage error with 2.
    const TCliResult wrong = RunCli(
        {"archive", "extract", Fixture("levels.zip"), dest.path().toStdString(), "NONE.TXT"});
    EXPECT_EQ(wrong.ExitCode, 1);
    EXPECT_NE(wrong.Err.find("Unknown error has occurred while uncompressing file(s)."),
              std::string::npos)
        << wrong.Err;
    EXPECT_EQ(RunCli({"archive", "extract", Fixture("files/README.TXT"), dest.path().toStdString()})
                  .ExitCode,
              1);
    EXPECT_EQ(
        RunCli({"archive", "extract", Fixture("levels.zip"), dest.path().toStdString(), "--bogus"})
            .ExitCode,
        2);
}

} // namespace

namespace
{

// The program run with files limited to `kib` KiB; writing past it fails with EFBIG.
TCliResult RunWithFileLimit(int kib, const std::vector<std::string>& args)
{
    // The POSIX shell's ulimit -f counts 512-byte blocks, hence kib * 2; trap '' XFSZ ignores the
    // signal so that a write past the limit fails with EFBIG and does not kill the program; exec
    // "$0" "$@" replaces the shell with QUORVEX_CLI and its arguments.
    QStringList list{"-c", QString("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"").arg(kib * 2),
                     QUORVEX_CLI};
    for (const std::string& a : args)
        list << QString::fromStdString(a);
    QProcess process;
    process.start("/bin/sh", list);
    process.waitForFinished(60000);
    // If the program did not end normally, for example it was killed by a signal, the exit code is
    // given as -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// A full disk, as a file-size limit shows it: the member that does not fit is reported as
// an error, not as unpacked, and leaves no file (no temporary either); the one before it
// stays.
TEST(ExtractCli, MemberThatDoesNotFitLeavesNoFile)
{
    for (const char* archive : {"levels.zip", "rar5.rar"}) {
        QTemporaryDir dest;
        const std::string d = dest.path().toStdString();
        const TCliResult r =
            RunWithFileLimit(8, {"archive", "extract", Fixture(archive), d, "--folders"});
        // The RAR case is skipped when the program says RAR extraction is not available.
        if (std::string(archive).ends_with(".rar") &&
            r.Err.find("RAR extraction is not available") != std::string::npos)
            continue;
        // Under the 8 KiB limit FILE_ID.DIZ is still written, but DATA.BIN does not fit: the run
        // must end with 1, must not report DATA.BIN as unpacked, and must leave no DATA.BIN
        // behind.
        EXPECT_EQ(r.ExitCode, 1) << archive << r.Err;
        EXPECT_EQ(r.Out.find("DATA.BIN"), std::string::npos) << archive << r.Out;
        EXPECT_NE(r.Out.find("crc-ok\t" + d + "/FILE_ID.DIZ\n"), std::string::npos) << r.Out;
        EXPECT_NE(r.Err.find("An error has occurred while trying to write extracted file."),
                  std::string::npos)
            << archive << r.Err;
        EXPECT_FALSE(QFileInfo::exists(dest.filePath("DATA.BIN"))) << archive;
        // Hidden files are included in the listing, so a leftover temporary file with ".tmp" in
        // its name would be found.
        EXPECT_TRUE(
            QDir(dest.path()).entryList(QDir::Hidden | QDir::Files).filter(".tmp").isEmpty());
    }
}

} // namespace
