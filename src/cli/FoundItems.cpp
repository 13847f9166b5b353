/*
 * Builds the tab-separated text line for one found item: owning catalog, disk, path, name, size
 * and date. The item's kind is found by trying the file, folder and disk casts in turn. An item
 * that is none of these keeps an empty path, name and date, with size 0. Dates are stored as
 * DOS-packed values and are turned into ISO text by a local helper.
 */
#include "FoundItems.h"

#include "base/DosDateTime.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"

#include <QDate>

#include <cinttypes>
#include <cstdio>

namespace quorvex::cli
{

namespace
{

std::string DateText(uint32_t packed)
{
    // Zero means no date is stored, so the column stays empty.
    if (!packed) return {};
    const QDate d = DosDate(packed);
    const QTime t = DosTime(packed);
    // If either half is invalid, the column is left empty rather than showing a partial date.
    if (!d.isValid() || !t.isValid()) return {};
    return (d.toString(Qt::ISODate) + u' ' + t.toString(Qt::ISODate)).toStdString();
}

} // namespace

std::string FoundItemLine(TItemRec* item)
{
    TTreeNode* node = ItemNode(item);
    TTreeNode* catNode = OwningCatalog(node);
    TTreeNode* diskNode = OwningDisk(node);
    std::string path, name, date;
    int64_t size = 0;
    if (auto* file = AsFile(item)) {
        path = ItemPath(item, false, false);
        name = std::string(file->Name());
        size = file->Size;
        date = DateText(static_cast<uint32_t>(file->Modified));
    } else if (auto* folder = AsFolder(item)) {
        path = ItemPath(item, false, false);
        name = node->Text;
        // Folder totals are held multiplied by CurrencyScale; dividing brings them back to whole
        // units.
        size = folder->TotalSize / CurrencyScale;
        date = DateText(static_cast<uint32_t>(folder->Modified));
    } else if (auto* disk = AsDisk(item)) {
        // Disks have no path inside themselves, so the path column stays empty.
        name = node->Text;
        size = DiskSize(disk, TDiskSizeKind::Capacity) / CurrencyScale;
        // The catalogued date is a day count, so it is converted to DOS-packed form before the
        // shared formatter.
        date = DateText(DosFromDayCount(disk->Catalogued));
    }
    char sizeText[32];
    // PRId64 prints int64_t the same way on every platform; 32 chars hold any 64-bit value.
    std::snprintf(sizeText, sizeof sizeText, "%" PRId64, size);
    // A missing catalog or disk node gives an empty column, so the line always has six
    // tab-separated columns.
    return (catNode ? catNode->Text : std::string()) + '\t' +
           (diskNode ? diskNode->Text : std::string()) + '\t' + path + '\t' + name + '\t' +
           sizeText + '\t' + date;
}

} // namespace quorvex::cli
