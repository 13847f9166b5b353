// Writing catalog descriptions back to a medium: which items each list file gets, what the
// old files held staying as it was, FILE_ID.DIZ, sub-folders, empty files, owner and
// permissions, symbolic links, the write probe, and the round trip through a new scan.

#include "../scan/ScanTestSupport.h"

#include "descexport/DescExport.h"
#include "descexport/ExportCommand.h"
#include "platform/FileSystem.h"
#include "scan/DescriptionFiles.h"
#include "scan/DescriptionText.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

class DescExport : public ScanTest
{
protected:
    // The Disk of a catalogued copy of the medium folder: readme.txt, "My File.txt", a folder
    // Docs with a.txt and a folder Empty, all described as the tests set them.
    void SetUp() override
    {
        ScanTest::SetUp();
        Folder("Docs");
        Folder("Empty");
        File("readme.txt", "r");
        File("My File.txt", "m");
        File("Docs/a.txt", "a");
        disk = b.Disk(catalog, "D");
        b.File(disk, "readme.txt", 1, "Read me first");
        b.File(disk, "My File.txt", 1, "Two\r\nlines");
        b.File(disk, "plain.txt", 1);
        docs = b.Folder(disk, "Docs", ifDescribedFiles);
        static_cast<TFolderRec*>(docs->Data)->Description.Assign("The documents");
        b.File(docs, "a.txt", 1, "About a");
        empty = b.Folder(disk, "Empty");
    }
    std::string Read(const std::string& rel) const { return ReadFileBytes(At(rel)); }
    TDescExportReport Export(TTreeNode* node, TDescExportOptions options)
    {
        std::string folders = node == disk ? std::string() : ItemPath(node->Data, true, false);
        std::replace(folders.begin(), folders.end(), '\\', '/');
        if (!folders.empty()) folders.erase(0, 1);
        return ExportDescriptions(node, root, folders, options);
    }
    static std::vector<std::string> SkippedPaths(const TDescExportReport& report)
    {
        std::vector<std::string> paths;
        for (const TDescExportSkip& s : report.Skipped)
            paths.push_back(s.Path + " " + SkipReasonText(s.Reason));
        return paths;
    }

    TTreeNode* disk = nullptr;
    TTreeNode* docs = nullptr;
    TTreeNode* empty = nullptr;
};

TEST_F(DescExport, ListFilesHoldChildFoldersThenFiles)
{
    TDescExportOptions o;
    Export(disk, o);
    EXPECT_EQ(Read("Descript.ion"), "Docs The documents\r\n"
                                    "readme.txt Read me first\r\n"
                                    "\"My File.txt\" Two" +
                                        std::string(37, ' ') + " lines\r\n");
    o.Format = TDescFormat::FilesBbs;
    o.Subfolders = true;
    const TDescExportReport report = Export(disk, o);
    EXPECT_EQ(Read("Files.bbs"), "Docs         The documents\r\n"
                                 "readme.txt   Read me first\r\n"
                                 "\"My File.txt\"\r\n"
                                 "             Two\r\n"
                                 "             lines\r\n");
    EXPECT_EQ(Read("Docs/Files.bbs"), "a.txt        About a\r\n");
    // Nothing to say about Empty: no file made there.
    EXPECT_FALSE(FileExists(At("Empty/Files.bbs")));
    EXPECT_EQ(report.Written.size(), 2u);
}

TEST_F(DescExport, FolderWithoutDescribedFilesGivesOnlyItsChildren)
{
    // A folder of a current-format catalog without the described-files mark has its file
    // descriptions from the user, not from a description file: they are not written.
    SetItemBits(docs->Data, ifDescribedFiles, false);
    b.Folder(docs, "Sub");
    static_cast<TFolderRec*>(docs->Child(0)->Data)->Description.Assign("Sub folder");
    Folder("Docs/Sub");
    Export(docs, {});
    EXPECT_EQ(Read("Docs/Descript.ion"), "Sub Sub folder\r\n");
    static_cast<TCatalogRec*>(catalog->Data)->CurrentFormat = 0;
    Export(docs, {});
    EXPECT_EQ(Read("Docs/Descript.ion"), "Sub Sub folder\r\na.txt About a\r\n");
}

