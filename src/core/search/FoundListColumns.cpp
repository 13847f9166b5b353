/*
 * Maps the ten found-list columns to item fields, with one table for files and folders and one for
 * disks. It supplies captions and cell text, and sorts a list by a column. A click on the column
 * already sorted only reverses the list.
 */
#include "search/FoundListColumns.h"

#include "browser/ItemText.h"
#include "browser/Sorting.h"
#include "catalog/ItemRoutines.h"
#include "search/FoundList.h"

#include <array>

namespace quorvex
{

namespace
{

// Field numbers for files and folders, by column, as passed to ItemText and to CompareItems.
constexpr std::array<int, FoundColumnCount> ItemFields{0, 1, 2, 3, 4, 10, 11, 12, 7, 6};
// Field numbers for disks; -1 leaves Ext, Item Time and Media Name empty on a disk row.
constexpr std::array<int, FoundColumnCount> DiskFields{0, -1, 3, 5, -1, -1, 1, 10, 7, 13};
// Disks sort by the keys of the disk list: name, media type, capacity, catalogued, description.
constexpr std::array<int, FoundColumnCount> DiskSortKeys{0, 0, 3, 5, 0, 0, 1, 0, 0, 6};

const char* const Titles[FoundColumnCount] = {
    "File, Folder or Disk", "Ext",        "Item Size", "Item Date", "Item Time",
    "Media Name",           "Media Type", "Location",  "Category",  "Description"};

bool ValidColumn(int column)
{
    return column >= 0 && column < FoundColumnCount;
}

} // namespace

QString FoundColumnTitle(int column)
{
    return ValidColumn(column) ? QString::fromLatin1(Titles[column]) : QString();
}

bool FoundColumnRightAligned(int column)
{
    // Columns 2 to 4, Item Size, Item Date and Item Time, are the right-aligned ones.
    return column >= 2 && column <= 4;
}

int FoundColumnField(const TItemRec* rec, int column)
{
    if (!rec || !ValidColumn(column)) return -1;
    return ItemIs(rec, ikDisk) ? DiskFields[size_t(column)] : ItemFields[size_t(column)];
}

QString FoundItemText(const TItemRec* rec, int column, bool formattedSizes, bool shortDescriptions)
{
    const int field = FoundColumnField(rec, column);
    if (field < 0) return {};
    // A disk carries no category.
    if (ItemIs(rec, ikDisk) && field == 7) return {};
    return ItemText(rec, field, shortDescriptions, formattedSizes);
}

void SortFoundList(TFoundList& list, int column, bool archivesAsFolders)
{
    if (!ValidColumn(column)) return;
    TResultList& entries = list.Entries();
    // The same column again reverses the entries in place without comparing them, and flips
    // SortReversed; 255 matches no valid column, so an unsorted list is sorted on its first click.
    if (list.SortColumn == column) {
        entries.Reverse();
        list.SortReversed = !list.SortReversed;
        return;
    }
    TSortContext items{ItemFields[size_t(column)], false, archivesAsFolders};
    TSortContext disks{DiskSortKeys[size_t(column)], false, archivesAsFolders};
    entries.Sort([&](const TItemRec* a, const TItemRec* b) {
        // The disk keys apply only when both records are disks; a disk against a file or folder
        // uses the item field. Column 3 compares two disks by key 5 but a disk and a file by field
        // 3.
        const bool bothDisks = ItemIs(a, ikDisk) && ItemIs(b, ikDisk);
        return CompareItems(a, b, bothDisks ? disks : items) < 0;
    });
    list.SortColumn = static_cast<uint8_t>(column);
    list.SortReversed = false;
}

} // namespace quorvex
