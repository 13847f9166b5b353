// The texts of the properties pages: files and archive members, folders and archives, Disks
// (also the add dialog's medium), catalogs, and the advanced disk information.

#include "CatalogBuilder.h"

#include "base/MediaTypes.h"
#include "browser/IconList.h"
#include "browser/ItemText.h"
#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "properties/PropertiesPages.h"
#include "workspace/Workspace.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// A catalog "Shelf" holding the disk "Work" with serial 0x1A2B3C4D and a ZIP archive folder at its
// root; the builder supplies the label and cluster counts the disk tests compare.
class PropertiesPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cat = b.Catalog("Shelf", "all of it");
        disk = b.Disk(cat, "Work", 0x1A2B3C4D);
        zip = b.Folder(disk, "DATA.ZIP", ifArchive);
    }
    TDiskRec& DiskOf(TTreeNode* node) { return *static_cast<TDiskRec*>(node->Data); }
    TFolderRec& FolderOf(TTreeNode* node) { return *static_cast<TFolderRec*>(node->Data); }

    TWorkspace workspace;
    TCatalogBuilder b{workspace.Tree()};
    TTreeNode* cat = nullptr;
    TTreeNode* disk = nullptr;
    TTreeNode* zip = nullptr;
};

TEST_F(PropertiesPagesTest, ArchiveMemberShowsRatioAndCrc)
{
    TFileRec* member = b.File(zip, "notes.txt", 1000, "member text");
    // For an archive member, Accessed holds the packed size and Created the CRC, as the captions
    // below show.
    member->Accessed = 400; // packed size
    member->Created = int32_t(0xCAFEBABE);
    const TItemPage page = FilePage(member, nullptr);
    EXPECT_EQ(page.Title, "Properties");
    EXPECT_EQ(page.TypeText, "Compressed TXT file");
    EXPECT_EQ(page.FirstCaption, "Compressed Size:");
    // The ratio is the share saved: 400 packed out of 1000 saves 60 %.
    EXPECT_EQ(page.FirstText, "400 B  (ratio: 60 %)");
    EXPECT_EQ(page.LastCaption, "File CRC:");
    // The CRC is shown as 32 hex digits, padded on the left with zeros.
    EXPECT_EQ(page.LastText, "000000000000000000000000CAFEBABE");
    EXPECT_EQ(page.SizeText, "1000 B  (" + ExactSize(1000) + " Bytes)");
    // The disk's name followed by its media type.
    EXPECT_EQ(page.DiskName, "Work (Hard disk)");
    // The location is the path of the folder holding the item, here the archive.
    EXPECT_EQ(page.Location, "/DATA.ZIP");
    EXPECT_EQ(page.Description, "member text");

    member->Accessed = 0;
    // A packed size of 0 is shown as unknown, with no ratio.
    EXPECT_EQ(FilePage(member, nullptr).FirstText, "(unknown)");
}

TEST_F(PropertiesPagesTest, FileTypeFromTheProgramsTypesElseTheExtension)
{
    TTreeNode* docs = b.Folder(disk, "Docs");
    TFileRec* pdf = b.File(docs, "report.pdf", 1);
    TFileRec* txt = b.File(docs, "plain.txt", 1);
    TFileRec* bare = b.File(docs, "Makefile", 1);
    TIconList icons;
    // Only .pdf is known to the program's types, so other extensions fall back to the extension
    // rule.
    icons.LookupExtension = [](const QString& ext) {
        return ext == ".pdf" ? TIconList::TLookup{siApplication + 5, "PDF document"}
                             : TIconList::TLookup{};
    };
    EXPECT_EQ(FilePage(pdf, &icons).TypeText, "PDF document");
    // With no type from the list, the upper-cased extension plus " file"; a name without an
    // extension gives "unknown file type".
    EXPECT_EQ(FilePage(txt, &icons).TypeText, "TXT file");
    EXPECT_EQ(FilePage(bare, &icons).TypeText, "unknown file type");
    // Without an icon list the extension rule is used even for pdf.
    EXPECT_EQ(FilePage(pdf, nullptr).TypeText, "PDF file");

    // An ordinary file: its three dates, the folder it lies in.
    pdf->Created = 0;
    // An ordinary file uses its creation date; a date of 0 is shown as "(unknown)".
    const TItemPage page = FilePage(pdf, nullptr);
    EXPECT_EQ(page.FirstCaption, "Created on:");
    EXPECT_EQ(page.FirstText, "(unknown)");
    EXPECT_EQ(page.ModifiedText, PropertyDateTime(pdf->Modified));
    EXPECT_NE(page.ModifiedText, "(unknown)");
    EXPECT_EQ(page.LastCaption, "Last Accessed on:");
    EXPECT_EQ(page.Location, "/Docs");
    EXPECT_EQ(page.Attr, faArchive);
}

