/*
 * A flat table model over a vector of record pointers, where row r shows m_store[r]. The column
 * count, titles and alignments come from the disk or file column tables that m_columns selects.
 * SetStore replaces the store whole inside a model reset, while Reordered swaps in a new order and
 * keeps each persistent index on the same record. Store totals are computed lazily by Sizes and
 * dropped on every fill or refresh. Renaming and dragging are decided by the window's Hooks.
 */
#include "gui/main/ItemListModel.h"

#include <QMimeData>

#include <algorithm>

namespace quorvex
{

TItemListModel::TItemListModel(TWorkspace& workspace, TIconImages& icons, QObject* parent)
    : TRecordTableModel(workspace, icons, parent)
{
}

int TItemListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_store.size());
}

QString TItemListModel::ColumnTitle(TColumnSet set, int field)
{
    return MainColumnTitle(set == csDisks, field);
}

TItemRec* TItemListModel::Item(int row) const
{
    // A row outside the store, such as -1 from an invalid index, gives nullptr, which setData and
    // mimeData treat as no record.
    return row >= 0 && row < static_cast<int>(m_store.size()) ? m_store[size_t(row)] : nullptr;
}

int TItemListModel::RowOf(const TItemRec* rec) const
{
    // This is a linear search; -1 means the record is not in the store.
    for (size_t i = 0; i < m_store.size(); ++i)
        if (m_store[i] == rec) return static_cast<int>(i);
    return -1;
}

Qt::Alignment TItemListModel::ColumnAlignment(int column) const
{
    return AlignmentOf(MainColumnAlign(m_columns == csDisks, column));
}

QString TItemListModel::CellText(const TItemRec* rec, int column, bool formattedSizes) const
{
    return ItemText(rec, column, true, formattedSizes);
}

Qt::ItemFlags TItemListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = TRecordTableModel::flags(index);
    const TItemRec* rec = Item(index.row());
    // A view lays its rows out by asking every row in turn, and a sorted list's records lie
    // all over memory: the record some rows on is fetched meanwhile.
    if (const TItemRec* later = Item(index.row() + PrefetchRows)) __builtin_prefetch(later);
    // Only the first column can be edited, and only where the rename hook allows it.
    if (index.column() == 0 && Hooks.CanRename && Hooks.CanRename(rec)) flags |= Qt::ItemIsEditable;
    if ((Hooks.CanDrag && Hooks.CanDrag(rec)) || (Hooks.CanDragItem && Hooks.CanDragItem(rec)))
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

bool TItemListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TItemRec* rec = Item(index.row());
    if (role != Qt::EditRole || !rec || !Hooks.Rename) return false;
    Hooks.Rename(rec, value.toString());
    return true;
}

QStringList TItemListModel::mimeTypes() const
{
    return {QString::fromLatin1(DiskDragFormat), QString::fromLatin1(ItemDragFormat)};
}

QMimeData* TItemListModel::mimeData(const QModelIndexList& indexes) const
{
    std::vector<TTreeNode*> disks;
    bool items = false;
    for (const QModelIndex& index : indexes) {
        TItemRec* rec = Item(index.row());
        if (!rec) continue;
        items = items || (Hooks.CanDragItem && Hooks.CanDragItem(rec));
        if (!Hooks.CanDrag || !Hooks.CanDrag(rec)) continue;
        // A selected row brings one index per column, so each node enters the drag list once,
        // however many indexes lead to it.
        if (std::find(disks.begin(), disks.end(), rec->Node) == disks.end())
            disks.push_back(rec->Node);
    }
    return StartItemDrag(Hooks, disks, true, items);
}

void TItemListModel::SetStore(std::vector<TItemRec*> store, TColumnSet columns)
{
    beginResetModel();
    m_store = std::move(store);
    m_columns = columns;
    // The totals belonged to the old store; the next Sizes call computes them again.
    m_sizes.reset();
    endResetModel();
}

const TListSizes& TItemListModel::Sizes() const
{
    // The cache is mutable so that a const caller can fill it on first use.
    if (!m_sizes) m_sizes = ListSizes(m_store);
    return *m_sizes;
}

void TItemListModel::Clear()
{
    SetStore({}, m_columns);
}

void TItemListModel::Reordered(const std::vector<TItemRec*>& newOrder)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The record behind each persistent index is captured before the store is replaced, because
    // rows mean nothing once the order changes.
    const QModelIndexList persistent = persistentIndexList();
    std::vector<TItemRec*> recs;
    recs.reserve(size_t(persistent.size()));
    for (const QModelIndex& i : persistent)
        recs.push_back(Item(i.row()));
    m_store = newOrder;
    if (!persistent.isEmpty()) {
        QHash<const TItemRec*, int> rows;
        rows.reserve(qsizetype(m_store.size()));
        for (size_t r = 0; r < m_store.size(); ++r)
            rows.insert(m_store[r], int(r));
        for (qsizetype k = 0; k < persistent.size(); ++k) {
            // Each captured record is looked up in a map from record to new row. For example, a
            // persistent index at row 0 on record A, with the new order [B, A], moves to row 1 in
            // the same column. A record missing from the new order makes its index invalid.
            const int row = rows.value(recs[size_t(k)], -1);
            changePersistentIndex(persistent[k],
                                  row < 0 ? QModelIndex() : index(row, persistent[k].column()));
        }
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TItemListModel::RefreshAll()
{
    // A refresh can change sizes, so the totals are dropped before the base class redraws.
    m_sizes.reset();
    TRecordTableModel::RefreshAll();
}

} // namespace quorvex
