#pragma once
// A table of item records as a view sees it: texts and icons are made only for the cells the
// view asks for. A subclass says where the rows' records are and what its columns show; the
// icon, the alignment and the description tip of a cell are the same for every list.

#include <QAbstractTableModel>

namespace quorvex
{

class TIconImages;
class TWorkspace;
struct TItemRec;

class TRecordTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Null for a row past the list's end, or whose record was released.
    virtual TItemRec* Item(int row) const = 0;
    // The rows' texts changed (descriptions, categories, names): the views ask for them again.
    virtual void RefreshAll();

    // How many cells were asked for, to prove the list stays virtual.
    mutable qint64 CellRequests = 0;

protected:
    TRecordTableModel(TWorkspace& workspace, TIconImages& icons, QObject* parent);

    virtual int ColumnTotal() const = 0;
    virtual QString ColumnTitle(int column) const = 0;
    virtual Qt::Alignment ColumnAlignment(int column) const = 0;
    virtual QString CellText(const TItemRec* rec, int column, bool formattedSizes) const = 0;
    // Roles a list shows beyond the common ones.
    virtual QVariant OtherRole(const TItemRec* rec, int role) const;

    TWorkspace& m_workspace;
    TIconImages& m_icons;
};

// A column's side: the vertical centring is added where a cell's alignment is given.
Qt::Alignment CellAlignment(bool rightAligned);

} // namespace quorvex