TEST_F(PropertiesPagesTest, FolderAndArchivePages)
{
    // An archive named .EXE is self-extracting, a .zip is named by its extension in upper case,
    // and a folder without the archive flag is a plain folder.
    const struct {
        const char* Name;
        uint8_t Flags;
        const char* Title;
        const char* Type;
        const char* SizeCaption;
        const char* DescriptionCaption;
    } cases[] = {
        {"SETUP.EXE", ifArchive, "Archive file", "Self-extracted compressed file",
         "File Size:", "Archive File D&escription:"},
        {"Data.zip", ifArchive, "Archive file", "Compressed file (ZIP)",
         "File Size:", "Archive File D&escription:"},
        {"Letters", 0, "Folder info", "Folder", "Folder Size:", "Folder D&escription:"},
    };
    TTreeNode* parent = b.Folder(disk, "Parent");
    for (const auto& c : cases) {
        TTreeNode* node = b.Folder(parent, c.Name, c.Flags);
        // Sizes are stored scaled by CurrencyScale; 1536 bytes show as "1.5 kB" followed by the
        // exact byte count.
        FolderOf(node).TotalSize = int64_t(1536) * CurrencyScale;
        FolderOf(node).CategoryByte = 0x42;
        const TItemPage page = FolderPage(node);
        EXPECT_EQ(page.Title, c.Title) << c.Name;
        EXPECT_EQ(page.TypeText, c.Type) << c.Name;
        EXPECT_EQ(page.SizeCaption, c.SizeCaption) << c.Name;
        EXPECT_EQ(page.DescriptionCaption, c.DescriptionCaption) << c.Name;
        EXPECT_EQ(page.SizeText, "1.5 kB  (" + ExactSize(1536) + " Bytes)");
        // A folder's location is its parent's path.
        EXPECT_EQ(page.Location, "/Parent");
        EXPECT_EQ(page.CategoryByte, 0x42);
    }
}

