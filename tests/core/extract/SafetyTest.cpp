// Stored names never lead out of the destination, and damaged archives end with an error
// code through every extractor (run under the sanitizers by the --sanitize build).

#include "ExtractHelpers.h"
#include "TempDir.h"

#include "base/ArchiveErrors.h"
#include "archive/ArchiveKinds.h"
#include "extract/OutputPath.h"
#include "extract/RarPattern.h"
#include "extract/UnRAR.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

#include <unistd.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// A symbolic link holding target as it is written.
bool MakeLink(const char* target, const QString& link)
{
    // symlink stores target as written, so a relative target is resolved from the link's own
    // folder and may dangle; the return value is 0 on success.
    return ::symlink(target, QFile::encodeName(link).constData()) == 0;
}

// ExtractOutputPath turns a stored name into a full output path, or into an empty string when the
// name gives no file.
TEST(ExtractSafety, OutputNames)
{
    struct TCase {
        const char* Stored;
        bool StoredDirs;
        const char* Expected; // below /dest/, "" = no output
    } cases[] = {
        {"DOCS\\README.TXT", false, "README.TXT"},
        {"DOCS\\README.TXT", true, "DOCS/README.TXT"},
        {"docs/sub/a.txt", true, "docs/sub/a.txt"},
        {"D:\\TEMP\\A.TXT", true, "TEMP/A.TXT"},
        {"\\ROOT\\A.TXT", true, "ROOT/A.TXT"},
        {"../../etc/passwd", true, "etc/passwd"},
        {"/etc/passwd", true, "etc/passwd"},
        {"a/../../b.txt", true, "a/b.txt"},
        {"..\\..\\b.txt", false, "b.txt"},
        {"docs\\", true, ""},
        {"docs/..", true, ""},
        {"", false, ""},
    };
    for (const TCase& c : cases) {
        const QString out = ExtractOutputPath(c.Stored, "/dest/", "/archives/a.zip", c.StoredDirs);
        // The cases show drive letters, leading separators and ".." parts dropped rather than
        // resolved: "a/../../b.txt" becomes a/b.txt, and a name ending in a separator or in ".."
        // gives no output.
        EXPECT_EQ(out, *c.Expected ? QString("/dest/") + c.Expected : QString()) << c.Stored;
    }
    // With an empty destination, the output goes beside the archive, in its own folder.
    EXPECT_EQ(ExtractOutputPath("A.TXT", "", "/archives/a.zip", false), "/archives/A.TXT");
    // A stored name that repeats the destination keeps only what follows it.
    EXPECT_EQ(ExtractOutputPath("\\dest\\sub\\A.TXT", "/dest/", "/a.zip", true), "/dest/sub/A.TXT");
}

TEST(ExtractSafety, EscapingNamesLandInsideTheDestination)
{
    // Removed first, so that an earlier run cannot make the exists check below fail.
    QFile::remove("/tmp/escape2.txt");
    for (const char* archive : {"escape.zip", "escape.tar"}) {
        for (bool storedDirs : {false, true}) {
            TExtractTestScope scope;
            QTemporaryDir root;
            const QString dest = root.path() + "/a/b/dest/";
            const int kind = QString(archive).endsWith(".zip") ? akZIP : akTAR;
            // The result is ignored: only where the files land is checked.
            ExtractFiles(scope.workspace, {.ArchiveKind = kind,
                                           .Archive = ExtractFixture(archive),
                                           .Destination = dest,
                                           .KeepFolders = storedDirs});
            auto all = FilesBelow(root.path());
            for (const auto& [path, bytes] : all)
                EXPECT_EQ(path.rfind("a/b/dest/", 0), 0u) << archive << " " << path;
            EXPECT_FALSE(QFileInfo::exists("/tmp/escape2.txt"));
            // Six files reach the destination, whatever folder mode is used.
            EXPECT_EQ(all.size(), 6u) << archive;
            const QString inner = dest + (storedDirs ? "safe/inner.txt" : "inner.txt");
            EXPECT_TRUE(QFileInfo::exists(inner)) << archive;
            EXPECT_TRUE(QFileInfo::exists(dest + (storedDirs ? "a/escape3.txt" : "escape3.txt")));
        }
    }
}

