// A scan takes description files out of archives into the program's private folder inside the
// temporary folder, silently.

#include "ExtractHelpers.h"
#include "TempDir.h"

#include "archive/ArchiveKinds.h"
#include "extract/UnRAR.h"
#include "scan/DescriptionFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Each case pairs an archive kind with a fixture that holds FILE_ID.DIZ. Every one must give the
// expected bytes in the workspace's own folder.
TEST(TakeOutOfArchive, EveryExtractableFormatGivesItsFileIdDiz)
{
    struct TCase {
        int Kind;
        const char* Archive;
    } cases[] = {{akZIP, "levels.zip"},  {akTAR, "plain.tar"}, {akRAR, "rar5.rar"},
                 {akARJ, "methods.arj"}, {akLHA, "lh5.lzh"},   {akARC, "auto.arc"},
                 {akZOO, "hand.zoo"}};
    TExtractTestScope scope;
    QTemporaryDir temp;
    // The extraction folder is set to a fresh temporary folder, given with a trailing slash.
    scope.workspace.Options().SetExtractDir(temp.path() + "/");
    const QString own = scope.workspace.TemporaryExtractFolder();
    // The workspace's own folder must lie inside it, with a name starting "quorvex-".
    ASSERT_TRUE(own.startsWith(temp.path() + "/quorvex-")) << own.toStdString();
    for (const TCase& c : cases) {
        // RAR is skipped when RAR extraction is not available.
        if (c.Kind == akRAR && !RarExtractionAvailable()) continue;
        const std::string copy = TakeOutOfArchive(
            scope.workspace, c.Kind, ExtractFixture(c.Archive).toStdString(), "FILE_ID.DIZ");
        EXPECT_EQ(copy, (own + "FILE_ID.DIZ").toStdString()) << c.Archive;
        EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(ExpectedFile("FILE_ID.DIZ"))) << c.Archive;
        // Taking out a description file adds nothing to the extraction's temporary file list.
        EXPECT_TRUE(scope.Extraction().TempFiles.isEmpty());
        // Removed so that the next archive's result is not confused with one left by an earlier
        // case.
        QFile::remove(QString::fromStdString(copy));
    }
    // Not in the archive, or a damaged archive: nothing, and no message.
    EXPECT_EQ(TakeOutOfArchive(scope.workspace, akZIP, ExtractFixture("levels.zip").toStdString(),
                               "DESCRIPT.ION"),
              "");
    // TAR content passed as ZIP is treated as damaged: the result is an empty string and no
    // message is shown.
    EXPECT_EQ(TakeOutOfArchive(scope.workspace, akZIP, ExtractFixture("plain.tar").toStdString(),
                               "FILE_ID.DIZ"),
              "");
    EXPECT_EQ(TakeOutOfArchive(scope.workspace, akGZ, ExtractFixture("named.gz").toStdString(),
                               "README.TXT"),
              (own + "README.TXT").toStdString());
    EXPECT_TRUE(scope.prompt.Shown.empty());
}

TEST(TakeOutOfArchive, AFileOfThatNameInTheSharedFolderIsNeitherTakenNorTouched)
{
    TExtractTestScope scope;
    QTemporaryDir shared;
    // Given here without a trailing slash.
    scope.workspace.Options().SetExtractDir(shared.path());
    // What another program (or another user) left under the name a scan would use.
    WriteFileBytes(shared.filePath("FILE_ID.DIZ").toStdString(), "someone else's");
    const std::string copy = TakeOutOfArchive(
        scope.workspace, akZIP, ExtractFixture("levels.zip").toStdString(), "FILE_ID.DIZ");
    // The result is the archive's file, not the file already in the shared folder, and that file
    // keeps its bytes. The copy is in a folder whose name starts "quorvex-".
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(ExpectedFile("FILE_ID.DIZ")));
    EXPECT_EQ(ReadFileBytes(shared.filePath("FILE_ID.DIZ").toStdString()), "someone else's");
    EXPECT_EQ(QFileInfo(QString::fromStdString(copy)).dir().dirName().left(8), "quorvex-");
}

} // namespace