TEST_F(PropertiesPagesTest, DiskPageOfACatalogDiskAndOfTheAddDialogsMedium)
{
    TDiskRec& d = DiskOf(disk);
    d.Description.Assign("disk text");
    TDiskPage page = DiskPage(disk);
    EXPECT_EQ(page.Name, "Work");
    EXPECT_EQ(page.Label, "LABEL_Work");
    EXPECT_EQ(page.Serial, "1A2B-3C4D");
    EXPECT_EQ(page.MediaType, "Hard disk");
    EXPECT_EQ(page.Capacity, "390 MB"); // 100000 clusters of 4 kB
    EXPECT_EQ(page.Free, "156 MB");
    EXPECT_FALSE(page.HasVirtualRoot);
    EXPECT_EQ(page.CatalogName, "Shelf");
    EXPECT_TRUE(page.Updated.contains(", ")) << "catalogued at noon: date and time";
    EXPECT_EQ(page.Description, "disk text");
    EXPECT_TRUE(page.Editable);

    // The virtual-root and compressed flags come onto the page as separate fields.
    d.KindFlags |= ifVirtualRoot | ifCompressed;
    // The stored backslash path is shown with forward slashes.
    d.VirtualRootPath.Assign("\\data\\virt\\");
    d.Catalogued = 46000; // no time part
    page = DiskPage(disk);
    EXPECT_TRUE(page.HasVirtualRoot);
    EXPECT_EQ(page.VirtualRoot, "/data/virt/");
    EXPECT_TRUE(page.Compressed);
    // With no time part, Updated shows the date alone, without the ", " before a time.
    EXPECT_FALSE(page.Updated.contains(", "));
    EXPECT_EQ(page.Capacity, "390 MB") << "a folder's page shows the drive holding it";
    EXPECT_EQ(page.Free, "156 MB");

    // A record that is not in the tree, as the add dialog has for a medium.
    TDiskRec medium;
    medium.KindFlags = ikDisk;
    medium.SerialNumber = 0x00AB0001;
    medium.Description.Assign("from the updated disk");
    // The name is built from the drive id, and with no catalog disk the catalog and update fields
    // say it is not catalogued and the page is not editable.
    page = MediumPage(medium, "sdb1", nullptr);
    EXPECT_EQ(page.Name, "Drive sdb1:");
    EXPECT_EQ(page.Serial, "00AB-0001");
    EXPECT_EQ(page.CatalogName, "(not in catalog yet)");
    EXPECT_EQ(page.Updated, "(not in catalog yet)");
    EXPECT_FALSE(page.Editable);
    // Given the matching catalog disk, the page takes that disk's catalog name and update time.
    page = MediumPage(medium, "sdb1", disk);
    EXPECT_EQ(page.CatalogName, "Shelf");
    EXPECT_EQ(page.Updated, DiskPage(disk).Updated);
}

TEST_F(PropertiesPagesTest, CatalogPageCountsDisksInSixClasses)
{
    // Each added disk has 10 files and 2 folders.
    auto add = [&](const char* name, uint8_t mediaType, uint8_t flags = 0) {
        TTreeNode* node = b.Disk(cat, name);
        DiskOf(node).MediaType = mediaType;
        DiskOf(node).KindFlags |= flags;
        DiskOf(node).TotalFiles = 10;
        DiskOf(node).TotalFolders = 2;
    };
    // Work is made a CD-ROM too, so the CD-ROM class counts it with "cd".
    DiskOf(disk).MediaType = mtCDROM;
    add("cd", mtCDROM);
    add("zip", mtZip100);
    // The virtual-root flag puts this CD among the virtual disks, not the CD-ROMs.
    add("virtual cd", mtCDROM, ifVirtualRoot);
    add("floppy", mtFloppy35HD);
    add("jaz", mtJaz1GB);
    const TCatalogPage page = CatalogPage(cat);
    // The ZIP and JAZ disks fall under Other, and the classes with no disks are Hard disks and
    // Removable.
    const char* expected[][2] = {{"CD-ROMs:", "2"},       {"Hard disks:", "0"},
                                 {"Floppy disks:", "1"},  {"Removable:", "0"},
                                 {"Virtual disks:", "1"}, {"Other:", "2"}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(page.Classes[i].Caption, expected[i][0]);
        EXPECT_TRUE(page.Classes[i].Value.startsWith(expected[i][1])) << expected[i][0];
        // A class with no disks shows its count alone, with no total.
        EXPECT_EQ(page.Classes[i].Value.contains("(total "), expected[i][1] != std::string("0"));
    }
    // The two CD-ROMs of 390 MB each make the total shown.
    EXPECT_EQ(page.Classes[0].Value, "2 (total 781 MB)");
    EXPECT_EQ(page.Disks, "6");
    // Work counts as a disk but adds no files or folders, so 50 and 10 come from the five added
    // disks.
    EXPECT_EQ(page.Files, "50");
    EXPECT_EQ(page.Folders, "10");
    EXPECT_EQ(page.Description, "all of it");
}

