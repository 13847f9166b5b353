/*
 * Presents the user list as a flat table model whose rows are the list's entries. The row count is
 * a copy taken at construction and on each `Reset`, so `rowCount` and `Item` stay consistent with
 * what the view was told until the window calls `Reset` after changing the list.
 */
#include "gui/userlist/UserListModel.h"

#include "userlist/UserList.h"
#include "userlist/UserListColumns.h"

namespace quorvex
{

TUserListModel::TUserListModel(TUserList& list, TWorkspace& workspace, TIconImages& icons,
                               QObject* parent)
    : TRecordTableModel(workspace, icons, parent), m_list(list), m_rows(list.Count())
{
}

int TUserListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

TItemRec* TUserListModel::Item(int row) const
{
    // Rows past the stored count give nullptr even when the list has grown since the last `Reset`.
    return row >= 0 && row < m_rows ? m_list.Item(row) : nullptr;
}

int TUserListModel::ColumnTotal() const
{
    return UserListColumnCount;
}

QString TUserListModel::ColumnTitle(int column) const
{
    return UserListColumnTitle(column);
}

Qt::Alignment TUserListModel::ColumnAlignment(int column) const
{
    return CellAlignment(UserListColumnRightAligned(column));
}

QString TUserListModel::CellText(const TItemRec* rec, int column, bool formattedSizes) const
{
    return UserListItemText(rec, column, formattedSizes);
}

void TUserListModel::Reset()
{
    // The count is taken between begin and end of the reset, so views never see the new count
    // without a reset.
    beginResetModel();
    m_rows = m_list.Count();
    endResetModel();
}

} // namespace quorvex