// The old file's lines stay where they stood, byte for byte, unless they are an entry the
// catalog replaces; names are told apart by their bytes (the medium here minds letter case),
// kept entries are not cut, and the catalog's new entries go at the end, in front of a DOS
// end-of-file mark.
TEST_F(DescExport, LinesTheCatalogDoesNotOwnAreNotLostNorReordered)
{
    b.File(disk, "caf\xe8.txt", 1, "Grave new");
    b.File(disk, "long.txt", 1, "short");
    const std::string myFile = "\"My File.txt\" Two" + std::string(37, ' ') + " lines\r\n";
    const std::string ionTail = "\r\nDocs The documents\r\n" + myFile;
    const std::string ionHead = "caf\xe9.txt Acute accent\r\n"
                                "caf\xe8.txt Grave accent\r\n"
                                "README.TXT Upper case, another file on this medium\r\n";
    const std::string ionMiddle = "noline\r\n"
                                  " indented line\r\n"
                                  "readme.txt A second entry for readme\r\n"
                                  "ctl.txt \x01"
                                  "control\r\n"
                                  "\r\n";
    const std::string longLine = "long.txt " + std::string(600, 'x') + "\r\n";
    const std::string ionOld = ionHead + "readme.txt   Old words, kept as they stood\r\n" +
                               ionMiddle + longLine + "last line without end";

    const std::string bbsHead = "===== Files in this area =====\r\n"
                                "Header\r\n";
    const std::string bbsMiddle = "\r\n"
                                  "; a comment line here\r\n"
                                  "caf\xe9.txt    Acute\r\n";
    const std::string bbsOld = bbsHead +
                               "readme.txt  Old text\r\n"
                               "            more old text\r\n" +
                               bbsMiddle + "caf\xe8.txt    Grave\r\n\x1a";
    const std::string in13(13, ' ');
    const std::string bbsAdded = "Docs         The doc\r\n"
                                 "\"My File.txt\"\r\n" +
                                 in13 + "Two\r\n" + in13 +
                                 "lines\r\n"
                                 "long.txt     short\r\n";

    const struct {
        TDescFormat Format;
        bool Keep;
        std::string Old, Expected;
    } cases[] = {
        {TDescFormat::DescriptIon, true, ionOld, ionOld + ionTail},
        {TDescFormat::DescriptIon, false, ionOld,
         "caf\xe9.txt Acute accent\r\n"
         "caf\xe8.txt Grave new\r\n"
         "README.TXT Upper case, another file on this medium\r\n"
         "readme.txt Read me first\r\n" +
             ionMiddle + "long.txt short\r\n" + "last line without end" + ionTail},
        {TDescFormat::FilesBbs, true, bbsOld,
         bbsOld.substr(0, bbsOld.size() - 1) + bbsAdded + "\x1a"},
        {TDescFormat::FilesBbs, false, bbsOld,
         bbsHead + "readme.txt   Read me\r\n" + bbsMiddle + "caf\xe8.txt     Grave n\r\n" +
             bbsAdded + "\x1a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.Format)) + (c.Keep ? " keep" : " replace"));
        const std::string name = DescFileName(c.Format);
        File(name, c.Old);
        TDescExportOptions o;
        o.Format = c.Format;
        o.KeepExisting = c.Keep;
        o.MaxChars = c.Format == TDescFormat::FilesBbs ? 7 : 0;
        Export(disk, o);
        EXPECT_EQ(Read(name), c.Expected);
        std::remove(At(name).c_str());
    }
}

// Nothing the program did not write is deleted: a file goes only when it holds nothing at all,
// and one too large to read whole is left alone and reported.
TEST_F(DescExport, FileIsDeletedOnlyWhenNothingInItWasSomeoneElses)
{
    const struct {
        TDescFormat Format;
        std::string Old;
        bool Removed;
    } cases[] = {
        {TDescFormat::DescriptIon, "", true},
        {TDescFormat::DescriptIon, "\r\n", false},
        {TDescFormat::DescriptIon, "Just some notes\r\n", false},
        {TDescFormat::DescriptIon, "noline\r\nctl.txt \x02x\r\n", false},
        {TDescFormat::FilesBbs, "Header\r\n-----------------\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Old);
        const std::string path = At(std::string("Empty/") + DescFileName(c.Format));
        WriteFileBytes(path, c.Old);
        TDescExportOptions o;
        o.Format = c.Format;
        const TDescExportReport report = Export(empty, o);
        EXPECT_EQ(ReadFileBytes(path), c.Removed ? "" : c.Old);
        EXPECT_EQ(FileExists(path), !c.Removed);
        EXPECT_EQ(report.Removed.size(), c.Removed ? 1u : 0u);
        EXPECT_TRUE(report.Written.empty());
        std::remove(path.c_str());
    }

    // Sparse: the size is there without the bytes.
    const std::string big = At("Descript.ion");
    WriteFileBytes(big, "readme.txt Old\r\n");
    ASSERT_EQ(::truncate(big.c_str(), off_t(MaxListFileSize) + 1), 0);
    const TDescExportReport report = Export(disk, {});
    EXPECT_EQ(SkippedPaths(report),
              std::vector<std::string>{big + " " + SkipReasonText(TDescSkipReason::TooLarge)});
    struct stat st {
    };
    ASSERT_EQ(::stat(big.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, off_t(MaxListFileSize) + 1);
    EXPECT_TRUE(report.Written.empty());
}

// A file written anew keeps the old one's owner and permissions; a new one gets what the
// user's umask leaves of 0666, not the 0600 of a private temporary file.
TEST_F(DescExport, WrittenFileKeepsOwnerAndModeOfTheOldOne)
{
    const mode_t oldMask = ::umask(027);
    File("Descript.ion", "gone.txt Not in the catalog\r\n");
    ASSERT_EQ(::chmod(At("Descript.ion").c_str(), 0664), 0);
    const bool owned = ::chown(At("Descript.ion").c_str(), 1234, 4321) == 0;
    TDescExportOptions o;
    o.Subfolders = true;
    const TDescExportReport report = Export(disk, o);
    ::umask(oldMask);
    ASSERT_EQ(report.Written.size(), 2u);
    struct stat st {
    };
    ASSERT_EQ(::stat(At("Descript.ion").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    if (owned) {
        EXPECT_EQ(st.st_uid, 1234u);
        EXPECT_EQ(st.st_gid, 4321u);
    }
    ASSERT_EQ(::stat(At("Docs/Descript.ion").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "a new file: 0666 less the umask";
}

// A catalogued folder or a description file that is now a symbolic link is not followed:
// nothing outside the medium is read, written or deleted, and the export says what it left.
TEST_F(DescExport, SymbolicLinksOutOfTheMediumAreNotFollowed)
{
    const std::string outside = dir.Path("outside");
    QDir().mkpath(QString::fromStdString(outside));
    const std::string outsideList = "outside.txt Outside line\r\n";
    WriteFileBytes(outside + "/Descript.ion", outsideList);
    WriteFileBytes(outside + "/File_id.diz", "outside diz\r\n");
    WriteFileBytes(outside + "/secret.txt", "secret.txt Secret words\r\n");
    static_cast<TDiskRec*>(disk->Data)->Description.Assign("The disk");

    const struct {
        const char* Link; // below the medium's root
        const char* To;
        TDescFormat Format;
        bool FromDocs; // the export starts at the folder that is now a link
    } cases[] = {
        {"Docs", "../outside", TDescFormat::DescriptIon, false},
        {"Docs", "../outside", TDescFormat::DescriptIon, true},
        {"Docs", "../outside", TDescFormat::FileIdDiz, false},
        {"Descript.ion", "../outside/secret.txt", TDescFormat::DescriptIon, false},
        {"File_id.diz", "../outside/File_id.diz", TDescFormat::FileIdDiz, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Link) + (c.FromDocs ? " from Docs" : ""));
        const bool folder = std::string(c.Link) == "Docs";
        if (folder) QDir(QString::fromStdString(At("Docs"))).removeRecursively();
        ASSERT_EQ(::symlink(c.To, At(c.Link).c_str()), 0);
        ASSERT_TRUE(FileExists(At(c.Link) + (folder ? "/Descript.ion" : "")));
        TDescExportOptions o;
        o.Format = c.Format;
        o.Subfolders = true;
        o.KeepExisting = false;
        const TDescExportReport report = Export(c.FromDocs ? docs : disk, o);
        EXPECT_EQ(
            SkippedPaths(report),
            std::vector<std::string>{At(c.Link) + " " + SkipReasonText(TDescSkipReason::Link)});
        EXPECT_EQ(ReadFileBytes(outside + "/Descript.ion"), outsideList);
        EXPECT_EQ(ReadFileBytes(outside + "/File_id.diz"), "outside diz\r\n");
        EXPECT_EQ(ReadFileBytes(outside + "/secret.txt"), "secret.txt Secret words\r\n");
        EXPECT_EQ(QDir(QString::fromStdString(outside)).entryList(QDir::Files).size(), 3);
        EXPECT_TRUE(QFileInfo(QString::fromStdString(At(c.Link))).isSymLink());
        for (const std::string& written : report.Written)
            EXPECT_EQ(written.rfind(root + "/", 0), 0u) << written;
        for (const char* made :
             {c.Link, "Descript.ion", "File_id.diz", "Docs/Descript.ion", "Docs/File_id.diz"})
            std::remove(At(made).c_str());
        Folder("Docs");
    }
}

TEST_F(DescExport, FileIdDizPerFolderKeptWhenAsked)
{
    static_cast<TDiskRec*>(disk->Data)->Description.Assign("The disk\r\nsecond line");
    File("Docs/FILE_ID.DIZ", "old diz\r\n");
    TDescExportOptions o;
    o.Format = TDescFormat::FileIdDiz;
    o.Subfolders = true;
    Export(disk, o);
    EXPECT_EQ(Read("File_id.diz"), "The disk\r\nsecond line\r\n");
    EXPECT_EQ(Read("Docs/FILE_ID.DIZ"), "old diz\r\n");
    EXPECT_FALSE(FileExists(At("Empty/File_id.diz")));
    o.KeepExisting = false;
    o.MaxChars = 3;
    o.MaxLines = 1;
    Export(disk, o);
    EXPECT_EQ(Read("File_id.diz"), "The\r\n");
    // The existing file is rewritten under its own name, not beside it.
    EXPECT_EQ(Read("Docs/FILE_ID.DIZ"), "The\r\n");
    EXPECT_FALSE(FileExists(At("Docs/File_id.diz")));
}

TEST_F(DescExport, TargetThatIsNoFileIsLeftAndReported)
{
    // A list file's name taken by a folder: reported and left.
    Folder("Docs/Descript.ion");
    const TDescExportReport report = Export(docs, {});
    EXPECT_EQ(SkippedPaths(report),
              std::vector<std::string>{At("Docs/Descript.ion") + " " +
                                       SkipReasonText(TDescSkipReason::NotAFile)});
    EXPECT_TRUE(QFileInfo(QString::fromStdString(At("Docs/Descript.ion"))).isDir());
    EXPECT_TRUE(QDir(QString::fromStdString(At("Docs")))
                    .entryList({"DSC*", ".quorvex*"}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
}

TEST_F(DescExport, FolderNamesFromADamagedCatalogStayOnTheMedium)
{
    // Names no scan makes: exported as they stand, they would write above the medium's root.
    for (const char* name : {"..", ".", "../..", "x/../.."}) {
        TTreeNode* bad = b.Folder(disk, name, ifDescribedFiles);
        static_cast<TFolderRec*>(bad->Data)->Description.Assign("bad");
        b.File(bad, "escaped.txt", 1, "must not be written");
    }
    TDescExportOptions o;
    o.Subfolders = true;
    const TDescExportReport report = Export(disk, o);
    for (const std::string& written : report.Written)
        EXPECT_EQ(written.rfind(root + "/", 0), 0u) << written;
    EXPECT_EQ(report.Written.size(), 2u); // the root's and Docs' lists
    const std::string above = root.substr(0, root.rfind('/'));
    EXPECT_FALSE(FileExists(above + "/Descript.ion"));
    EXPECT_FALSE(FileExists(above.substr(0, above.rfind('/')) + "/Descript.ion"));
}

// The medium's root may be closed to the user while the folder to be written is open to him
// (a folder disk on the system volume): the write probe is made in that folder. Here the root
// is a read-only mount and Docs a writable one.
TEST_F(DescExport, WriteProbeIsMadeInTheFolderBeingWritten)
{
    TScanResult scanned = Run({});
    ASSERT_TRUE(scanned.NewDisk);
    TTreeNode* scannedDisk = scanned.NewDisk;
    TTreeNode* scannedDocs = nullptr;
    for (const auto& child : scannedDisk->Children())
        if (child->Text == "Docs") scannedDocs = child.get();
    ASSERT_TRUE(scannedDocs);
    static_cast<TFolderRec*>(scannedDocs->Data)->Description.Assign("The documents");
    for (TFileRec* f = scannedDocs->Data->Next; f; f = f->Next)
        f->Description.Assign("About " + std::string(f->Name()));
    SetItemBits(scannedDocs->Data, ifDescribedFiles, true);
    File("Descript.ion", "old.txt Old line\r\n");

    auto run = [](const QString& program, const QStringList& args) {
        return QProcess::execute(program, args) == 0;
    };
    const QString rootQ = QString::fromStdString(root), docsQ = QString::fromStdString(At("Docs"));
    if (!run("mount", {"--bind", rootQ, rootQ})) GTEST_SKIP() << "cannot mount here";
    struct TUnmount {
        QStringList at;
        ~TUnmount()
        {
            for (const QString& m : at)
                QProcess::execute("umount", {"-l", m});
        }
    } unmount{{rootQ}};
    ASSERT_TRUE(run("mount", {"-o", "remount,bind,ro", rootQ}));
    ASSERT_TRUE(run("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", docsQ}));
    unmount.at.prepend(docsQ);
    File("Docs/a.txt", "a");

    const std::optional<TDescExportTarget> target =
        PrepareDescriptionExport(workspace, scannedDocs);
    ASSERT_TRUE(target) << (prompt.Shown.empty() ? std::string()
                                                 : prompt.Shown.back().Text.toStdString());
    EXPECT_EQ(target->Folders, "Docs");
    RunDescriptionExport(workspace, *target, {});
    EXPECT_EQ(Read("Docs/Descript.ion"), "a.txt About a.txt\r\n");

    // The root itself cannot be written: refused before the dialog, and an export that goes
    // ahead anyway fails there and leaves the old file as it was.
    prompt.Shown.clear();
    EXPECT_FALSE(PrepareDescriptionExport(workspace, scannedDisk));
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Can't Write to Media");
    const TDescExportReport report = ExportDescriptions(scannedDisk, root, "", {});
    EXPECT_EQ(report.Failed, std::vector<std::string>{At("Descript.ion")});
    EXPECT_EQ(Read("Descript.ion"), "old.txt Old line\r\n");

    // A folder that is now a link is named before the dialog.
    unmount.at.clear();
    QProcess::execute("umount", {"-l", docsQ});
    QProcess::execute("umount", {"-l", rootQ});
    QDir(docsQ).removeRecursively();
    ASSERT_EQ(::symlink("/", At("Docs").c_str()), 0);
    prompt.Shown.clear();
    EXPECT_FALSE(PrepareDescriptionExport(workspace, scannedDocs));
    ASSERT_EQ(prompt.Shown.size(), 1u);
    EXPECT_EQ(prompt.Shown[0].Caption, "Exporting Descriptions");
    EXPECT_NE(prompt.Shown[0].Text.indexOf("a symbolic link"), -1)
        << prompt.Shown[0].Text.toStdString();
}

// What the export writes, a new scan reads back into the same descriptions.
TEST_F(DescExport, RoundTripThroughNewScan)
{
    Folder("Sub");
    File("Sub/Long name with blanks.text", "l");
    File("Sub/s.bin", "s");
    File("Sub/a-very-long-file-name.dat", "v");
    StampFolders({"Docs", "Empty", "Sub"});
    TScanResult scanned = Run({});
    ASSERT_TRUE(scanned.NewDisk);
    TTreeNode* source = scanned.NewDisk;
    std::map<std::string, std::string> descriptions = {
        {"readme.txt", "Read me first"},
        {"My File.txt", "Two lines, the first of them\r\nthe second"},
        {"Docs", "The documents"},
        {"Docs/a.txt", "About a"},
        {"Sub", "Sub folder\r\nwith two lines"},
        {"Sub/Long name with blanks.text", "Long"},
        {"Sub/s.bin", "short one"},
        {"Sub/a-very-long-file-name.dat", "Very long name"},
    };
    size_t assigned = 0;
    std::function<void(TTreeNode*, const std::string&)> describe = [&](TTreeNode* node,
                                                                       const std::string& path) {
        for (TFileRec* f = node->Data->Next; f; f = f->Next) {
            const auto it = descriptions.find(path + std::string(f->Name()));
            if (it == descriptions.end()) continue;
            f->Description.Assign(it->second);
            ++assigned;
            if (auto* folder = AsFolder(node->Data)) SetItemBits(folder, ifDescribedFiles, true);
        }
        for (const auto& child : node->Children()) {
            const auto it = descriptions.find(path + child->Text);
            if (it != descriptions.end()) {
                static_cast<TFolderRec*>(child->Data)->Description.Assign(it->second);
                ++assigned;
            }
            describe(child.get(), path + child->Text + "/");
        }
    };
    describe(source, "");
    ASSERT_EQ(assigned, descriptions.size());

    for (const TDescFormat format : {TDescFormat::DescriptIon, TDescFormat::FilesBbs}) {
        SCOPED_TRACE(int(format));
        TDescExportOptions o;
        o.Format = format;
        o.Subfolders = true;
        o.KeepExisting = false;
        const TDescExportReport report = ExportDescriptions(source, root, "", o);
        ASSERT_TRUE(report.Failed.empty());
        TScanOptions scanOptions;
        scanOptions.DiskName = "Again" + std::to_string(int(format));
        TScanResult again = Run(scanOptions);
        ASSERT_TRUE(again.NewDisk);
        std::map<std::string, std::string> read;
        std::function<void(TTreeNode*, const std::string&)> collect = [&](TTreeNode* node,
                                                                          const std::string& path) {
            for (TFileRec* f = node->Data->Next; f; f = f->Next)
                if (!f->Description.IsNull())
                    read[path + std::string(f->Name())] = f->Description.Str();
            for (const auto& child : node->Children()) {
                auto* folder = static_cast<TFolderRec*>(child->Data);
                if (!folder->Description.IsNull())
                    read[path + child->Text] = folder->Description.Str();
                collect(child.get(), path + child->Text + "/");
            }
        };
        collect(again.NewDisk, "");
        std::map<std::string, std::string> expected = descriptions;
        if (format == TDescFormat::DescriptIon) {
            // One line per item: a scan wraps it at 50 columns again.
            expected["My File.txt"] = CleanDescription(WrapDescription(
                "Two lines, the first of them" + std::string(12, ' ') + " the second", 0));
            expected["Sub"] = CleanDescription(
                WrapDescription("Sub folder" + std::string(30, ' ') + " with two lines", 0));
        }
        EXPECT_EQ(read, expected);
        for (const std::string& f : report.Written)
            std::remove(f.c_str());
    }

    // FILE_ID.DIZ carries folder descriptions.
    static_cast<TDiskRec*>(source->Data)->Description.Assign("The disk\r\nof tests");
    TDescExportOptions o;
    o.Format = TDescFormat::FileIdDiz;
    o.Subfolders = true;
    ExportDescriptions(source, root, "", o);
    TScanOptions scanOptions;
    scanOptions.DiskName = "Diz";
    TScanResult again = Run(scanOptions);
    ASSERT_TRUE(again.NewDisk);
    EXPECT_EQ(static_cast<TDiskRec*>(again.NewDisk->Data)->Description.Str(),
              "The disk\r\nof tests");
    for (const auto& child : again.NewDisk->Children()) {
        const auto it = descriptions.find(child->Text);
        const std::string got = static_cast<TFolderRec*>(child->Data)->Description.Str();
        EXPECT_EQ(got, it == descriptions.end() ? std::string() : it->second) << child->Text;
    }
}

} // namespace
