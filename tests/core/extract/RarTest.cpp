// RAR through the UnRAR library: one member by its full stored name, a member list in one
// pass, the pattern rule, and the scanning text while members are passed over.

#include "ExtractHelpers.h"
#include "TempDir.h"

#include "archive/ArchiveKinds.h"
#include "platform/Progress.h"
#include "extract/UnRAR.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

class RarTest : public ::testing::Test
{
protected:
    // Runs before each RarTest case and skips it when the build lacks the UnRAR library, so these
    // cases are reported as skipped rather than failed.
    void SetUp() override
    {
        if (!RarExtractionAvailable()) GTEST_SKIP() << "built without the UnRAR library";
    }
};

TEST_F(RarTest, OneMemberByItsStoredNameAndTheScanningText)
{
    TRecordingProgress progress;
    // The recording progress goes into the workspace, so every progress call made while
    // ShowProgress is set lands in progress.Log, which is searched below.
    TExtractTestScope scope(&progress);
    QTemporaryDir dest;
    std::vector<std::string> begun;
    const auto memberEnd = [&](const QString& fn, bool) { begun.push_back(fn.toStdString()); };
    // FileSpec is the member's full stored name with its backslash separator; this case checks
    // that a name with a folder part selects that one member.
    const bool ok = ExtractFiles(scope.workspace, {.ArchiveKind = akRAR,
                                                   .Archive = ExtractFixture("rar5.rar"),
                                                   .Destination = dest.path() + "/",
                                                   .FileSpec = "docs\\README.TXT",
                                                   .ShowProgress = true,
                                                   .MemberEnd = memberEnd});
    ASSERT_TRUE(ok) << scope.Extraction().LastError;
    // Only docs/README.TXT is written, and it keeps its stored folder although KeepFolders is not
    // set.
    EXPECT_EQ(FilesBelow(dest.path()),
              (std::map<std::string, std::string>{
                  {"docs/README.TXT", ReadFileBytes(ExpectedFile("docs/README.TXT"))}}));
    // MemberEnd fires once, for the one member unpacked; the members passed over while scanning do
    // not report.
    EXPECT_EQ(begun.size(), 1u);
    // The scanning text is logged as a "wait:" entry while members are passed over on the way to
    // the match.
    EXPECT_NE(
        std::find(progress.Log.begin(), progress.Log.end(), "wait:Scanning for file to extract..."),
        progress.Log.end());
}

TEST_F(RarTest, MemberListInOnePass)
{
    TExtractTestScope scope;
    QTemporaryDir dest;
    // The list is lower-case while the stored name is DATA.BIN: the match ignores case, and the
    // file is written under its stored spelling.
    const QStringList members{"data.bin", "FILE_ID.DIZ"};
    ASSERT_TRUE(ExtractFiles(scope.workspace, {.ArchiveKind = akRAR,
                                               .Archive = ExtractFixture("rar5.rar"),
                                               .Destination = dest.path() + "/",
                                               .Members = members}));
    auto files = FilesBelow(dest.path());
    // Exactly the two listed members are written, both from the single pass, and nothing else from
    // the archive.
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(files["DATA.BIN"], ReadFileBytes(ExpectedFile("DATA.BIN")));
}

TEST_F(RarTest, CancelStopsTheLibrary)
{
    TRecordingProgress progress;
    // The recording progress asks to cancel after its first advance, so the library is stopped
    // during the first member.
    progress.CancelAfterAdvances = 1;
    TExtractTestScope scope(&progress);
    // The scripted prompt gets one yes answer to give if a question is shown during the cancel.
    scope.prompt.Answers = {pbYes};
    QTemporaryDir dest;
    const bool ok = ExtractFiles(scope.workspace, {.ArchiveKind = akRAR,
                                                   .Archive = ExtractFixture("rar5.rar"),
                                                   .Destination = dest.path() + "/",
                                                   .ShowProgress = true});
    EXPECT_FALSE(ok);
    // A cancel ends with ExtractCanceled as LastError, and the last message shown is the general
    // uncompressing error text.
    EXPECT_EQ(scope.Extraction().LastError, ExtractCanceled);
    EXPECT_EQ(scope.prompt.Shown.back().Text,
              "Unknown error has occurred while uncompressing file(s).");
}

