// The extraction driver: member selection, messages by error code, progress and cancel, the
// temporary file list and its removal at exit.

#include "ExtractHelpers.h"
#include "TempDir.h"

#include "archive/ArchiveKinds.h"
#include "platform/Progress.h"
#include "extract/ExtractMessages.h"
#include "extract/TempExtractedFiles.h"
#include "extract/UnZIP.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Compared exactly, including the carriage return inside the text.
const QString DamagedMessage =
    "An error was encountered while trying to extract files from \rarchive. "
    "The archive file is not supported or damaged.";
const QString UnknownMessage = "Unknown error has occurred while uncompressing file(s).";

// Destinations are passed as folder paths ending in '/'.
QString Dest(const QTemporaryDir& d)
{
    return d.path() + "/";
}

TEST(ExtractDriver, FileSpecSelectsByFileNameInEveryFolder)
{
    TExtractTestScope scope;
    QTemporaryDir dest;
    // The folder part of the spec is ignored, so README.TXT at the top and docs/README.TXT both
    // match.
    ASSERT_TRUE(ExtractFiles(scope.workspace, {.ArchiveKind = akZIP,
                                               .Archive = ExtractFixture("levels.zip"),
                                               .Destination = Dest(dest),
                                               .FileSpec = "docs\\README.TXT",
                                               .KeepFolders = true}));
    auto files = FilesBelow(dest.path());
    EXPECT_EQ(files.size(), 2u); // README.TXT and docs/README.TXT: only file names are compared
    EXPECT_EQ(files["docs/README.TXT"], ReadFileBytes(ExpectedFile("docs/README.TXT")));

    QTemporaryDir bins;
    // In plain.tar "*.BIN" matches one member.
    ASSERT_TRUE(ExtractFiles(scope.workspace, {.ArchiveKind = akTAR,
                                               .Archive = ExtractFixture("plain.tar"),
                                               .Destination = Dest(bins),
                                               .FileSpec = "*.BIN"}));
    EXPECT_EQ(FilesBelow(bins.path()).size(), 1u);
}

TEST(ExtractDriver, TarFolderEntriesMakeTheirFoldersWithStoredFolders)
{
    TExtractTestScope scope;
    const QString archive = QString(QUORVEX_FIXTURES "/archive/gnu.tar");
    QTemporaryDir with, without;
    // With KeepFolders, a folder entry in the TAR creates its folder even when it is empty.
    // Without it, neither that folder nor docs is created.
    ASSERT_TRUE(ExtractFiles(scope.workspace, {.ArchiveKind = akTAR,
                                               .Archive = archive,
                                               .Destination = Dest(with),
                                               .KeepFolders = true}));
    EXPECT_TRUE(QFileInfo(with.filePath("empty")).isDir());
    ASSERT_TRUE(ExtractFiles(
        scope.workspace, {.ArchiveKind = akTAR, .Archive = archive, .Destination = Dest(without)}));
    EXPECT_FALSE(QFileInfo::exists(without.filePath("empty")));
    EXPECT_FALSE(QFileInfo::exists(without.filePath("docs")));
}

TEST(ExtractDriver, KindsWithoutExtractorDoNothing)
{
    TExtractTestScope scope;
    QTemporaryDir dest;
    // A kind with no extractor reports success and writes nothing, even for an archive that does
    // exist.
    EXPECT_TRUE(ExtractFiles(scope.workspace, {.ArchiveKind = akCAB,
                                               .Archive = ExtractFixture("levels.zip"),
                                               .Destination = Dest(dest)}));
    EXPECT_TRUE(FilesBelow(dest.path()).empty());
}

