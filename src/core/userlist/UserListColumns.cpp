#include "userlist/UserListColumns.h"

#include "browser/ItemText.h"
#include "catalog/ItemRoutines.h"

#include <array>

namespace quorvex
{

namespace
{

constexpr std::array<int, UserListColumnCount> ItemFields{0, 1, 2, 3, 10, 11, 12, 7, 6};
constexpr std::array<int, UserListColumnCount> DiskFields{0, -1, 3, 5, 10, 1, -1, 7, 13};
// Disks sort by the keys of a disk list: name, media type, capacity, catalogued, description;
// columns a disk has no key for keep them in name order.
constexpr std::array<int, UserListColumnCount> DiskSortKeys{0, 0, 3, 5, 0, 1, 0, 0, 6};

const char* const Titles[UserListColumnCount] = {
    "File, Folder or Disk", "Ext",    "Item Size", "Item Date",  "Location",
    "Media Type",           "Folder", "Category",  "Description"};

bool ValidColumn(int column)
{
    return column >= 0 && column < UserListColumnCount;
}

} // namespace

QString UserListColumnTitle(int column)
{
    return ValidColumn(column) ? QString::fromLatin1(Titles[column]) : QString();
}

bool UserListColumnRightAligned(int column)
{
    return column == 2 || column == 3;
}

int UserListColumnField(const TItemRec* rec, int column)
{
    if (!rec || !ValidColumn(column)) return -1;
    return ItemIs(rec, ikDisk) ? DiskFields[size_t(column)] : ItemFields[size_t(column)];
}

QString UserListItemText(const TItemRec* rec, int column, bool formattedSizes,
                         bool shortDescriptions)
{
    const int field = UserListColumnField(rec, column);
    if (field < 0) return {};
    // Disks and catalogs carry no category.
    if (field == fdCategory && (ItemIs(rec, ikDisk) || ItemIs(rec, ikCatalog))) return {};
    return ItemText(rec, field, shortDescriptions, formattedSizes);
}

int UserListSortKey(int column, bool disks)
{
    if (!ValidColumn(column)) return 0;
    return disks ? DiskSortKeys[size_t(column)] : ItemFields[size_t(column)];
}

} // namespace quorvex
