#pragma once
#include "gui/common/ItemDrag.h"
#include "workspace/Workspace.h"
// The found list as the search window's view sees it: rows are entries of the list, texts
// are made only for the cells the view asks for. The row count follows the list only when
// the window says so (progress reports, the end of a search, commands).

#include "gui/common/RecordTableModel.h"

#include <functional>

namespace quorvex
{

class TFoundList;

class TFoundListModel : public TRecordTableModel
{
    Q_OBJECT
public:
    TFoundListModel(TFoundList& list, TWorkspace& workspace, TIconImages& icons,
                    QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    TItemRec* Item(int row) const override;
    // Rows are dragged to the user list while the window gives the command to run there.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    TItemDragSource UserListDrag;
    // The duplicates group of an entry (0: none). While the list is in found order, every
    // other group is shaded so that where one group ends and the next begins shows.
    std::function<int(const TItemRec*)> GroupOf;

    // Shows another list (the other mode's).
    void SetList(TFoundList& list);

    // Raises the row count to the list's entry count (rows are only ever appended here).
    void RaiseRowCount();
    // The list changed in any other way (cleared, packed, sorted).
    void Reset();

protected:
    int ColumnTotal() const override;
    QString ColumnTitle(int column) const override;
    Qt::Alignment ColumnAlignment(int column) const override;
    QString CellText(const TItemRec* rec, int column, bool formattedSizes) const override;
    QVariant OtherRole(const TItemRec* rec, int role) const override;

private:
    TFoundList* m_list;
    int m_rows = 0;
};

} // namespace quorvex
