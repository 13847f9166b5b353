// Archives as the real tools write them beyond the tidy cases: a gzip file of two members, a
// tar archive cut short, ARC archives recognised by their name. Compared with what the tools
// themselves unpack (tests/fixtures/realworld).

#include "ExtractHelpers.h"
#include "TempDir.h"

#include "archive/ArchiveKinds.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

QString RealWorld(const std::string& name)
{
    return QString::fromStdString(std::string(QUORVEX_FIXTURES "/realworld/") + name);
}

std::string RealWorldBytes(const std::string& name)
{
    return ReadFileBytes(RealWorld(name).toStdString());
}

} // namespace

TEST(RealWorldArchives, GzipOfTwoMembersUnpacksAsGzipDoes)
{
    TExtractTestScope scope;
    QTemporaryDir dest;
    ASSERT_TRUE(ExtractFiles(
        scope.workspace,
        {.ArchiveKind = akGZ, .Archive = RealWorld("two.gz"), .Destination = dest.path() + "/"}))
        << scope.Extraction().LastError;
    // Named after the first member's stored name; every member's data, as gzip -dc writes it.
    const auto files = FilesBelow(dest.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.begin()->first, "text.txt");
    EXPECT_EQ(files.begin()->second, RealWorldBytes("two.gz.gzip-dc.txt"));
    EXPECT_TRUE(scope.prompt.Shown.empty());
}

TEST(RealWorldArchives, EveryGzipMemberIsCheckedAgainstItsOwnTrailer)
{
    const std::string two = RealWorldBytes("two.gz");
    const std::string first = RealWorldBytes("two.gz.gzip-dc.txt").substr(0, 2000);
    // The first member's trailer: its CRC-32 lies 8 bytes before the second member's magic.
    const size_t second = two.find("\x1f\x8b\x08", 10);
    ASSERT_NE(second, std::string::npos);
    const struct {
        const char* what;
        std::string bytes;
        int error;
    } cases[] = {
        {"first member's CRC changed",
         [&] {
             std::string b = two;
             b[second - 8] = char(b[second - 8] ^ 0x55);
             return b;
         }(),
         25117},
        {"second member's data damaged",
         [&] {
             std::string b = two;
             b[second + 40] = char(b[second + 40] ^ 0x55);
             return b;
         }(),
         -1},
        {"garbage after the last member", two + std::string(30, '\0'), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TExtractTestScope scope;
        QTemporaryDir dest;
        const std::string archive = dest.filePath("x.gz").toStdString();
        WriteFileBytes(archive, c.bytes);
        const bool ok = ExtractFiles(scope.workspace, {.ArchiveKind = akGZ,
                                                       .Archive = QString::fromStdString(archive),
                                                       .Destination = dest.path() + "/out/",
                                                       .Silent = true});
        if (c.error == 0) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(FilesBelow(dest.path() + "/out")["text.txt"],
                      RealWorldBytes("two.gz.gzip-dc.txt"));
        } else if (c.error > 0) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(scope.Extraction().LastError, c.error);
            // A failed check keeps the file, as for any member.
            EXPECT_EQ(FilesBelow(dest.path() + "/out")["text.txt"].substr(0, 2000), first);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_NE(scope.Extraction().LastError, 0);
        }
    }
}

TEST(RealWorldArchives, CutTarUnpacksWhatIsWholeThenFails)
{
    TExtractTestScope scope;
    QTemporaryDir dest;
    EXPECT_FALSE(ExtractFiles(scope.workspace, {.ArchiveKind = akTAR,
                                                .Archive = RealWorld("cut.tar"),
                                                .Destination = dest.path() + "/",
                                                .Silent = true}));
    EXPECT_EQ(scope.Extraction().LastError, 25135);
    // tar -xf writes text.txt whole and numbers.txt in part; the part is not written here.
    const auto files = FilesBelow(dest.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.begin()->first, "text.txt");
    EXPECT_EQ(files.begin()->second, RealWorldBytes("cut.tar").substr(512, 2000));
}

TEST(RealWorldArchives, ArcNamedSoUnpacksWhateverItsFirstMethod)
{
    // The same bytes under another name are no archive: the content alone does not tell.
    TExtractTestScope scope;
    QTemporaryDir dest;
    const std::string renamed = dest.filePath("stored1.dat").toStdString();
    WriteFileBytes(renamed, RealWorldBytes("stored1.arc"));
    EXPECT_FALSE(ExtractFiles(scope.workspace, {.ArchiveKind = akARC,
                                                .Archive = QString::fromStdString(renamed),
                                                .Destination = dest.path() + "/out/",
                                                .Silent = true}));
    EXPECT_EQ(scope.Extraction().LastError, 25138);
}
