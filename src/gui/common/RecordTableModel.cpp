/*
 * Common model for the program's item lists: the view asks data for each visible cell, the
 * subclass's Item, CellText and column methods answer, and the icon, the alignment and the tip
 * come from here.
 */
#include "gui/common/RecordTableModel.h"

#include "gui/common/IconImages.h"
#include "browser/BrowserOptions.h"
#include "browser/IconList.h"
#include "browser/ItemText.h"
#include "workspace/Workspace.h"

namespace quorvex
{

TRecordTableModel::TRecordTableModel(TWorkspace& workspace, TIconImages& icons, QObject* parent)
    : QAbstractTableModel(parent), m_workspace(workspace), m_icons(icons)
{
}

int TRecordTableModel::columnCount(const QModelIndex& parent) const
{
    // Only the root has columns, which keeps the table flat.
    return parent.isValid() ? 0 : ColumnTotal();
}

QVariant TRecordTableModel::data(const QModelIndex& index, int role) const
{
    TItemRec* rec = Item(index.row());
    // A row without a record shows nothing in any role.
    if (!rec) return {};
    switch (role) {
    case Qt::DisplayRole:
        // Only text requests are counted.
        ++CellRequests;
        return CellText(rec, index.column(), m_workspace.BrowserOptions().FormattedSizesCheck);
    case Qt::DecorationRole:
        // The icon goes in the first column only.
        if (index.column() != 0) return {};
        return m_icons.Icon(ItemImage(rec, m_icons.List()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ColumnAlignment(index.column()) | Qt::AlignVCenter);
    case Qt::ToolTipRole: {
        // Tips appear only with the option on and a description present.
        if (!m_workspace.BrowserOptions().DescAsTipsCheck) return {};
        const QString d = ItemDescription(rec);
        return d.isEmpty() ? QVariant() : QVariant(DescriptionTip(d));
    }
    default:
        return OtherRole(rec, role);
    }
}

QVariant TRecordTableModel::OtherRole(const TItemRec*, int) const
{
    return {};
}

QVariant TRecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return ColumnTitle(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(ColumnAlignment(section) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TRecordTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    // Items can be selected but are never edited or expanded.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TRecordTableModel::RefreshAll()
{
    const int rows = rowCount();
    // One signal covers every cell; an empty table sends none.
    if (rows > 0) emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
}

Qt::Alignment CellAlignment(bool rightAligned)
{
    return rightAligned ? Qt::AlignRight : Qt::AlignLeft;
}

} // namespace quorvex
