#pragma once
// The user list as its window's views see it: rows are the list's entries. The row count
// follows the list when the window says so.

#include "gui/common/RecordTableModel.h"

namespace quorvex
{

class TUserList;

class TUserListModel : public TRecordTableModel
{
    Q_OBJECT
public:
    TUserListModel(TUserList& list, TWorkspace& workspace, TIconImages& icons,
                   QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    TItemRec* Item(int row) const override;

    // The list changed (added to, packed, sorted or cleared).
    void Reset();

protected:
    int ColumnTotal() const override;
    QString ColumnTitle(int column) const override;
    Qt::Alignment ColumnAlignment(int column) const override;
    QString CellText(const TItemRec* rec, int column, bool formattedSizes) const override;

private:
    TUserList& m_list;
    int m_rows = 0;
};

} // namespace quorvex
