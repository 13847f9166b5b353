#pragma once
#include "ItemDrag.h"
#include "workspace/Workspace.h"
// The found list as the search window's view sees it: rows are entries of the list, texts
// are made only for the cells the view asks for. The row count follows the list only when
// the window says so (progress reports, the end of a search, commands).

#include <QAbstractTableModel>

#include <functional>

namespace quorvex
{

class TFoundList;
class TIconImages;
struct TItemRec;

class TFoundListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TFoundListModel(TFoundList& list, TWorkspace& workspace, TIconImages& icons,
                    QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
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
    // The rows' texts changed (descriptions, categories, names): the view asks for them again.
    void RefreshAll();
    TItemRec* Item(int row) const;

    mutable qint64 CellRequests = 0;

private:
    TWorkspace& m_workspace;
    TFoundList* m_list;
    TIconImages& m_icons;
    int m_rows = 0;
};

} // namespace quorvex