// Fatal errors of the frame end in the message of their code; silent runs show nothing.
TEST(ExtractDriver, FailuresEndInTheMessageOfTheirCode)
{
    // Each case is an archive of the wrong kind or a missing file, with the error code and message
    // it must end in.
    struct TCase {
        int Kind;
        QString Archive;
        int Code;
        QString Message;
    } cases[] = {
        {akZIP, ExtractFixture("methods.arj"), 25138, DamagedMessage}, // ARJ content named .ZIP
        {akZIP, ExtractFixture("missing.zip"), 25139,
         "Sorry, selected file does not exist any more on the media.\rPlease update data for this "
         "media."},
        {akGZ, ExtractFixture("plain.tar"), 25138, DamagedMessage},
    };
    for (const TCase& c : cases) {
        TExtractTestScope scope;
        QTemporaryDir dest;
        // A normal run fails with one error prompt carrying the code's message. The same run with
        // Silent set fails without any prompt.
        EXPECT_FALSE(
            ExtractFiles(scope.workspace,
                         {.ArchiveKind = c.Kind, .Archive = c.Archive, .Destination = Dest(dest)}));
        EXPECT_EQ(scope.Extraction().LastError, c.Code);
        ASSERT_EQ(scope.prompt.Shown.size(), 1u);
        EXPECT_EQ(scope.prompt.Shown[0].Caption, "Extract Error");
        EXPECT_EQ(scope.prompt.Shown[0].Text, c.Message);
        EXPECT_EQ(scope.prompt.Shown[0].Icon, TPromptIcon::Error);

        scope.prompt.Shown.clear();
        EXPECT_FALSE(ExtractFiles(scope.workspace, {.ArchiveKind = c.Kind,
                                                    .Archive = c.Archive,
                                                    .Destination = Dest(dest),
                                                    .Silent = true}));
        EXPECT_TRUE(scope.prompt.Shown.empty());
    }
    // ExtractErrorMessage maps codes directly. -3 and 26999 both fall back to the unknown-error
    // text.
    EXPECT_EQ(ExtractErrorMessage(25125), "Disk is full, not enough space to extract files.");
    EXPECT_EQ(ExtractErrorMessage(25302),
              "This archive file was made by unsupported version of compression program.");
    EXPECT_EQ(ExtractErrorMessage(-3), UnknownMessage);
    EXPECT_EQ(ExtractErrorMessage(26999), UnknownMessage);
}

TEST(ExtractDriver, NothingMatchedInZipIsAnError)
{
    TExtractTestScope scope;
    QTemporaryDir dest;
    // "*.EXE" matches no member of levels.zip, so the run fails.
    EXPECT_FALSE(ExtractFiles(scope.workspace, {.ArchiveKind = akZIP,
                                                .Archive = ExtractFixture("levels.zip"),
                                                .Destination = Dest(dest),
                                                .FileSpec = "*.EXE"}));
    EXPECT_EQ(scope.Extraction().LastError, ExtractFailed); // 26999 is not an extraction code
    EXPECT_EQ(scope.prompt.Shown.at(0).Text, UnknownMessage);
}

// A stored member with one byte changed: warned per member, failed at the end, file kept.
TEST(ExtractDriver, CrcMismatchWarnsAndFailsButKeepsTheFile)
{
    TExtractTestScope scope;
    QTemporaryDir work;
    std::string bytes = ReadFileBytes(ExtractFixture("levels.zip").toStdString());
    // Changes one byte inside the stored text of a member, so its data no longer matches its CRC.
    const size_t at = bytes.find("Test archive");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'B';
    const std::string archive = work.filePath("bad.zip").toStdString();
    WriteFileBytes(archive, bytes);
    EXPECT_FALSE(ExtractFiles(scope.workspace, {.ArchiveKind = akZIP,
                                                .Archive = QString::fromStdString(archive),
                                                .Destination = work.path() + "/out/",
                                                .FileSpec = "FILE_ID.DIZ"}));
    // The run fails with this code. First a warning names the extracted path, then an error for
    // the whole run, and the damaged file stays on disk.
    EXPECT_EQ(scope.Extraction().LastError, 25117);
    ASSERT_EQ(scope.prompt.Shown.size(), 2u);
    EXPECT_EQ(scope.prompt.Shown[0].Caption, "Warning");
    EXPECT_EQ(scope.prompt.Shown[0].Text,
              "CRC check failed on extracting " + work.path() + "/out/FILE_ID.DIZ");
    EXPECT_EQ(scope.prompt.Shown[1].Text, "CRC check has failed. Archive file may be damaged.");
    EXPECT_TRUE(QFileInfo::exists(work.path() + "/out/FILE_ID.DIZ"));
}