// A link to a folder, outside the destination or inside it, is never walked through: the
// member is passed over with a message that names the link, the others are unpacked.
TEST(ExtractSafety, LinksInsideTheDestinationAreNotFollowed)
{
    // There are three link targets: a folder outside the destination, a folder inside it, and a
    // path that does not exist.
    for (const char* target : {"../outside", "kept", "../missing"}) {
        TExtractTestScope scope;
        QTemporaryDir root;
        const QString dest = root.path() + "/dest/";
        QDir().mkpath(dest + "kept");
        QDir().mkpath(root.path() + "/outside");
        // The link takes the place of docs, where levels.zip's docs/README.TXT would be written
        // with stored folders.
        ASSERT_TRUE(MakeLink(target, dest + "docs"));
        EXPECT_FALSE(ExtractFiles(scope.workspace, {.ArchiveKind = akZIP,
                                                    .Archive = ExtractFixture("levels.zip"),
                                                    .Destination = dest,
                                                    .KeepFolders = true}));
        EXPECT_FALSE(QFileInfo::exists(root.path() + "/outside/README.TXT"));
        EXPECT_FALSE(QFileInfo::exists(dest + "kept/README.TXT"));
        // A dangling link must not cause its target to be created as a folder.
        EXPECT_FALSE(QFileInfo::exists(root.path() + "/missing"));
        // The other members are still unpacked although the call returns false.
        EXPECT_TRUE(QFileInfo::exists(dest + "DATA.BIN"));
        EXPECT_EQ(scope.Extraction().LastError, E_LINKINPATH);
        ASSERT_EQ(scope.prompt.Shown.size(), 1u);
        // The message names the link's full path and its target exactly as stored in the link.
        EXPECT_EQ(scope.prompt.Shown[0].Text,
                  "Files are never extracted through a symbolic link:\r" + dest + "docs" +
                      " is a symbolic link to " + target + ".");
    }
}

// A link standing where a member's file goes is replaced by the file, never followed, in
// every format: dangling (the write would create its target) or live (it would change a
// file elsewhere). Refusing existing files keeps the link, dangling or not.
TEST(ExtractSafety, LinksAtTheOutputNameAreReplacedNotFollowed)
{
    // ZIP, TAR and ARJ always run; RAR runs only when the library is present.
    std::vector<std::pair<int, const char*>> archives = {
        {akZIP, "levels.zip"}, {akTAR, "plain.tar"}, {akARJ, "methods.arj"}};
    if (RarExtractionAvailable()) archives.push_back({akRAR, "rar5.rar"});
    const std::string expected = ReadFileBytes(ExpectedFile("FILE_ID.DIZ"));
    for (const auto& [kind, archive] : archives) {
        for (bool dangling : {true, false}) {
            TExtractTestScope scope;
            QTemporaryDir root;
            const QString dest = root.path() + "/dest/";
            QDir().mkpath(dest);
            QDir().mkpath(root.path() + "/outside");
            if (!dangling) WriteFileBytes((root.path() + "/outside/x").toStdString(), "kept");
            // FILE_ID.DIZ in dest becomes a link to outside/x, which holds "kept" in the live case
            // and does not exist in the dangling case.
            ASSERT_TRUE(MakeLink("../outside/x", dest + "FILE_ID.DIZ"));

            std::vector<QString> asked;
            // This callback answers every existing-file question with a refusal and records which
            // path was asked about.
            const auto fileExists = [&](const QString& fn, bool& accept) {
                asked.push_back(fn);
                accept = false;
            };
            // The first call refuses the overwrite; its result is ignored, and for non-RAR formats
            // the link must survive it.
            ExtractFiles(scope.workspace, {.ArchiveKind = kind,
                                           .Archive = ExtractFixture(archive),
                                           .Destination = dest,
                                           .FileSpec = "FILE_ID.DIZ",
                                           .FileExists = fileExists});
            if (kind != akRAR) { // the RAR extractor does not ask
                EXPECT_EQ(asked, std::vector<QString>{dest + "FILE_ID.DIZ"});
                EXPECT_TRUE(QFileInfo(dest + "FILE_ID.DIZ").isSymLink());
            }

            // The second call has no FileExists callback, so the existing name is replaced, and
            // this must succeed in every format.
            EXPECT_TRUE(ExtractFiles(scope.workspace, {.ArchiveKind = kind,
                                                       .Archive = ExtractFixture(archive),
                                                       .Destination = dest,
                                                       .FileSpec = "FILE_ID.DIZ"}))
                << archive << " " << scope.Extraction().LastError;
            // The link is gone and a regular file holding the member's bytes stands at that name.
            EXPECT_FALSE(QFileInfo(dest + "FILE_ID.DIZ").isSymLink()) << archive;
            EXPECT_EQ(ReadFileBytes((dest + "FILE_ID.DIZ").toStdString()), expected) << archive;
            if (dangling) {
                // Writing through the dangling link would have created outside/x; this checks that
                // it was not created.
                EXPECT_FALSE(QFileInfo::exists(root.path() + "/outside/x")) << archive;
            } else {
                // The live target keeps its contents, so the write did not pass through the link.
                EXPECT_EQ(ReadFileBytes((root.path() + "/outside/x").toStdString()), "kept");
            }
            EXPECT_EQ(FilesBelow(dest).size(), 1u) << archive; // no temporary left
        }
    }
}

