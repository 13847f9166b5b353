/*
 * A read-only table model over a user list. Rows come from the list through Item; column count,
 * titles, texts and alignment come from the user-list column helpers; the first column's icons
 * come from the shared icon images. The row count is a snapshot, taken at construction and taken
 * again only by Reset, so views see a new length only after Reset. RefreshAll makes the views ask
 * for every cell again. Cell texts are made on demand, and each display request is counted in
 * CellRequests.
 */
#include "UserListModel.h"

#include "IconImages.h"
#include "browser/BrowserOptions.h"
#include "browser/IconList.h"
#include "browser/ItemText.h"
#include "userlist/UserList.h"
#include "userlist/UserListColumns.h"
#include "workspace/Workspace.h"

namespace quorvex
{

TUserListModel::TUserListModel(TUserList& list, TWorkspace& workspace, TIconImages& icons,
                               QObject* parent)
    : QAbstractTableModel(parent), m_list(list), m_workspace(workspace), m_icons(icons),
      m_rows(list.Count())
{
}

int TUserListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TUserListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : UserListColumnCount;
}

TItemRec* TUserListModel::Item(int row) const
{
    // Rows are checked against the snapshot m_rows, not the list's live count; a row outside it
    // gives null.
    return row >= 0 && row < m_rows ? m_list.Item(row) : nullptr;
}

QVariant TUserListModel::data(const QModelIndex& index, int role) const
{
    TItemRec* rec = Item(index.row());
    // Every role starts from the record, so a row without one shows no text, icon or tip.
    if (!rec) return {};
    switch (role) {
    case Qt::DisplayRole:
        // CellRequests is mutable so that this const method can count the texts it makes.
        ++CellRequests;
        return UserListItemText(rec, index.column(),
                                m_workspace.BrowserOptions().FormattedSizesCheck);
    case Qt::DecorationRole:
        if (index.column() != 0) return {};
        return m_icons.Icon(ItemImage(rec, m_icons.List()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            (UserListColumnRightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter);
    case Qt::ToolTipRole: {
        // There is a tip only while the option is on and the record has a non-empty description.
        if (!m_workspace.BrowserOptions().DescAsTipsCheck) return {};
        const QString d = ItemDescription(rec);
        return d.isEmpty() ? QVariant() : QVariant(DescriptionTip(d));
    }
    default:
        return {};
    }
}

QVariant TUserListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return UserListColumnTitle(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (UserListColumnRightAligned(section) ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TUserListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TUserListModel::Reset()
{
    beginResetModel();
    // The new count is taken between begin and end, so views only see it once they have been told
    // the old rows are gone.
    m_rows = m_list.Count();
    endResetModel();
}

void TUserListModel::RefreshAll()
{
    // With no rows, index(0, 0) would be invalid, so nothing is emitted.
    if (m_rows > 0) emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

} // namespace quorvex