TEST(ExtractDriver, ProgressWindowAndCancel)
{
    // The same run is done twice, once answering No and once Yes to the cancel question.
    for (int answer : {pbNo, pbYes}) {
        TRecordingProgress progress;
        // The recorded progress asks to cancel after one advance, which brings up the "Cancel
        // extract" question during the run.
        progress.CancelAfterAdvances = 1;
        TExtractTestScope scope(&progress);
        scope.prompt.Answers = {answer};
        QTemporaryDir dest;
        const bool ok = ExtractFiles(scope.workspace, {.ArchiveKind = akZIP,
                                                       .Archive = ExtractFixture("levels.zip"),
                                                       .Destination = Dest(dest),
                                                       .ShowProgress = true,
                                                       .KeepFolders = true});
        // The log starts with the wait text, then the status line, then the first member's name.
        // By the end the wait window is gone and the status text is empty.
        EXPECT_EQ(progress.Log.front(), "wait:Extracting files");
        EXPECT_EQ(progress.Log.at(1), "status:Extracting file(s), please wait");
        EXPECT_EQ(progress.Log.at(2), "wait:Extracting FILE_ID.DIZ");
        EXPECT_FALSE(progress.WaitExists());
        EXPECT_EQ(progress.StatusText(), "");
        ASSERT_GE(scope.prompt.Shown.size(), 1u);
        EXPECT_EQ(scope.prompt.Shown[0].Caption, "Cancel extract");
        // No goes on to unpack all four members, README.TXT among them. Yes stops with the cancel
        // code, ends with the unknown-error message and leaves fewer files.
        if (answer == pbNo) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(FilesBelow(dest.path()).size(), 4u);
            EXPECT_NE(
                std::find(progress.Log.begin(), progress.Log.end(), "wait:Extracting README.TXT"),
                progress.Log.end());
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(scope.Extraction().LastError, ExtractCanceled);
            EXPECT_EQ(scope.prompt.Shown.back().Text, UnknownMessage);
            EXPECT_LT(FilesBelow(dest.path()).size(), 4u);
        }
    }
}

TEST(ExtractDriver, TemporaryFilesAreListedAndRemovedAtExitAsTheSettingSays)
{
    TExtractTestScope scope;
    QTemporaryDir dest;
    ASSERT_TRUE(ExtractFiles(scope.workspace, {.ArchiveKind = akZIP,
                                               .Archive = ExtractFixture("levels.zip"),
                                               .Destination = Dest(dest),
                                               .FileSpec = "*.BIN",
                                               .Temporary = true}));
    // With Temporary set, the unpacked file's full path is added to the list and the file is left
    // writable but not executable by its owner.
    ASSERT_EQ(scope.Extraction().TempFiles.size(), 1);
    const QString unpacked = scope.Extraction().TempFiles[0];
    EXPECT_EQ(unpacked, dest.path() + "/DATA.BIN");
    EXPECT_EQ(QFile::permissions(unpacked) & (QFileDevice::WriteOwner | QFileDevice::ExeOwner),
              QFileDevice::WriteOwner);

    // AlwaysLeaveTemp keeps the file. AskRemoveTemp answered No also keeps it, after a prompt
    // captioned "Quorvex".
    scope.workspace.Options().SetTempRemoval(TTempRemoval::AlwaysLeaveTemp);
    RemoveTempExtractedFiles(scope.workspace);
    EXPECT_TRUE(QFileInfo::exists(unpacked));
    scope.prompt.Answers = {pbNo};
    scope.workspace.Options().SetTempRemoval(TTempRemoval::AskRemoveTemp);
    RemoveTempExtractedFiles(scope.workspace);
    EXPECT_TRUE(QFileInfo::exists(unpacked));
    EXPECT_EQ(scope.prompt.Shown.at(0).Caption, "Quorvex");
    scope.workspace.Options().SetTempRemoval(TTempRemoval::AskRemoveTemp);
    // With no scripted answer left, the default removes the file and empties the list.
    RemoveTempExtractedFiles(scope.workspace); // default answer: Yes
    EXPECT_FALSE(QFileInfo::exists(unpacked));
    EXPECT_TRUE(scope.Extraction().TempFiles.isEmpty());

    // Unpacked again, not temporarily: the name leaves the list.
    ASSERT_TRUE(ExtractFiles(scope.workspace, {.ArchiveKind = akZIP,
                                               .Archive = ExtractFixture("levels.zip"),
                                               .Destination = Dest(dest),
                                               .FileSpec = "*.BIN",
                                               .Temporary = true}));
    // The same file unpacked again without Temporary drops its name from the list.
    // AlwaysRemoveTemp then finds nothing to remove, leaves the file and asks nothing.
    ASSERT_TRUE(ExtractFiles(scope.workspace, {.ArchiveKind = akZIP,
                                               .Archive = ExtractFixture("levels.zip"),
                                               .Destination = Dest(dest),
                                               .FileSpec = "*.BIN"}));
    EXPECT_TRUE(scope.Extraction().TempFiles.isEmpty());
    scope.prompt.Shown.clear();
    scope.workspace.Options().SetTempRemoval(TTempRemoval::AlwaysRemoveTemp);
    RemoveTempExtractedFiles(scope.workspace);
    EXPECT_TRUE(QFileInfo::exists(unpacked));
    EXPECT_TRUE(scope.prompt.Shown.empty());
}