// RarPatternMatch compares a stored name with a pattern; the cases show it ignores case and must
// match the whole name.
TEST(ExtractSafety, RarPatternRule)
{
    struct TCase {
        const char* Name;
        const char* Pattern;
        bool Match;
    } cases[] = {
        {"DOCS\\README.TXT", "DOCS\\README.TXT", true},
        {"docs\\readme.txt", "DOCS\\README.TXT", true},
        {"README.TXT", "DOCS\\README.TXT", false},
        {"DOCS\\README.TXT", "README.TXT", false},
        {"README", "*.*", true},
        {"README.TXT", "*.TXT", true},
        {"README.TXT", "*.BIN", false},
        {"A.TXT", "?.TXT", true},
        {"AB.TXT", "?.TXT", false},
        {"DOCS\\A.TXT", "*", true},
        {"DOCS\\A.TXT", "DOCS\\*", true},
        {"A.TXT", "A.TXT2", false},
    };
    // "*" also matches across a backslash, "*.*" matches a name with no dot, "?" stands for
    // exactly one character, and a pattern longer than the name fails.
    for (const TCase& c : cases)
        EXPECT_EQ(RarPatternMatch(c.Name, c.Pattern), c.Match) << c.Name << " " << c.Pattern;
}

struct TDamageSubject {
    int Kind;
    const char* Archive;
};

