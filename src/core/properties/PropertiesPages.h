#pragma once
// What the pages of the properties window show for an item: every caption that depends on
// the item and every value as text. The window lays them out; the command line prints them.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace quorvex
{

class TIconList;
class TTreeNode;
struct TDiskRec;
struct TFileRec;

struct TPropertyRow {
    QString Caption;
    QString Value;
};

// The page of a file ("Properties") or of a folder or archive ("Folder info", "Archive file").
struct TItemPage {
    QString Title;
    QString Name;
    QString TypeText;
    QString SizeCaption; // "File Size:", "Folder Size:"
    QString SizeText;
    QString FirstCaption; // "Created on:"; an archive member's "Compressed Size:"
    QString FirstText;
    QString ModifiedText; // "Last Modified on:"
    QString LastCaption;  // "Last Accessed on:"; an archive member's "File CRC:"
    QString LastText;
    QString DiskName;
    QString Location;
    uint8_t Attr = 0;
    QString DescriptionCaption;
    QString Description;
    uint8_t CategoryByte = 0;

    std::vector<TPropertyRow> Rows() const;
};

// The page of a Disk ("Disk info"), also of the medium the add dialog read.
struct TDiskPage {
    QString Name;
    QString Label;
    QString MediaType;
    QString Serial;
    QString Capacity;
    QString Free;
    bool Compressed = false;
    bool HasVirtualRoot = false;
    QString VirtualRoot;
    QString CatalogName;
    QString Updated;
    QString Description;
    bool Editable = false; // only a Disk of a catalog

    std::vector<TPropertyRow> Rows() const;
};

// The page of a catalog ("Catalog info").
struct TCatalogPage {
    QString Name;
    std::array<TPropertyRow, 6> Classes; // CD-ROMs, hard disks, floppies, removable, virtual, other
    QString Disks;
    QString Storage;
    QString Used;
    QString Files;
    QString Folders;
    QString Description;

    std::vector<TPropertyRow> Rows() const;
};

// "Advanced Disk Info".
struct TAdvancedDiskInfo {
    QString Name;
    QString FileSystem;
    QString MaxNameLength;
    QString TotalFiles;
    QString TotalFolders;
    QString BytesPerSector;
    QString SectorsPerCluster;
    QString ClusterSize;
    QString Lost;
    // The pie chart: "Used: " + Used in UsedPercent of it, "Free: " + Free in the rest, and
    // "Total capacity: " + Capacity at its foot.
    int UsedPercent = 100;
    QString Used;
    QString Free;
    QString Capacity;

    std::vector<TPropertyRow> Rows() const;
};

// Dates as the pages show them: the short date format (and ", " and the time), "(unknown)"
// for no date or one that cannot be.
QString PropertyDateTime(int32_t dosDateTime);
QString PropertyDate(int32_t dosDateTime);
// "1.5 MB  (1,572,864 Bytes)".
QString PropertySize(int64_t bytes);

// icons: the program's file types by extension, for "File Type:"; null: the extension.
TItemPage FilePage(TFileRec* file, TIconList* icons);
TItemPage FolderPage(TTreeNode* folderNode);
TDiskPage DiskPage(TTreeNode* diskNode);
// The medium the add dialog read from drive; matchingDisk: the catalogued Disk it is taken
// for (the one updated, or the first that looks like it), null when none.
TDiskPage MediumPage(const TDiskRec& medium, const QString& drive, TTreeNode* matchingDisk);
TCatalogPage CatalogPage(TTreeNode* catalogNode);
// diskNode: the Disk's node, null for the add dialog's medium (its counts are unknown). The
// root's files and folders are read when needed (EInvalidCatalog when the file is damaged).
TAdvancedDiskInfo AdvancedDiskInfo(const TDiskRec& disk, const QString& name, TTreeNode* diskNode);

// The pages the window shows for an item, in order: a file's own page, its folder's (not for a
// file in a Disk's root) and its Disk's; a folder's and its Disk's; a Disk's; a catalog's.
enum class TPropertiesPage { File, Folder, Disk, Catalog };
std::vector<TPropertiesPage> PagesFor(TTreeNode* node, TFileRec* file);

} // namespace quorvex