TEST(ExtractDriver, ExistingFilesAreOverwrittenUnlessRefused)
{
    TExtractTestScope scope;
    QTemporaryDir dest;
    WriteFileBytes(dest.filePath("DATA.BIN").toStdString(), "old");
    // With no FileExists handler, an existing file is overwritten.
    ASSERT_TRUE(ExtractFiles(scope.workspace, {.ArchiveKind = akGZ,
                                               .Archive = ExtractFixture("DATA.BIN.gz"),
                                               .Destination = Dest(dest)}));
    EXPECT_EQ(ReadFileBytes(dest.filePath("DATA.BIN").toStdString()),
              ReadFileBytes(ExpectedFile("DATA.BIN")));

    WriteFileBytes(dest.filePath("README.TXT").toStdString(), "old");
    // A handler that refuses each existing file leaves README.TXT as it was, while FILE_ID.DIZ,
    // which did not exist, is still unpacked.
    const auto fileExists = [](const QString&, bool& accept) { accept = false; };
    ExtractFiles(scope.workspace, {.ArchiveKind = akTAR,
                                   .Archive = ExtractFixture("plain.tar"),
                                   .Destination = Dest(dest),
                                   .FileExists = fileExists});
    EXPECT_EQ(ReadFileBytes(dest.filePath("README.TXT").toStdString()), "old");
    EXPECT_EQ(ReadFileBytes(dest.filePath("FILE_ID.DIZ").toStdString()),
              ReadFileBytes(ExpectedFile("FILE_ID.DIZ")));
}

TEST(ExtractDriver, EncryptedZipMembers)
{
    TExtractTestScope scope;
    const QString archive =
        QString::fromStdString(std::string(QUORVEX_FIXTURES "/decompress/zip_crypt.zip"));
    QTemporaryDir dest;
    // Through the driver, with no password given, the run fails with code 25172 and leaves no file
    // of the encrypted member.
    EXPECT_FALSE(ExtractFiles(
        scope.workspace, {.ArchiveKind = akZIP, .Archive = archive, .Destination = Dest(dest)}));
    EXPECT_EQ(scope.Extraction().LastError, 25172);
    EXPECT_EQ(scope.prompt.Shown.at(0).Text, UnknownMessage);
    EXPECT_TRUE(FilesBelow(dest.path()).empty()); // nothing left of the member without its password

    TUnZIP unzip;
    unzip.SetArchiveFile(archive);
    unzip.ExtractDir = Dest(dest);
    unzip.SetFileSpec("small.txt");
    int asked = 0;
    // The component alone asks twice: the first answer is wrong, the second is right. One error is
    // reported for the wrong password.
    unzip.OnGetPassword = [&](TUnBase&, const QString&, QString& password, bool&) {
        password = ++asked == 1 ? "wrong" : "secret";
    };
    std::vector<int> errors;
    unzip.OnError = [&](TArchiveComponent&, const QString&, const QString&, int code) {
        errors.push_back(code);
    };
    unzip.Extract();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(errors, std::vector<int>{26517});
    // Only the password that worked is kept in Passwords.
    EXPECT_EQ(unzip.Passwords, QStringList{"secret"});
    EXPECT_EQ(ReadFileBytes(dest.filePath("small.txt").toStdString()),
              ReadFileBytes(QUORVEX_FIXTURES "/decompress/small.txt"));
}

} // namespace

