#pragma once
// The user list as its window's views see it: rows are the list's entries, texts are made
// only for the cells a view asks for. The row count follows the list when the window says so.

#include <QAbstractTableModel>

namespace quorvex
{

class TIconImages;
class TUserList;
class TWorkspace;
struct TItemRec;

class TUserListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TUserListModel(TUserList& list, TWorkspace& workspace, TIconImages& icons,
                   QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The list changed (added to, packed, sorted or cleared).
    void Reset();
    // The rows' texts changed (descriptions, categories): the views ask for them again.
    void RefreshAll();
    // Null for a row the list no longer has, or whose record was released.
    TItemRec* Item(int row) const;

    mutable qint64 CellRequests = 0;

private:
    TUserList& m_list;
    TWorkspace& m_workspace;
    TIconImages& m_icons;
    int m_rows = 0;
};

} // namespace quorvex
