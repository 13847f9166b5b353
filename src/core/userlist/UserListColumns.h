#pragma once
// The columns of the user list: which item field each shows for files, folders and catalogs
// and for disks, their captions, and the sort key a header click chooses.

#include "catalog/ItemRecords.h"

#include <QString>

namespace quorvex
{

inline constexpr int UserListColumnCount = 9;

QString UserListColumnTitle(int column);
bool UserListColumnRightAligned(int column);
// The item field a column shows for rec; -1 when the column stays empty for its kind.
int UserListColumnField(const TItemRec* rec, int column);
// Reports ask with shortDescriptions false.
QString UserListItemText(const TItemRec* rec, int column, bool formattedSizes = true,
                         bool shortDescriptions = true);
// The sort key of a column, for two disks or for anything else.
int UserListSortKey(int column, bool disks);

} // namespace quorvex
