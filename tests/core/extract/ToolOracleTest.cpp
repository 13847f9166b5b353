// Every archive fixture made by a real archiver, unpacked by the archiver itself and by us:
// the same files with the same bytes. Skipped for a tool that is not installed.

#include "ExtractHelpers.h"

#include "archive/ArchiveKinds.h"
#include "archive/Wildcard.h"
#include "extract/UnRAR.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Runs each fixture archive through its own archiver in one temporary folder and through
// ExtractFiles in another, then compares the two trees as maps from path to file bytes.
// TOracleCase gives the archive kind, the fixture, the tool, the tool's leading arguments and a
// wildcard Spec. Both sides are filtered by the same Spec. A case is skipped, not failed, when the
// tool is not on the search path, or for RAR when the build cannot extract it. The tool's output
// channels are merged so that, when it leaves no matching file, the failure message shows what it
// printed.
struct TOracleCase {
    // Passed to ExtractFiles as ArchiveKind, and compared with akRAR to decide whether the UnRAR
    // library check applies.
    int Kind;
    const char* Fixture; // below tests/fixtures
    // Executable name looked up on the search path; a missing one skips the case.
    const char* Tool;
    // Split on spaces with empty parts dropped, so "x -idq -y" becomes three arguments, and the
    // archive path is appended after them.
    const char* Arguments;    // before the archive's path
    // Matched with WildcardMatch against the tool's files and passed to ours as FileSpec, so the
    // second level2.lzh case compares readme.txt alone.
    const char* Spec = "*.*"; // members with methods of the later archiver versions left out
};

// gtest uses this overload to print a parameter; only the fixture path is written, so both
// level2.lzh cases print the same name.
void PrintTo(const TOracleCase& c, std::ostream* os)
{
    *os << c.Fixture;
}

class ToolOracleTest : public ::testing::TestWithParam<TOracleCase>
{
};

// Each case gets its own pair of temporary folders, so files from one archive never reach another
// case's comparison.
TEST_P(ToolOracleTest, SameFilesAsTheArchiver)
{
    const TOracleCase& c = GetParam();
    if (QStandardPaths::findExecutable(c.Tool).isEmpty())
        GTEST_SKIP() << c.Tool << " is not installed";
    if (c.Kind == akRAR && !RarExtractionAvailable())
        GTEST_SKIP() << "built without the UnRAR library";
    // The fixtures folder comes from the QUORVEX_FIXTURES string literal, joined with "/" by
    // literal concatenation before the relative fixture path is added.
    const QString archive = QString(QUORVEX_FIXTURES "/") + c.Fixture;
    QTemporaryDir theirs, ours;
    QProcess tool;
    // The archivers here unpack into their working directory, which puts their output in theirs.
    tool.setWorkingDirectory(theirs.path());
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(c.Tool, QString(c.Arguments).split(' ', Qt::SkipEmptyParts) << archive);
    // A tool still running after 60 seconds fails the case; its exit code is never checked, only
    // the files it leaves.
    ASSERT_TRUE(tool.waitForFinished(60000));
    std::map<std::string, std::string> expected;
    for (const auto& [path, bytes] : FilesBelow(theirs.path()))
        if (WildcardMatch(path, c.Spec)) expected[path] = bytes;
    // With nothing expected, an empty result from ours would also pass, so an empty expectation
    // fails here and prints the tool's merged output.
    ASSERT_FALSE(expected.empty()) << tool.readAll().toStdString();

    TExtractTestScope scope;
    // A trailing slash on Destination and KeepFolders keep members under ours at the same relative
    // paths the tool produced.
    ASSERT_TRUE(ExtractFiles(scope.workspace, {.ArchiveKind = c.Kind,
                                               .Archive = archive,
                                               .Destination = ours.path() + "/",
                                               .FileSpec = c.Spec,
                                               .KeepFolders = true}))
        << scope.Extraction().LastError;
    // The whole maps must be equal, so an extra file, a missing file or a file with different
    // bytes in ours fails the case.
    EXPECT_EQ(FilesBelow(ours.path()), expected);
}

// Each Values entry becomes one instantiation; one archive can appear twice with different Specs
// to test filtering as well as full extraction.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ToolOracleTest,
    ::testing::Values(TOracleCase{akZIP, "archive/comments.zip", "unzip", "-qo"},
                      TOracleCase{akZIP, "archive/levels.zip", "unzip", "-qo"},
                      TOracleCase{akZIP, "archive/stored.zip", "unzip", "-qo"},
                      TOracleCase{akZIP, "decompress/zip_deflate.zip", "unzip", "-qo"},
                      TOracleCase{akTAR, "archive/gnu.tar", "tar", "-xf"},
                      TOracleCase{akTAR, "archive/pax.tar", "tar", "-xf"},
                      TOracleCase{akTAR, "archive/ustar.tar", "tar", "-xf"},
                      TOracleCase{akARJ, "arj/methods.arj", "arj", "x -y"},
                      TOracleCase{akARJ, "arj/folders.arj", "arj", "x -y"},
                      TOracleCase{akARJ, "decompress/arj_methods.arj", "arj", "x -y"},
                      TOracleCase{akLHA, "lha/level0.lzh", "jlha", "xq"},
                      TOracleCase{akLHA, "lha/level1.lzh", "jlha", "xq"},
                      TOracleCase{akLHA, "lha/level2.lzh", "jlha", "xq"},
                      TOracleCase{akLHA, "lha/level2.lzh", "jlha", "xq", "readme.txt"},
                      TOracleCase{akLHA, "decompress/lha_lh5.lzh", "jlha", "xq"},
                      TOracleCase{akLHA, "extract/lh6.lzh", "jlha", "xq"},
                      TOracleCase{akARC, "arc/auto.arc", "arc", "x"},
                      TOracleCase{akARC, "arc/squashed.arc", "arc", "x"},
                      // arc itself drops the last byte of the squeezed skewed.txt there; the
                      // decoder tests check that archive against its inputs.
                      TOracleCase{akARC, "decompress/arcauto.arc", "arc", "x", "*.bin"},
                      TOracleCase{akARC, "realworld/stored1.arc", "arc", "x"},
                      TOracleCase{akARC, "realworld/packed1.arc", "arc", "x"},
                      TOracleCase{akARC, "realworld/allstore.arc", "arc", "x"},
                      TOracleCase{akTAR, "realworld/sparse.tar", "tar", "-xf"},
                      TOracleCase{akTAR, "realworld/links.tar", "tar", "-xf"},
                      TOracleCase{akTAR, "realworld/paxtime.tar", "tar", "-xf"},
                      TOracleCase{akTAR, "realworld/dirsize.tar", "tar", "-xf"},
                      TOracleCase{akTAR, "sparse/sparse-0.0.tar", "tar", "-xf"},
                      TOracleCase{akTAR, "sparse/sparse-0.1.tar", "tar", "-xf"},
                      TOracleCase{akTAR, "sparse/sparse-1.0.tar", "tar", "-xf"},
                      TOracleCase{akZIP, "realworld/zip64.zip", "unzip", "-qo"},
                      TOracleCase{akZIP, "realworld/stub.zip", "unzip", "-qo"},
                      TOracleCase{akRAR, "rar/levels.rar", "rar", "x -idq -y"},
                      TOracleCase{akRAR, "rar/folders.rar", "rar", "x -idq -y"}));

} // namespace
