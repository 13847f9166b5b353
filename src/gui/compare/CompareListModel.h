#pragma once
// One list of a comparison as the results window's views see it: catalog items and new files
// alike, texts made only for the cells the view asks for.

#include <QAbstractTableModel>

#include <vector>

namespace quorvex
{

class TCompareResults;
class TIconImages;
class TWorkspace;
struct TCompareRow;
struct TItemRec;

class TCompareListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TCompareListModel(TCompareResults& results, TWorkspace& workspace, TIconImages& icons,
                      QObject* parent = nullptr);

    // Shows list (0..3) of the results.
    void ShowList(int list);
    int List() const { return m_list; }
    const TCompareResults& Results() const { return m_results; }
    // The rows changed order or texts: the views ask again.
    void Reset();
    void RefreshAll();
    std::vector<TCompareRow>& Rows() const;
    const TCompareRow* Row(int row) const;
    TItemRec* Item(int row) const; // null for a new file

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    TCompareResults& m_results;
    TWorkspace& m_workspace;
    TIconImages& m_icons;
    int m_list = 0;
};

} // namespace quorvex
