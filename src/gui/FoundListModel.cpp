/*
 * Presents a found list as a flat table for the search window's view, building each cell's text,
 * icon, alignment, shading and tooltip only when the view asks for it. The row count lives in
 * m_rows rather than being read from the list, so the view learns of new or dropped entries only
 * through RaiseRowCount, Reset or SetList. Item checks both counts, and every lookup, including
 * the drag and the disk commands, goes through it.
 */
#include "FoundListModel.h"

#include "IconImages.h"
#include "browser/BrowserOptions.h"
#include "browser/IconList.h"
#include "browser/ItemText.h"
#include "search/FoundList.h"
#include "search/FoundListColumns.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace quorvex
{

TFoundListModel::TFoundListModel(TFoundList& list, TWorkspace& workspace, TIconImages& icons,
                                 QObject* parent)
    : QAbstractTableModel(parent), m_workspace(workspace), m_list(&list), m_icons(icons)
{
}

int TFoundListModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has children, so any valid parent reports none.
    return parent.isValid() ? 0 : m_rows;
}

int TFoundListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FoundColumnCount;
}

TItemRec* TFoundListModel::Item(int row) const
{
    // m_rows can run ahead of the list's count between a list shrinking and the next Reset; such
    // rows, and -1 from an invalid index, give null.
    if (row < 0 || row >= m_rows || row >= m_list->Count()) return nullptr;
    return m_list->Item(row);
}

QVariant TFoundListModel::data(const QModelIndex& index, int role) const
{
    TItemRec* rec = Item(index.row());
    if (!rec) return {};
    switch (role) {
    case Qt::DisplayRole:
        // Counts every text built, which is why the counter is mutable in a const method.
        ++CellRequests;
        return FoundItemText(rec, index.column(), m_workspace.BrowserOptions().FormattedSizesCheck);
    case Qt::DecorationRole:
        if (index.column() != 0) return {};
        return m_icons.Icon(ItemImage(rec, m_icons.List()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            (FoundColumnRightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter);
    case Qt::BackgroundRole: {
        // Shading needs a GroupOf callback and a SortColumn of 255, otherwise group stays 0. Odd
        // groups keep the plain background and even ones are tinted, so groups 1, 2, 3 come out
        // plain, tinted, plain.
        const int group = GroupOf && m_list->SortColumn == 255 ? GroupOf(rec) : 0;
        if (group == 0 || group % 2 == 1) return {};
        const QPalette palette = QGuiApplication::palette();
        const QColor base = palette.color(QPalette::Base);
        const QColor mark = palette.color(QPalette::Highlight);
        // Mixes 85% of the base colour with 15% of the highlight, channel by channel: a white base
        // and a highlight with red 0.2 give red 0.85 + 0.03 = 0.88.
        return QColor::fromRgbF(base.redF() * 0.85f + mark.redF() * 0.15f,
                                base.greenF() * 0.85f + mark.greenF() * 0.15f,
                                base.blueF() * 0.85f + mark.blueF() * 0.15f);
    }
    case Qt::ToolTipRole: {
        // No tooltip unless the browser option is checked, and none for an item with an empty
        // description.
        if (!m_workspace.BrowserOptions().DescAsTipsCheck) return {};
        const QString d = ItemDescription(rec);
        return d.isEmpty() ? QVariant() : QVariant(DescriptionTip(d));
    }
    default:
        return {};
    }
}

QVariant TFoundListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return FoundColumnTitle(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (FoundColumnRightAligned(section) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TFoundListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return UserListDrag ? flags | Qt::ItemIsDragEnabled : flags;
}

QStringList TFoundListModel::mimeTypes() const
{
    return {QString::fromLatin1(ItemDragFormat)};
}

QMimeData* TFoundListModel::mimeData(const QModelIndexList& indexes) const
{
    // The selected indexes are not read; the drag data comes from UserListDrag alone. The returned
    // object passes to the caller, as Qt's drag handling expects.
    if (indexes.isEmpty() || !UserListDrag) return nullptr;
    return new TItemDragData(UserListDrag);
}

void TFoundListModel::SetList(TFoundList& list)
{
    // The reset brackets the pointer swap so the view drops every index into the old list before
    // rows are counted from the new one.
    beginResetModel();
    m_list = &list;
    m_rows = list.Count();
    endResetModel();
}

void TFoundListModel::RaiseRowCount()
{
    const int count = m_list->Count();
    // Only growth is reported here; a shorter list needs Reset. With 10 rows shown and 15 entries,
    // rows 10 to 14 are announced as inserted.
    if (count <= m_rows) return;
    beginInsertRows({}, m_rows, count - 1);
    m_rows = count;
    endInsertRows();
}

void TFoundListModel::Reset()
{
    beginResetModel();
    m_rows = m_list->Count();
    endResetModel();
}

void TFoundListModel::RefreshAll()
{
    // Marks every cell of every column changed; with no rows there is nothing to announce.
    if (m_rows > 0) emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

} // namespace quorvex