TEST_F(PropertiesPagesTest, AdvancedInfoLostSpaceAndPie)
{
    TDiskRec& d = DiskOf(disk);
    d.TotalClusters = 1000;
    d.FreeClusters = 250;
    d.BytesPerSector = 512;
    d.SectorsPerCluster = 2; // 1 kB clusters: 750 kB used
    b.File(disk, "root.bin", 100 * 1024);
    TTreeNode* docs = b.Folder(disk, "Docs");
    b.File(docs, "a.bin", 300 * 1024);
    // 400 kB of files on 750 kB used leaves 350 kB lost.
    TAdvancedDiskInfo info = AdvancedDiskInfo(d, "Work", disk);
    EXPECT_EQ(info.ClusterSize, ExactSize(1024) + " B");
    EXPECT_EQ(info.Lost, "350 kB");
    // 750 of 1000 clusters used gives 75.
    EXPECT_EQ(info.UsedPercent, 75);
    EXPECT_EQ(info.Used, "750 kB");
    EXPECT_EQ(info.Free, "250 kB");
    EXPECT_EQ(info.Capacity, "1000 kB");
    // Taken from the disk record's count, which is 0 here, not from the files in the tree.
    EXPECT_EQ(info.TotalFiles, "0");

    // Told apart from nothing: a first scan flag, a virtual root, the add dialog's medium.
    d.ScanFlags = 1;
    // A nonzero first scan flag makes the loss unknown.
    EXPECT_EQ(AdvancedDiskInfo(d, "Work", disk).Lost, "(unknown)");
    d.ScanFlags = 0;
    // Without the tree node the loss and the file count cannot be worked out, so they show
    // "(unknown)" and "?".
    EXPECT_EQ(AdvancedDiskInfo(d, "Work", nullptr).Lost, "(unknown)");
    EXPECT_EQ(AdvancedDiskInfo(d, "Work", nullptr).TotalFiles, "?");
    // A folder's scan leaves the rest of the drive's use as other clusters; its chart is the
    // drive's.
    d.KindFlags |= ifVirtualRoot;
    d.OtherClusters = 500;
    // The other clusters do not change the chart, which stays the drive's 750 of 1000 used.
    info = AdvancedDiskInfo(d, "Work", disk);
    EXPECT_EQ(info.Lost, "(unknown)");
    EXPECT_EQ(info.UsedPercent, 75);
    EXPECT_EQ(info.Used, "750 kB");
    EXPECT_EQ(info.Free, "250 kB");
    EXPECT_EQ(info.Capacity, "1000 kB");
    d.KindFlags &= uint8_t(~ifVirtualRoot);
    d.OtherClusters = 0;
    // With no clusters at all the percentage is 100 rather than a division by zero.
    d.TotalClusters = d.FreeClusters = 0;
    EXPECT_EQ(AdvancedDiskInfo(d, "Work", disk).UsedPercent, 100) << "nothing to divide by";
    // Files larger than the space used (links, sparse files) tell no loss.
    d.TotalClusters = 10;
    // Ten 1 kB clusters with none free give 10 kB used, less than the 400 kB of files, so the loss
    // is unknown.
    EXPECT_EQ(AdvancedDiskInfo(d, "Work", disk).Lost, "(unknown)");
}

TEST_F(PropertiesPagesTest, PagesShownForEachKindOfItem)
{
    using P = TPropertiesPage;
    TTreeNode* folder = b.Folder(disk, "Docs");
    TFileRec* inFolder = b.File(folder, "a.txt", 1);
    TFileRec* inRoot = b.File(disk, "b.txt", 1);
    // A file in a folder shows file, folder and disk pages; a file at the root skips the folder
    // page, and an archive folder shows the same pages as a plain folder.
    EXPECT_EQ(PagesFor(folder, inFolder), (std::vector<P>{P::File, P::Folder, P::Disk}));
    EXPECT_EQ(PagesFor(disk, inRoot), (std::vector<P>{P::File, P::Disk}));
    EXPECT_EQ(PagesFor(folder, nullptr), (std::vector<P>{P::Folder, P::Disk}));
    EXPECT_EQ(PagesFor(zip, nullptr), (std::vector<P>{P::Folder, P::Disk}));
    EXPECT_EQ(PagesFor(disk, nullptr), (std::vector<P>{P::Disk}));
    EXPECT_EQ(PagesFor(cat, nullptr), (std::vector<P>{P::Catalog}));
    // No item gives no pages.
    EXPECT_TRUE(PagesFor(nullptr, nullptr).empty());
}

} // namespace