// A member the library cannot unpack (its data needs a password) is that member's failure:
// not reported as unpacked, no file left, the file of its name unchanged.
TEST_F(RarTest, PasswordProtectedMemberFailsAndLeavesNothing)
{
    TExtractTestScope scope;
    QTemporaryDir dest;
    // A file of the locked member's name exists beforehand; the failed member must leave its "old"
    // contents in place.
    WriteFileBytes(dest.filePath("README.TXT").toStdString(), "old");
    std::vector<std::pair<std::string, bool>> ended;
    const auto memberEnd = [&](const QString& fn, bool pass) {
        // Only the file-name part is kept, so the check does not depend on the temporary folder's
        // path.
        ended.emplace_back(QFileInfo(fn).fileName().toStdString(), pass);
    };
    EXPECT_FALSE(ExtractFiles(scope.workspace, {.ArchiveKind = akRAR,
                                                .Archive = ExtractFixture("locked.rar"),
                                                .Destination = dest.path() + "/",
                                                .MemberEnd = memberEnd}));
    // This is the same code that a ZIP passed as RAR gives in DamagedAndForeignArchives.
    EXPECT_EQ(scope.Extraction().LastError, 25138);
    // Only FILE_ID.DIZ is reported, and it passed; the locked member gets no MemberEnd call at
    // all.
    EXPECT_EQ(ended, (std::vector<std::pair<std::string, bool>>{{"FILE_ID.DIZ", true}}));
    ASSERT_EQ(scope.prompt.Shown.size(), 1u);
    EXPECT_EQ(scope.prompt.Shown[0].Text,
              "An error was encountered while trying to extract files from \rarchive. The "
              "archive file is not supported or damaged.");
    // The folder holds the one member that unpacked plus the untouched "old" file, with no partial
    // or temporary file left.
    EXPECT_EQ(
        FilesBelow(dest.path()),
        (std::map<std::string, std::string>{
            {"FILE_ID.DIZ", ReadFileBytes(ExpectedFile("FILE_ID.DIZ"))}, {"README.TXT", "old"}}));
}

TEST_F(RarTest, DamagedAndForeignArchives)
{
    TExtractTestScope scope;
    QTemporaryDir dest;
    // A ZIP named .RAR: the type is not RAR.
    EXPECT_FALSE(ExtractFiles(scope.workspace, {.ArchiveKind = akRAR,
                                                .Archive = ExtractFixture("levels.zip"),
                                                .Destination = dest.path() + "/"}));
    // The type is judged by content: a ZIP passed as akRAR fails with the same code as the locked
    // archive.
    EXPECT_EQ(scope.Extraction().LastError, 25138);

    std::string bytes = ReadFileBytes(ExtractFixture("rar5.rar").toStdString());
    // Flips the 64 bytes starting at the middle, so the archive needs at least 128 bytes; for a
    // 1000-byte file, bytes 500 to 563 are inverted.
    const size_t at = bytes.size() / 2;
    for (size_t i = at; i < at + 64; ++i)
        bytes[i] = char(~bytes[i]);
    const std::string damaged = dest.filePath("damaged.rar").toStdString();
    WriteFileBytes(damaged, bytes);
    // Cleared so the check below sees only messages from the damaged archive.
    scope.prompt.Shown.clear();
    // Output goes to out/, apart from damaged.rar, which sits in the same temporary folder.
    EXPECT_FALSE(ExtractFiles(scope.workspace, {.ArchiveKind = akRAR,
                                                .Archive = QString::fromStdString(damaged),
                                                .Destination = dest.path() + "/out/"}));
    // Only a nonzero code is required, since the code depends on which structure the flipped bytes
    // hit.
    EXPECT_NE(scope.Extraction().LastError, 0);
    EXPECT_FALSE(scope.prompt.Shown.empty());
}

} // namespace

namespace
{

// This is a plain test, not part of the fixture: it runs only in builds without UnRAR, and checks
// for one message and no files.
TEST(RarUnavailable, SaysSoWhereRarWouldBeUsed)
{
    if (RarExtractionAvailable()) GTEST_SKIP() << "built with the UnRAR library";
    TExtractTestScope scope;
    QTemporaryDir dest;
    EXPECT_FALSE(ExtractFiles(scope.workspace, {.ArchiveKind = akRAR,
                                                .Archive = ExtractFixture("rar5.rar"),
                                                .Destination = dest.path() + "/"}));
    ASSERT_EQ(scope.prompt.Shown.size(), 1u);
    EXPECT_EQ(scope.prompt.Shown[0].Text, "RAR extraction is not available");
    EXPECT_TRUE(FilesBelow(dest.path()).empty());
}

} // namespace