// Every fixture cut short at several lengths and with bytes changed at many places: each
// run ends, with or without an error, and nothing is written outside the destination.
TEST(ExtractSafety, DamagedArchivesEndWithAnErrorCode)
{
    // Names with a slash are fixture paths from the fixtures root; the others lie under extract/.
    std::vector<TDamageSubject> subjects = {
        {akZIP, "levels.zip"},
        {akTAR, "plain.tar"},
        {akGZ, "DATA.BIN.gz"},
        {akGZ, "named.gz"},
        {akARJ, "methods.arj"},
        {akLHA, "lh5.lzh"},
        {akLHA, "lh0.lzh"},
        {akARC, "auto.arc"},
        {akZOO, "hand.zoo"},
        {akZIP, "attributes.zip"},
        {akZIP, "escape.zip"},
        {akTAR, "escape.tar"},
        // Below tests/fixtures: the archives as the real tools write them.
        {akARC, "realworld/stored1.arc"},
        {akARC, "realworld/packed1.arc"},
        {akTAR, "realworld/sparse.tar"},
        {akTAR, "realworld/links.tar"},
        {akTAR, "realworld/cut.tar"},
        {akGZ, "realworld/two.gz"},
        {akZIP, "realworld/zip64.zip"},
        {akZIP, "realworld/stub.zip"}};
    if (RarExtractionAvailable()) subjects.push_back({akRAR, "rar5.rar"});
    // The fixed seed makes every run damage the same bytes, so a failure can be repeated.
    std::mt19937 random(7);
    // One scope serves all runs, so prompt.Shown gathers every message, and the check at the end
    // proves that Silent kept all of them quiet.
    TExtractTestScope scope;
    QTemporaryDir work;
    for (const TDamageSubject& s : subjects) {
        const std::string name = s.Archive;
        const std::string original = ReadFileBytes(name.find('/') != std::string::npos
                                                       ? std::string(QUORVEX_FIXTURES "/") + name
                                                       : ExtractFixture(name).toStdString());
        // The archive's own extension: some types are recognised by it.
        const std::string archive =
            work.filePath("damaged").toStdString() + name.substr(name.rfind('.'));
        ASSERT_FALSE(original.empty()) << s.Archive;
        std::vector<std::string> variants;
        // There are seven cut lengths; for a 1000-byte archive they are 1, 7, 30, 333, 500, 991
        // and 999, with min keeping short fixtures in range.
        for (size_t cut : {size_t(1), size_t(7), size_t(30), original.size() / 3,
                           original.size() / 2, original.size() - 9, original.size() - 1})
            variants.push_back(original.substr(0, std::min(cut, original.size())));
        // Anywhere, and where the headers are: the front, and the end (ZIP's directory).
        const size_t edge = std::min<size_t>(original.size(), 128);
        // There are 90 changed copies with one to four random bytes each; i % 3 picks the region:
        // anywhere, the first edge bytes, or the last edge bytes.
        for (int i = 0; i < 90; ++i) {
            std::string v = original;
            const int changes = 1 + int(random() % 4);
            for (int k = 0; k < changes; ++k) {
                const size_t r = random();
                // For example, with 1000 bytes and r = 1234, the byte changed is 234 anywhere, 82
                // at the front, or 917 at the end.
                const size_t at = i % 3 == 0   ? r % v.size()
                                  : i % 3 == 1 ? r % edge
                                               : v.size() - 1 - r % edge;
                // The new byte is random and may equal the old one, so a few variants can be
                // identical to the original.
                v[at] = char(random());
            }
            variants.push_back(std::move(v));
        }
        for (const std::string& v : variants) {
            WriteFileBytes(archive, v);
            QTemporaryDir dest;
            const bool ok =
                ExtractFiles(scope.workspace, {.ArchiveKind = s.Kind,
                                               .Archive = QString::fromStdString(archive),
                                               .Destination = dest.path() + "/out/",
                                               .KeepFolders = true,
                                               .Silent = true});
            // Every run either succeeds or leaves a nonzero LastError; no failure goes unreported.
            EXPECT_TRUE(ok || scope.Extraction().LastError != 0) << s.Archive;
            // Any error must be -2 or lie strictly between 25099 and 25900.
            EXPECT_TRUE(
                scope.Extraction().LastError == 0 || scope.Extraction().LastError == -2 ||
                (scope.Extraction().LastError > 25099 && scope.Extraction().LastError < 25900))
                << s.Archive << " " << scope.Extraction().LastError;
            // Even damaged names may only produce files under out/.
            for (const auto& [path, bytes] : FilesBelow(dest.path()))
                EXPECT_EQ(path.rfind("out/", 0), 0u) << path;
        }
    }
    EXPECT_TRUE(scope.prompt.Shown.empty());
}

} // namespace
