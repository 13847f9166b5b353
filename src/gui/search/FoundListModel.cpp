/*
 * Presents a TFoundList as table rows whose count is the cached m_rows, not the list's live count.
 * Only SetList, RaiseRowCount and Reset change that cache, so the view sees new or removed entries
 * only when the window calls one of them. Column titles, alignment and cell texts come from the
 * found-column helpers, while OtherRole adds a background for duplicate groups. Dragging is
 * offered only while a user-list drag source is set.
 */
#include "gui/search/FoundListModel.h"

#include "search/FoundList.h"
#include "search/FoundListColumns.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace quorvex
{

TFoundListModel::TFoundListModel(TFoundList& list, TWorkspace& workspace, TIconImages& icons,
                                 QObject* parent)
    : TRecordTableModel(workspace, icons, parent), m_list(&list)
{
}

int TFoundListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: child rows of any valid parent are empty.
    return parent.isValid() ? 0 : m_rows;
}

TItemRec* TFoundListModel::Item(int row) const
{
    // Checks against both the cached row count and the list's own count, so a row the list lost
    // before a Reset gives null instead of a stale entry.
    if (row < 0 || row >= m_rows || row >= m_list->Count()) return nullptr;
    return m_list->Item(row);
}

int TFoundListModel::ColumnTotal() const
{
    return FoundColumnCount;
}

QString TFoundListModel::ColumnTitle(int column) const
{
    return FoundColumnTitle(column);
}

Qt::Alignment TFoundListModel::ColumnAlignment(int column) const
{
    return CellAlignment(FoundColumnRightAligned(column));
}

QString TFoundListModel::CellText(const TItemRec* rec, int column, bool formattedSizes) const
{
    return FoundItemText(rec, column, formattedSizes);
}

QVariant TFoundListModel::OtherRole(const TItemRec* rec, int role) const
{
    if (role != Qt::BackgroundRole) return {};
    // A group is asked for only when GroupOf is set and the list's SortColumn is 255; otherwise
    // the group is 0 and the row is not shaded.
    const int group = GroupOf && m_list->SortColumn == 255 ? GroupOf(rec) : 0;
    // Group 0 and odd groups keep the normal background; even groups get 85% of the base colour
    // plus 15% of the highlight, e.g. white with a pure blue highlight gives (0.85, 0.85, 1.0).
    if (group == 0 || group % 2 == 1) return {};
    const QPalette palette = QGuiApplication::palette();
    const QColor base = palette.color(QPalette::Base);
    const QColor mark = palette.color(QPalette::Highlight);
    return QColor::fromRgbF(base.redF() * 0.85f + mark.redF() * 0.15f,
                            base.greenF() * 0.85f + mark.greenF() * 0.15f,
                            base.blueF() * 0.85f + mark.blueF() * 0.15f);
}

Qt::ItemFlags TFoundListModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = TRecordTableModel::flags(index);
    // Rows become draggable only while UserListDrag is set.
    return UserListDrag && index.isValid() ? flags | Qt::ItemIsDragEnabled : flags;
}

QStringList TFoundListModel::mimeTypes() const
{
    return {QString::fromLatin1(ItemDragFormat)};
}

QMimeData* TFoundListModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty() || !UserListDrag) return nullptr;
    // The drag data carries only the drag source, not the dragged indexes; there is no data when
    // nothing is selected or there is no source.
    return new TItemDragData(UserListDrag);
}

void TFoundListModel::SetList(TFoundList& list)
{
    beginResetModel();
    m_list = &list;
    m_rows = list.Count();
    endResetModel();
}

void TFoundListModel::RaiseRowCount()
{
    const int count = m_list->Count();
    if (count <= m_rows) return;
    // Only the new tail is announced, from the old count to count - 1. A shrinking list returns
    // early above and needs Reset.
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

} // namespace quorvex
