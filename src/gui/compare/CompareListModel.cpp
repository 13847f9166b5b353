/*
 * Serves one list of the comparison results to the views as a flat table, reading rows in place
 * from the shared results by the selected list index. ShowList and Reset both reset the whole
 * model: one after a list switch, the other after the form sorts the rows in place. Cell text,
 * alignment and headings come from shared column helpers. Icons come from the item when it is
 * catalogued; otherwise one is built from the row's name and cached in the row.
 */
#include "gui/compare/CompareListModel.h"

#include "gui/common/IconImages.h"
#include "browser/BrowserOptions.h"
#include "browser/DisplayText.h"
#include "browser/IconList.h"
#include "browser/ItemText.h"
#include "compare/CompareResults.h"
#include "workspace/Workspace.h"

namespace quorvex
{

TCompareListModel::TCompareListModel(TCompareResults& results, TWorkspace& workspace,
                                     TIconImages& icons, QObject* parent)
    : QAbstractTableModel(parent), m_results(results), m_workspace(workspace), m_icons(icons)
{
}

void TCompareListModel::ShowList(int list)
{
    beginResetModel();
    // The index is clamped to an existing list. For example, with 3 lists, a request for 7 shows
    // list 2.
    m_list = std::clamp(list, 0, m_results.ListCount() - 1);
    endResetModel();
}

void TCompareListModel::Reset()
{
    beginResetModel();
    endResetModel();
}

void TCompareListModel::RefreshAll()
{
    // Nothing is emitted for an empty list, since no valid index range exists.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

std::vector<TCompareRow>& TCompareListModel::Rows() const
{
    // The rows come back writable from a const method, because the results are held by reference;
    // the form sorts them through this.
    return m_results.Lists[size_t(m_list)];
}

const TCompareRow* TCompareListModel::Row(int row) const
{
    if (row < 0 || row >= rowCount()) return nullptr;
    return &Rows()[size_t(row)];
}

TItemRec* TCompareListModel::Item(int row) const
{
    const TCompareRow* r = Row(row);
    return r ? r->Item : nullptr;
}

int TCompareListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(Rows().size());
}

int TCompareListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : CompareColumnCount;
}

QVariant TCompareListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    TCompareRow& row = Rows()[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return CompareCellText(m_results, row, index.column(),
                               m_workspace.BrowserOptions().FormattedSizesCheck);
    case Qt::DecorationRole:
        if (index.column() != 0) return {};
        if (row.Item) return m_icons.Icon(ItemImage(row.Item, m_icons.List()));
        // A row without a catalogued item gets its icon on first display, and the index is cached
        // in the row so it is added only once.
        if (row.Icon < 0) row.Icon = int16_t(m_icons.List().AddIcon(DisplayText(row.Name)));
        return m_icons.Icon(row.Icon);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            (CompareColumnRightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter);
    case Qt::ToolTipRole: {
        // Tips appear only for catalogued items with a non-empty description, and only when the
        // description-as-tips option is on.
        if (!row.Item || !m_workspace.BrowserOptions().DescAsTipsCheck) return {};
        const QString d = ItemDescription(row.Item);
        return d.isEmpty() ? QVariant() : QVariant(DescriptionTip(d));
    }
    default:
        return {};
    }
}

QVariant TCompareListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return CompareColumnTitle(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (CompareColumnRightAligned(section) ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TCompareListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    // Cells can be selected but not edited, and no row has children.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace quorvex
