#pragma once
// What a report is made from: the list it reports (the main window's list, a found list, the
// user list, a compare list or the custom item list), that list's columns with their captions
// and alignment, the text of every cell as the list shows it, and the default titles.

#include "browser/MainListColumns.h"

#include <QString>

#include <vector>

namespace quorvex
{

struct TItemRec;
struct TCompareRow;
class TCompareResults;
class TIconList;
class TTreeNode;

enum TReportSource : int {
    srMainWindow = 0,
    srSearch = 1,
    srUserList = 2,
    srCompareMedia = 3,
    srCheckFiles = 4,
    srCustom = 5,
};

struct TReportColumn {
    QString Caption;
    TColumnAlign Align = TColumnAlign::Left;
};

// One entry of the reported list: an item record, or a row of a compare list (whose Item is
// null for a file found only on the medium).
struct TReportItem {
    TItemRec* Item = nullptr;
    const TCompareRow* Row = nullptr;
};

// The columns of the main window's list follow what it shows: disks for a catalog, files and
// folders for a disk or folder.
enum class TMainColumns { Disks, Files };

class TReportSourceInfo
{
public:
    static TReportSourceInfo MainWindow(TMainColumns columns);
    static TReportSourceInfo Search();
    static TReportSourceInfo UserList(); // also the custom report's columns
    static TReportSourceInfo Custom();
    // Source srCompareMedia or srCheckFiles, after the mode of results.
    static TReportSourceInfo Compare(const TCompareResults& results);

    TReportSource Source() const { return m_source; }
    TMainColumns MainColumns() const { return m_mainColumns; }
    const TCompareResults* CompareResults() const { return m_compare; }

    // Columns in the list view's creation order, index 0 = column number 1 of the slots.
    int ColumnCount() const;
    TReportColumn Column(int column) const;

    // The text the list shows in a cell, descriptions in full, trailing blanks removed.
    QString CellText(const TReportItem& item, int column) const;
    // The item's picture in the shared icon list; 0 without one.
    int IconNumber(const TReportItem& item) const;

    // Sizes of files and folders as the list shows them ("Display formated sizes...").
    bool FormattedSizes = true;
    // Where icon numbers come from; null: every row reports icon 0.
    TIconList* Icons = nullptr;

private:
    TReportSource m_source = srMainWindow;
    TMainColumns m_mainColumns = TMainColumns::Files;
    const TCompareResults* m_compare = nullptr;
};

// The default title of each source; tabName is the compare list's tab name.
QString DefaultReportTitle(TReportSource source, const QString& tabName = QString());
// The main window's title for the node selected in the tree: a catalog, disk, folder or
// archive node.
QString MainWindowReportTitle(const TTreeNode* node);

// The list of the main window as a report reads it: the "previous folder" row dropped.
std::vector<TReportItem> ReportItemsOf(const std::vector<TItemRec*>& list);
std::vector<TReportItem> ReportItemsOf(const std::vector<TCompareRow>& rows);

} // namespace quorvex