namespace
{

TEST(ExtractDriver, ReadOnlyMembersAreLeftWritable)
{
    TExtractTestScope scope;
    QTemporaryDir dest;
    ExtractFiles(scope.workspace, {.ArchiveKind = akZIP,
                                   .Archive = ExtractFixture("attributes.zip"),
                                   .Destination = Dest(dest),
                                   .FileSpec = "READONLY.TXT"});
    // Through the driver the run succeeds, and the member marked read-only in the archive ends up
    // writable by its owner.
    EXPECT_EQ(scope.Extraction().LastError, 0);
    EXPECT_TRUE(QFile::permissions(dest.filePath("READONLY.TXT")) & QFileDevice::WriteOwner);

    // The component alone keeps the archive's attribute; the driver's end handler resets it.
    QTemporaryDir alone;
    TUnZIP unzip;
    unzip.SetArchiveFile(ExtractFixture("attributes.zip"));
    unzip.ExtractDir = Dest(alone);
    unzip.SetFileSpec("READONLY.TXT");
    unzip.Extract();
    // The component alone leaves the file without owner write permission.
    EXPECT_FALSE(QFile::permissions(alone.filePath("READONLY.TXT")) & QFileDevice::WriteOwner);
    QFile::setPermissions(alone.filePath("READONLY.TXT"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// ZIP and gzip show a decoder's error at once and go on; the member fails with that error,
// leaves no file, and a file of its name stays as it was.
TEST(ExtractDriver, UnsupportedMethodsInZipAndGzip)
{
    const QString methodMessage =
        "Archive file is using unknown or unsupported compression method.";
    TExtractTestScope scope;
    QTemporaryDir dest;
    // A BZIP2 member gives two prompts: an information prompt shown at once, then the run's error
    // with the method message. No file is left.
    EXPECT_FALSE(ExtractFiles(scope.workspace, {.ArchiveKind = akZIP,
                                                .Archive = ExtractFixture("attributes.zip"),
                                                .Destination = Dest(dest),
                                                .FileSpec = "BZIP2.TXT"}));
    EXPECT_EQ(scope.Extraction().LastError, 25200);
    ASSERT_EQ(scope.prompt.Shown.size(), 2u);
    EXPECT_EQ(scope.prompt.Shown[0].Text, "Unsupported compression method");
    EXPECT_EQ(scope.prompt.Shown[0].Icon, TPromptIcon::Information);
    EXPECT_EQ(scope.prompt.Shown[1].Text, methodMessage);
    EXPECT_TRUE(FilesBelow(dest.path()).empty());

    WriteFileBytes(dest.filePath("BZIP2.TXT").toStdString(), "old");
    // Unpacking the whole archive keeps the existing BZIP2.TXT as it was, still unpacks
    // READONLY.TXT, and leaves exactly these two files.
    EXPECT_FALSE(ExtractFiles(scope.workspace, {.ArchiveKind = akZIP,
                                                .Archive = ExtractFixture("attributes.zip"),
                                                .Destination = Dest(dest)}));
    EXPECT_EQ(ReadFileBytes(dest.filePath("BZIP2.TXT").toStdString()), "old");
    EXPECT_TRUE(QFileInfo::exists(dest.filePath("READONLY.TXT")));
    EXPECT_EQ(FilesBelow(dest.path()).size(), 2u);

    // The older single-file compressors' data named .GZ: a method we do not unpack.
    scope.prompt.Shown.clear();
    QTemporaryDir work;
    const std::string compressed = work.filePath("NOTES.TXT.GZ").toStdString();
    // The .Z fixture's bytes saved under a .GZ name give the same two messages and produce no
    // output file.
    WriteFileBytes(compressed, ReadFileBytes(QUORVEX_FIXTURES "/archive/notes.txt.Z"));
    EXPECT_FALSE(ExtractFiles(scope.workspace, {.ArchiveKind = akGZ,
                                                .Archive = QString::fromStdString(compressed),
                                                .Destination = Dest(work)}));
    ASSERT_EQ(scope.prompt.Shown.size(), 2u);
    EXPECT_EQ(scope.prompt.Shown[0].Text, "Unsupported compression method");
    EXPECT_EQ(scope.prompt.Shown[1].Text, methodMessage);
    EXPECT_FALSE(QFileInfo::exists(work.filePath("NOTES.TXT")));
}

// auto.arc (DATA.BIN, FILE_ID.DIZ, README.TXT) with FILE_ID.DIZ's method turned into 10,
// which is not unpacked here.
QString ArcWithSecondMemberOfMethod10(const QTemporaryDir& dir)
{
    std::string arc = ReadFileBytes(ExtractFixture("auto.arc").toStdString());
    // Reads four bytes at the given position as an unsigned value, lowest byte first.
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(arc[at])) | uint32_t(uint8_t(arc[at + 1])) << 8 |
               uint32_t(uint8_t(arc[at + 2])) << 16 | uint32_t(uint8_t(arc[at + 3])) << 24;
    };
    // The position comes from fixed numbers in the fixture. The two checks below confirm a marker
    // byte and the member name there before any byte is changed.
    const size_t second = 29 + u32(15);
    EXPECT_EQ(arc[second], '\x1A');
    EXPECT_EQ(arc.substr(second + 2, 11), "FILE_ID.DIZ");
    // The byte right after the marker is set to 10, the method the file's comment says is not
    // unpacked.
    arc[second + 1] = 10;
    const QString changed = dir.filePath("CHANGED.ARC");
    WriteFileBytes(changed.toStdString(), arc);
    return changed;
}

TEST(ExtractDriver, UnsupportedMethodsInLhaAndArc)
{
    TExtractTestScope scope;
    QTemporaryDir dest;
    // lh6.lzh with its method turned into -lzs-, which is not unpacked here.
    std::string lzs = ReadFileBytes(ExtractFixture("lh6.lzh").toStdString());
    const size_t method = lzs.find("-lh6-");
    ASSERT_NE(method, std::string::npos);
    // The method text in the LHA header is replaced with one of the same length, so the header
    // layout stays the same.
    lzs.replace(method, 5, "-lzs-");
    const std::string lzsFile = dest.filePath("LZS.LZH").toStdString();
    WriteFileBytes(lzsFile, lzs);
    EXPECT_FALSE(ExtractFiles(scope.workspace, {.ArchiveKind = akLHA,
                                                .Archive = QString::fromStdString(lzsFile),
                                                .Destination = Dest(dest)}));
    EXPECT_EQ(scope.Extraction().LastError, 25200);
    EXPECT_EQ(scope.prompt.Shown.at(0).Text,
              "Archive file is using unknown or unsupported compression method.");

    // The second ARC member's method turned into 10: it is passed over, the others unpacked.
    const QString changed = ArcWithSecondMemberOfMethod10(dest);
    QTemporaryDir out;
    // The ARC run fails with the same code, but the members on either side are still unpacked,
    // giving two files.
    EXPECT_FALSE(ExtractFiles(
        scope.workspace, {.ArchiveKind = akARC, .Archive = changed, .Destination = Dest(out)}));
    EXPECT_EQ(scope.Extraction().LastError, 25200);
    auto files = FilesBelow(out.path());
    EXPECT_EQ(files.size(), 2u);
    EXPECT_EQ(files["DATA.BIN"], ReadFileBytes(ExpectedFile("DATA.BIN")));
}

// Viewing or launching one member takes it alone out of the archive: a member beside it that
// is packed with a method not unpacked here must not fail the call.
TEST(ExtractDriver, ArcMemberBesideOneOfAnUnsupportedMethodIsUnpacked)
{
    QTemporaryDir dir;
    const QString changed = ArcWithSecondMemberOfMethod10(dir);
    const struct {
        const char* Spec;
        bool Result;
        int Error;
        const char* File; // unpacked
    } cases[] = {
        {"DATA.BIN", true, 0, "DATA.BIN"},
        {"README.TXT", true, 0, "README.TXT"},
        {"FILE_ID.DIZ", false, 25200, nullptr},
    };
    // Each spec selects one member and unpacks it as a temporary file. Only FILE_ID.DIZ, the
    // changed member, fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Spec);
        TExtractTestScope scope;
        QTemporaryDir out;
        EXPECT_EQ(ExtractFiles(scope.workspace, {.ArchiveKind = akARC,
                                                 .Archive = changed,
                                                 .Destination = Dest(out),
                                                 .FileSpec = c.Spec,
                                                 .Temporary = true}),
                  c.Result);
        EXPECT_EQ(scope.Extraction().LastError, c.Error);
        auto files = FilesBelow(out.path());
        // When a file is expected, no prompt may be shown and exactly that one file must be
        // unpacked.
        if (!c.File) {
            EXPECT_TRUE(files.empty());
            continue;
        }
        EXPECT_TRUE(scope.prompt.Shown.empty());
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[c.File], ReadFileBytes(ExpectedFile(c.File)));
    }
}

} // namespace
