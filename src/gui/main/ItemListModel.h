#pragma once
// The item list: a backing store of record pointers; texts and images are made only for
// the cells a view asks for.

#include "gui/common/ItemViewHooks.h"
#include "gui/common/RecordTableModel.h"
#include "browser/ItemText.h"
#include "browser/MainListColumns.h"
#include "catalog/ItemRecords.h"
#include "workspace/Workspace.h"

#include <optional>
#include <vector>

namespace quorvex
{

enum TColumnSet { csDisks, csFiles };

class TItemListModel : public TRecordTableModel
{
    Q_OBJECT
public:
    TItemListModel(TWorkspace& workspace, TIconImages& icons, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    // Set by the window that shows the list; empty hooks leave the items as they are.
    TItemViewHooks Hooks;

    // Replaces the store; the column set follows the kind of the node shown.
    void SetStore(std::vector<TItemRec*> store, TColumnSet columns);
    void Clear();
    // Tells the views the store's order changed (sorted or reversed in place).
    void Reordered(const std::vector<TItemRec*>& newOrder);
    std::vector<TItemRec*>& Store() { return m_store; }
    const std::vector<TItemRec*>& Store() const { return m_store; }
    TItemRec* Item(int row) const override;
    int RowOf(const TItemRec* rec) const;
    TColumnSet Columns() const { return m_columns; }
    // The sizes of the whole store, added up once after each fill or refresh.
    const TListSizes& Sizes() const;
    void SetLargeIcons(bool large) { m_largeIcons = large; }
    void RefreshAll() override;

    static int ColumnCountOf(TColumnSet set)
    {
        return set == csDisks ? MainDiskColumnCount : MainFileColumnCount;
    }
    static QString ColumnTitle(TColumnSet set, int field);

protected:
    int ColumnTotal() const override { return ColumnCountOf(m_columns); }
    QString ColumnTitle(int column) const override { return ColumnTitle(m_columns, column); }
    Qt::Alignment ColumnAlignment(int column) const override;
    QString CellText(const TItemRec* rec, int column, bool formattedSizes) const override;

private:
    static constexpr int PrefetchRows = 16;
    std::vector<TItemRec*> m_store;
    TColumnSet m_columns = csDisks; // what an empty list shows, as after closing every catalog
    bool m_largeIcons = false;
    mutable std::optional<TListSizes> m_sizes;
};

} // namespace quorvex
