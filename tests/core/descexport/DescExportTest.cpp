// Writing catalog descriptions back to a medium: which items each list file gets, entries
// kept from the old files, FILE_ID.DIZ, sub-folders, empty files, a target that cannot be
// written, and the round trip through a new scan of the medium.

#include "../scan/ScanTestSupport.h"

#include "descexport/DescExport.h"
#include "descexport/ExportCommand.h"
#include "platform/FileSystem.h"
#include "scan/DescriptionFiles.h"
#include "scan/DescriptionText.h"

#include <gtest/gtest.h>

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
        const std::string path =
            node == disk ? root : At(ItemPath(node->Data, true, false).substr(1));
        return ExportDescriptions(node, path, options);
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

TEST_F(DescExport, ExistingEntriesKeptOrReplaced)
{
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        File("Descript.ion", "README.TXT   Old words, kept as they stood\r\n"
                             "gone.txt Not in the catalog\r\n"
                             "alpha.txt Also gone\r\n"
                             "noline\r\n");
        TDescExportOptions o;
        o.KeepExisting = keep;
        Export(disk, o);
        const std::string readme =
            keep ? "readme.txt Old words, kept as they stood\r\n" : "readme.txt Read me first\r\n";
        EXPECT_EQ(Read("Descript.ion"), "Docs The documents\r\n" + readme + "\"My File.txt\" Two" +
                                            std::string(37, ' ') +
                                            " lines\r\n"
                                            "alpha.txt Also gone\r\n"
                                            "gone.txt Not in the catalog\r\n");
    }
    // FILES.BBS entries kept are written back in this program's layout.
    File("Files.bbs", "FOO.ZIP    First line\r\n           second line\r\nREADME.TXT  old\r\n");
    TDescExportOptions o;
    o.Format = TDescFormat::FilesBbs;
    Export(docs, o);
    EXPECT_EQ(Read("Docs/Files.bbs"), "a.txt        About a\r\n");
    Export(disk, o);
    EXPECT_EQ(Read("Files.bbs"), "Docs         The documents\r\n"
                                 "readme.txt   old\r\n"
                                 "\"My File.txt\"\r\n"
                                 "             Two\r\n"
                                 "             lines\r\n"
                                 "FOO.ZIP      First line\r\n"
                                 "             second line\r\n");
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

TEST_F(DescExport, EmptyResultRemovesFileAndFailureKeepsOldOne)
{
    File("Empty/descript.ion", "\r\n");
    TDescExportReport report = Export(empty, {});
    EXPECT_FALSE(FileExists(At("Empty/descript.ion")));
    EXPECT_EQ(report.Removed.size(), 1u);

    // A target that cannot be replaced (here a folder of that name) is reported and left.
    Folder("Docs/Descript.ion");
    report = Export(docs, {});
    ASSERT_EQ(report.Failed.size(), 1u);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(At("Docs/Descript.ion"))).isDir());
    EXPECT_TRUE(QDir(QString::fromStdString(At("Docs"))).entryList({"DSC*"}).isEmpty());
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

TEST_F(DescExport, ReadOnlyMediumAndWritableProbe)
{
    EXPECT_TRUE(MediumWritable(root));
    EXPECT_TRUE(QDir(QString::fromStdString(root)).entryList({"DSC*"}).isEmpty());
    EXPECT_FALSE(MediumWritable(At("no such folder")));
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
        const TDescExportReport report = ExportDescriptions(source, root, o);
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
    ExportDescriptions(source, root, o);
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
