/*
 * Turns catalog records into the captions and values of the properties window's pages. Builder
 * functions fill one plain struct per page from a tree node or record, formatting dates, sizes and
 * counts as text, and each struct's Rows lays them out as caption/value pairs in display order.
 * Sizes held in currency units are divided by CurrencyScale before formatting, and byte counts are
 * scaled up when they must be added to such values. PagesFor chooses which pages an item gets. The
 * advanced disk info may read a Disk's root files and folders from the catalog to work out the
 * space lost in the file system.
 */
#include "properties/PropertiesPages.h"

#include "base/MediaTypes.h"
#include "base/Saturating.h"
#include "browser/DisplayText.h"
#include "browser/IconList.h"
#include "browser/ItemText.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "medium/DriveInfo.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace quorvex
{

namespace
{

// Shown for missing dates and sizes; FileTypeText also compares the icon list's type name against
// this text, so a lookup that only yields "(unknown)" falls back to the extension.
const QString Unknown = QStringLiteral("(unknown)");
const QString NotInCatalog = QStringLiteral("(not in catalog yet)");

// Counts use the same exact form that PropertySize shows in brackets for bytes.
QString Count(int64_t n)
{
    return ExactSize(n);
}

// Integer division by CurrencyScale, so any fraction below one unit is dropped before FormatSize
// sees the value.
QString Formatted(int64_t currency)
{
    return FormatSize(static_cast<double>(currency / CurrencyScale));
}

// Empty when there is no node or the node is not a Disk; otherwise the Disk's name followed by its
// media type in brackets.
QString DiskNameText(TTreeNode* diskNode)
{
    const TDiskRec* disk = diskNode ? AsDisk(diskNode->Data) : nullptr;
    if (!disk) return {};
    return DisplayText(diskNode->Text) + " (" + MediaTypeName(disk->MediaType, disk->KindFlags) +
           ")";
}

// The icon list's type name is used only when the extension is non-empty, is found and does not
// read "(unknown)"; otherwise "notes.txt" gives "TXT file" and a name without an extension gives
// "unknown file type". Archive members get "Compressed " in front.
QString FileTypeText(TFileRec* file, TIconList* icons)
{
    const QString ext = ExtensionOf(DisplayText(file->Name()));
    QString type;
    if (icons) {
        ItemImage(file, *icons); // the extension's type is looked up with its icon
        if (!ext.isEmpty() && icons->FindExt(ext) && icons->CurrentTypeName() != Unknown)
            type = icons->CurrentTypeName();
    }
    if (type.isEmpty())
        type = ext.isEmpty() ? QStringLiteral("unknown file type") : ext.toUpper() + " file";
    return ItemIs(file, ifArchive) ? "Compressed " + type : type;
}

QString CompressedSizeText(const TFileRec* file)
{
    // For an archive member the Accessed field holds the packed size; zero means it was not
    // recorded.
    const int64_t packed = file->Accessed;
    if (packed == 0) return Unknown;
    QString text = FormatSize(static_cast<double>(packed));
    if (file->Size > 0) {
        // The percentage saved: 300 packed bytes of a 1000-byte file give 100 - 30 = 70 %. A
        // packed size above the file size gives a negative ratio, and a zero file size skips the
        // ratio so nothing is divided by zero.
        const long ratio = 100 - std::lround(double(packed) * 100.0 / double(file->Size));
        text += "  (ratio: " + QString::number(ratio) + " %)";
    }
    return text;
}

// The six classes of the catalog page, in order; a virtual Disk counts as virtual whatever
// its media type.
int DiskClass(const TDiskRec& disk)
{
    if (ItemIs(disk.KindFlags, ifVirtualRoot)) return 4;
    switch (disk.MediaType) {
    case mtCDROM:
        return 0;
    case mtHardDisk:
        return 1;
    case mtFloppy525DD:
    case mtFloppy525HD:
    case mtFloppy35DD:
    case mtFloppy8SD:
    case mtFloppy8DD:
    case mtFloppy35HD:
    case mtFloppy35EHD:
        return 2;
    case mtRemovable:
        return 3;
    default:
        // Media types not listed above fall into the last class, "Other:".
        return 5;
    }
}

void Add(std::vector<TPropertyRow>& rows, const QString& caption, const QString& value)
{
    rows.push_back({caption, value});
}

// Names appear in the fixed order Archive, Hidden, System, Read-Only; a value with none of these
// flags gives an empty string.
QString AttrNames(uint8_t attr)
{
    QStringList names;
    if (attr & faArchive) names << "Archive";
    if (attr & faHidden) names << "Hidden";
    if (attr & faSysFile) names << "System";
    if (attr & faReadOnly) names << "Read-Only";
    return names.join(", ");
}

} // namespace

// Date and time both use the system locale's short formats, joined by ", ".
QString PropertyDateTime(int32_t dos)
{
    const QDateTime dt = DosDateTimeValue(dos);
    if (!dt.isValid()) return Unknown;
    const QLocale locale = QLocale::system();
    return locale.toString(dt.date(), QLocale::ShortFormat) + ", " +
           locale.toString(dt.time(), QLocale::ShortFormat);
}

// Date only, as used for "Last Accessed on:".
QString PropertyDate(int32_t dos)
{
    const QDateTime dt = DosDateTimeValue(dos);
    return dt.isValid() ? QLocale::system().toString(dt.date(), QLocale::ShortFormat) : Unknown;
}

// Both the rounded and the exact form come from the same byte count.
QString PropertySize(int64_t bytes)
{
    return FormatSize(static_cast<double>(bytes)) + "  (" + ExactSize(bytes) + " Bytes)";
}

std::vector<TPropertyRow> TItemPage::Rows() const
{
    std::vector<TPropertyRow> rows;
    Add(rows, "Name:", Name);
    Add(rows, "Type:", TypeText);
    Add(rows, SizeCaption, SizeText);
    Add(rows, FirstCaption, FirstText);
    Add(rows, "Last Modified on:", ModifiedText);
    Add(rows, LastCaption, LastText);
    Add(rows, "Disk Name:", DiskName);
    Add(rows, "Location on Disk:", Location);
    Add(rows, "Attributes:", AttrNames(Attr));
    // The '&' marks a keyboard mnemonic in the window's caption; the printed row drops it, so
    // "File D&escription:" becomes "File Description:".
    Add(rows, QString(DescriptionCaption).remove('&'), Description);
    return rows;
}

std::vector<TPropertyRow> TDiskPage::Rows() const
{
    std::vector<TPropertyRow> rows;
    Add(rows, "Name:", Name);
    Add(rows, "Volume Label:", Label);
    Add(rows, "Media Type:", MediaType);
    Add(rows, "Serial No.:", Serial);
    Add(rows, "Total Capacity:", Capacity);
    Add(rows, "Free Space:", Free);
    Add(rows, "Volume is Compressed", Compressed ? "yes" : "no");
    // The row is added only for a Disk with a virtual root, so rows after it shift by one.
    if (HasVirtualRoot) Add(rows, "Virtual Root Folder:", VirtualRoot);
    Add(rows, "Catalog Name:", CatalogName);
    Add(rows, "Updated in Catalog:", Updated);
    Add(rows, "Disk Description:", Description);
    return rows;
}

std::vector<TPropertyRow> TCatalogPage::Rows() const
{
    std::vector<TPropertyRow> rows;
    Add(rows, "Name:", Name);
    // The six class rows follow Name, in the order DiskClass numbers them.
    for (const TPropertyRow& c : Classes)
        rows.push_back(c);
    Add(rows, "Disks in Catalog:", Disks);
    Add(rows, "Total Storage Space:", Storage);
    Add(rows, "Total Used Space:", Used);
    Add(rows, "Total Files:", Files);
    Add(rows, "Total Folders:", Folders);
    Add(rows, "Catalog Description:", Description);
    return rows;
}

std::vector<TPropertyRow> TAdvancedDiskInfo::Rows() const
{
    std::vector<TPropertyRow> rows;
    Add(rows, "File System:", FileSystem);
    Add(rows, "Max. Filename Length:", MaxNameLength);
    Add(rows, "Total Files:", TotalFiles);
    Add(rows, "Total Folders:", TotalFolders);
    Add(rows, "Bytes per Sector:", BytesPerSector);
    Add(rows, "Sectors per Cluster:", SectorsPerCluster);
    Add(rows, "Cluster Size:", ClusterSize);
    Add(rows, "Lost in File System:", Lost);
    Add(rows, "Used:", Used + " (" + QString::number(UsedPercent) + " %)");
    // Free's percentage is the complement of UsedPercent, so the two always add up to 100.
    Add(rows, "Free:", Free + " (" + QString::number(100 - UsedPercent) + " %)");
    Add(rows, "Total capacity:", Capacity);
    return rows;
}

TItemPage FilePage(TFileRec* file, TIconList* icons)
{
    TItemPage page;
    const bool member = ItemIs(file, ifArchive);
    page.Title = QStringLiteral("Properties");
    page.Name = DisplayText(file->Name());
    page.TypeText = FileTypeText(file, icons);
    page.SizeCaption = QStringLiteral("File Size:");
    page.SizeText = PropertySize(file->Size);
    // Archive members reuse record fields: the packed size sits in Accessed and the CRC in
    // Created, so their page shows those instead of creation and access dates.
    if (member) {
        page.FirstCaption = QStringLiteral("Compressed Size:");
        page.FirstText = CompressedSizeText(file);
        page.LastCaption = QStringLiteral("File CRC:");
        // Created is shown as upper-case hexadecimal, left-padded with zeros.
        page.LastText =
            QStringLiteral("%1").arg(uint32_t(file->Created), 32, 16, QChar('0')).toUpper();
    } else {
        page.FirstCaption = QStringLiteral("Created on:");
        page.FirstText = PropertyDateTime(file->Created);
        page.LastCaption = QStringLiteral("Last Accessed on:");
        page.LastText = PropertyDate(file->Accessed);
    }
    page.ModifiedText = PropertyDateTime(file->Modified);
    // The Disk is found from the file's node, since a file record has no tree node of its own.
    page.DiskName = DiskNameText(OwningDisk(file->Node));
    page.Location = PathText(ItemPath(file, true, true));
    page.Attr = file->Attr;
    page.DescriptionCaption = QStringLiteral("File D&escription:");
    page.Description = DisplayText(file->Description.View());
    page.CategoryByte = file->CategoryByte;
    return page;
}

TItemPage FolderPage(TTreeNode* folderNode)
{
    TItemPage page;
    auto* folder = AsFolder(folderNode->Data);
    page.Name = DisplayText(folderNode->Text);
    // An archive stands in the tree as a folder with the archive flag; an extension of "EXE"
    // (compared upper-case) reads as self-extracting, any other, such as "ZIP", as "Compressed
    // file (ZIP)".
    if (ItemIs(folder, ifArchive)) {
        const QString ext = ExtensionOf(page.Name).toUpper();
        page.Title = QStringLiteral("Archive file");
        page.TypeText = ext == "EXE" ? QStringLiteral("Self-extracted compressed file")
                                     : "Compressed file (" + ext + ")";
        page.SizeCaption = QStringLiteral("File Size:");
        page.DescriptionCaption = QStringLiteral("Archive File D&escription:");
    } else {
        page.Title = QStringLiteral("Folder info");
        page.TypeText = QStringLiteral("Folder");
        page.SizeCaption = QStringLiteral("Folder Size:");
        page.DescriptionCaption = QStringLiteral("Folder D&escription:");
    }
    // TotalSize is kept in currency units, so it is brought back to bytes first.
    page.SizeText = PropertySize(folder->TotalSize / CurrencyScale);
    page.FirstCaption = QStringLiteral("Created on:");
    page.FirstText = PropertyDateTime(folder->Created);
    page.ModifiedText = PropertyDateTime(folder->Modified);
    page.LastCaption = QStringLiteral("Last Accessed on:");
    page.LastText = PropertyDate(folder->Accessed);
    page.DiskName = DiskNameText(OwningDisk(folderNode));
    page.Location = PathText(ItemPath(folder, false, true));
    page.Attr = folder->Attr;
    page.Description = DisplayText(folder->Description.View());
    page.CategoryByte = folder->CategoryByte;
    return page;
}

// Fills the fields shared by a catalogued Disk and a freshly read medium; Name, CatalogName,
// Updated and Editable are left to the callers.
static TDiskPage DiskFields(const TDiskRec& disk)
{
    TDiskPage page;
    page.Label = QString::fromStdString(disk.VolumeLabel);
    page.MediaType = MediaTypeName(disk.MediaType, disk.KindFlags);
    page.Serial = FormatSerial(disk.SerialNumber);
    const TDriveUse drive = DriveUse(&disk);
    page.Capacity = Formatted(drive.Capacity);
    page.Free = Formatted(drive.Free);
    page.Compressed = ItemIs(disk.KindFlags, ifCompressed);
    page.HasVirtualRoot = ItemIs(disk.KindFlags, ifVirtualRoot);
    // The path is read only for a Disk flagged with a virtual root, so a stale path on any other
    // Disk is never shown.
    if (page.HasVirtualRoot) page.VirtualRoot = PathText(disk.VirtualRootPath.View());
    page.Description = DisplayText(disk.Description.View());
    return page;
}

TDiskPage DiskPage(TTreeNode* diskNode)
{
    const TDiskRec& disk = *AsDisk(diskNode->Data);
    TDiskPage page = DiskFields(disk);
    page.Name = DisplayText(diskNode->Text);
    TTreeNode* catalog = OwningCatalog(diskNode);
    page.CatalogName = catalog ? DisplayText(catalog->Text) : NotInCatalog;
    // A Catalogued value of zero means no update time was recorded.
    page.Updated = disk.Catalogued != 0 ? CataloguedText(disk.Catalogued) : Unknown;
    // Only a Disk of a catalog is editable; MediumPage leaves the default false.
    page.Editable = true;
    return page;
}

TDiskPage MediumPage(const TDiskRec& medium, const QString& drive, TTreeNode* matchingDisk)
{
    TDiskPage page = DiskFields(medium);
    page.Name = "Drive " + drive + ":";
    // Catalog name and update time come from the matching Disk only when it has an owning catalog;
    // otherwise both rows read "(not in catalog yet)".
    TTreeNode* catalog = matchingDisk ? OwningCatalog(matchingDisk) : nullptr;
    if (catalog) {
        page.CatalogName = DisplayText(catalog->Text);
        const double catalogued = AsDisk(matchingDisk->Data)->Catalogued;
        page.Updated = catalogued != 0 ? CataloguedText(catalogued) : Unknown;
    } else {
        page.CatalogName = page.Updated = NotInCatalog;
    }
    return page;
}

// One pass over the catalog's children gathers per-class counts and capacities plus totals;
// children that are not Disks are skipped.
TCatalogPage CatalogPage(TTreeNode* catalogNode)
{
    static const char* const captions[] = {
        "CD-ROMs:", "Hard disks:", "Floppy disks:", "Removable:", "Virtual disks:", "Other:"};
    TCatalogPage page;
    page.Name = DisplayText(catalogNode->Text);
    // Indexed by DiskClass's value, in the same order as captions.
    std::array<int64_t, 6> counts{};
    std::array<int64_t, 6> capacities{};
    int64_t storage = 0, used = 0, files = 0, folders = 0;
    for (int i = 0; i < catalogNode->Count(); ++i) {
        const TDiskRec* disk = AsDisk(catalogNode->Child(i)->Data);
        if (!disk) continue;
        const int c = DiskClass(*disk);
        const int64_t capacity = DiskSize(disk, TDiskSizeKind::Capacity);
        ++counts[size_t(c)];
        // Capacities are summed with saturation so many large Disks cannot wrap the total; file
        // and folder counts are added plainly.
        capacities[size_t(c)] = SaturatingAdd(capacities[size_t(c)], capacity);
        storage = SaturatingAdd(storage, capacity);
        used = SaturatingAdd(used, DiskSize(disk, TDiskSizeKind::Used));
        files += disk->TotalFiles;
        folders += disk->TotalFolders;
    }
    int64_t disks = 0;
    for (size_t c = 0; c < counts.size(); ++c) {
        QString text = Count(counts[c]);
        // A class with no Disks shows just its count, without the "(total …)" part.
        if (counts[c] != 0) text += " (total " + Formatted(capacities[c]) + ")";
        page.Classes[c] = {QString::fromLatin1(captions[c]), text};
        // Disks is the sum of the class counts, so it counts only the children that are Disks.
        disks += counts[c];
    }
    page.Disks = Count(disks);
    page.Storage = Formatted(storage);
    page.Used = Formatted(used);
    page.Files = Count(files);
    page.Folders = Count(folders);
    page.Description = DisplayText(AsCatalog(catalogNode->Data)->Description.View());
    return page;
}

// The used bytes the root's files and folders do not account for; negative when they account
// for more (links, sparse files): no loss can be told then.
static QString LostText(const TDiskRec& disk, TTreeNode* diskNode)
{
    // These cases give "(unknown)" before anything is read from the catalog.
    if (!diskNode || (disk.ScanFlags & 1) || ItemIs(disk.KindFlags, ifVirtualRoot)) return Unknown;
    // The root's sub-folders and files are loaded into memory so that the child nodes and the Next
    // chain walked below are complete.
    LoadSubfolders(diskNode, false, false);
    LoadFiles(diskNode);
    int64_t accounted = 0;
    for (const TFileRec* f = diskNode->Data->Next; f; f = f->Next)
        accounted = SaturatingAdd(accounted, SaturatingMul(int64_t(f->Size), CurrencyScale));
    for (int i = 0; i < diskNode->Count(); ++i)
        if (const TFolderRec* folder = AsFolder(diskNode->Child(i)->Data))
            accounted = SaturatingAdd(accounted, folder->TotalSize);
    const int64_t lost = DiskSize(&disk, TDiskSizeKind::Used) - accounted;
    return lost < 0 ? Unknown : Formatted(lost);
}

TAdvancedDiskInfo AdvancedDiskInfo(const TDiskRec& disk, const QString& name, TTreeNode* diskNode)
{
    TAdvancedDiskInfo info;
    info.Name = name;
    info.FileSystem = QString::fromStdString(disk.FileSystem);
    info.MaxNameLength = Count(disk.MaxNameLength);
    // A medium with no Disk node shows "?" for its counts.
    info.TotalFiles = diskNode ? Count(disk.TotalFiles) : QStringLiteral("?");
    info.TotalFolders = diskNode ? Count(disk.TotalFolders) : QStringLiteral("?");
    info.BytesPerSector = Count(disk.BytesPerSector);
    info.SectorsPerCluster = Count(disk.SectorsPerCluster);
    // The product is taken in 64 bits: 512 bytes per sector times 8 sectors per cluster gives
    // 4096.
    info.ClusterSize = Count(int64_t(disk.BytesPerSector) * disk.SectorsPerCluster) + " B";
    info.Lost = LostText(disk, diskNode);
    const auto [capacity, used, free] = DriveUse(&disk);
    // Rounded and clamped to 0..100: 750 used of 1000 gives 75. Zero capacity gives 100, a full
    // pie, instead of a division by zero.
    info.UsedPercent =
        capacity > 0
            ? int(std::clamp<long>(std::lround(double(used) / double(capacity) * 100.0), 0, 100))
            : 100;
    info.Used = Formatted(used);
    info.Free = Formatted(free);
    info.Capacity = Formatted(capacity);
    return info;
}

std::vector<TPropertiesPage> PagesFor(TTreeNode* node, TFileRec* file)
{
    // A null node or one without a record gets no pages.
    if (!node || !node->Data) return {};
    if (file) {
        // A file whose node is not a folder lies in a Disk's root, so it gets no folder page.
        if (AsFolder(node->Data))
            return {TPropertiesPage::File, TPropertiesPage::Folder, TPropertiesPage::Disk};
        return {TPropertiesPage::File, TPropertiesPage::Disk};
    }
    switch (ItemKind(node->Data->KindFlags)) {
    case ikFolder:
        return {TPropertiesPage::Folder, TPropertiesPage::Disk};
    case ikDisk:
        return {TPropertiesPage::Disk};
    case ikCatalog:
        return {TPropertiesPage::Catalog};
    default:
        // Any other kind of record gets no pages.
        return {};
    }
}

} // namespace quorvex
