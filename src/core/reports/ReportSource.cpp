/*
 * Describes what a report reads from each source list. A TReportSourceInfo, made by one factory
 * per source, fixes that list's column count, captions, alignment and cell text, and each item's
 * icon. Cell text comes from the list's own text routines for item records, or from the compare
 * results for compare rows. Free functions give the default titles and turn a main-window or
 * compare list into report items.
 */
#include "reports/ReportSource.h"

#include "browser/BackItem.h"
#include "browser/DisplayText.h"
#include "browser/IconList.h"
#include "browser/ItemText.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "compare/CompareResults.h"
#include "search/FoundListColumns.h"
#include "userlist/UserListColumns.h"

namespace quorvex
{

namespace
{

TColumnAlign RightOrLeft(bool right)
{
    return right ? TColumnAlign::Right : TColumnAlign::Left;
}

// Only spaces are stripped, not tabs; e.g. "Size  " becomes "Size", and a text of blanks only
// becomes empty.
QString WithoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

QString Quoted(const char* prefix, const std::string& name)
{
    // E.g. the prefix "Catalog " and the name Photos give Catalog "Photos".
    return QLatin1String(prefix) + QLatin1Char('"') + DisplayText(name) + QLatin1Char('"');
}

} // namespace

TReportSourceInfo TReportSourceInfo::MainWindow(TMainColumns columns)
{
    TReportSourceInfo info;
    info.m_source = srMainWindow;
    info.m_mainColumns = columns;
    return info;
}

TReportSourceInfo TReportSourceInfo::Search()
{
    TReportSourceInfo info;
    info.m_source = srSearch;
    return info;
}

TReportSourceInfo TReportSourceInfo::UserList()
{
    TReportSourceInfo info;
    info.m_source = srUserList;
    return info;
}

TReportSourceInfo TReportSourceInfo::Custom()
{
    TReportSourceInfo info;
    info.m_source = srCustom;
    return info;
}

TReportSourceInfo TReportSourceInfo::Compare(const TCompareResults& results)
{
    TReportSourceInfo info;
    // Any mode other than Media makes the check-files source.
    info.m_source = results.Mode == TCompareMode::Media ? srCompareMedia : srCheckFiles;
    // Only the address of results is kept, so the results must outlive this info and every cell
    // read through it.
    info.m_compare = &results;
    return info;
}

int TReportSourceInfo::ColumnCount() const
{
    switch (m_source) {
    case srMainWindow:
        // The main window's count depends on whether it lists disks or files.
        return m_mainColumns == TMainColumns::Disks ? MainDiskColumnCount : MainFileColumnCount;
    case srSearch:
        return FoundColumnCount;
    case srUserList:
    case srCustom:
        return UserListColumnCount;
    case srCompareMedia:
    case srCheckFiles:
        return CompareColumnCount;
    }
    // Reached only for a source value outside the enum.
    return 0;
}

TReportColumn TReportSourceInfo::Column(int column) const
{
    // A column out of range gets an empty caption with left alignment.
    if (column < 0 || column >= ColumnCount()) return {};
    switch (m_source) {
    case srMainWindow: {
        const bool disks = m_mainColumns == TMainColumns::Disks;
        return {MainColumnTitle(disks, column), MainColumnAlign(disks, column)};
    }
    case srSearch:
        return {FoundColumnTitle(column), RightOrLeft(FoundColumnRightAligned(column))};
    case srUserList:
    case srCustom:
        return {UserListColumnTitle(column), RightOrLeft(UserListColumnRightAligned(column))};
    case srCompareMedia:
    case srCheckFiles:
        return {CompareColumnTitle(column), RightOrLeft(CompareColumnRightAligned(column))};
    }
    return {};
}

QString TReportSourceInfo::CellText(const TReportItem& item, int column) const
{
    // A null record leaves the cell empty, and so does a missing results pointer or row for the
    // compare sources.
    if (column < 0 || column >= ColumnCount()) return {};
    QString text;
    switch (m_source) {
    case srMainWindow:
        if (item.Item) text = ItemText(item.Item, column, false, FormattedSizes);
        break;
    case srSearch:
        if (item.Item) text = FoundItemText(item.Item, column, FormattedSizes, false);
        break;
    case srUserList:
    case srCustom:
        if (item.Item) text = UserListItemText(item.Item, column, FormattedSizes, false);
        break;
    case srCompareMedia:
    case srCheckFiles:
        if (m_compare && item.Row)
            text = CompareCellText(*m_compare, *item.Row, column, FormattedSizes, false);
        break;
    }
    return WithoutTrailingBlanks(std::move(text));
}

int TReportSourceInfo::IconNumber(const TReportItem& item) const
{
    // Without an icon list every row reports 0. A record's image is preferred over the compare
    // row's icon, and a negative row icon also gives 0.
    if (!Icons) return 0;
    if (item.Item) return ItemImage(item.Item, *Icons);
    if (item.Row && item.Row->Icon >= 0) return item.Row->Icon;
    return 0;
}

QString DefaultReportTitle(TReportSource source, const QString& tabName)
{
    switch (source) {
    case srMainWindow:
        // The main window's title comes from MainWindowReportTitle instead, so this one is empty.
        return {};
    case srSearch:
        return QStringLiteral("Search Results");
    case srUserList:
        return QStringLiteral("User List Contents");
    case srCompareMedia:
        return QStringLiteral("Compare To Media Results: ") + tabName;
    case srCheckFiles:
        return QStringLiteral("Compare Files to Catalog Results: ") + tabName;
    case srCustom:
        return QStringLiteral("Custom Report");
    }
    return {};
}

QString MainWindowReportTitle(const TTreeNode* node)
{
    // A node without item data has no title; files and other kinds also get an empty title.
    if (!node || !node->Data) return {};
    const TItemRec* rec = node->Data;
    switch (ItemKind(rec->KindFlags)) {
    case ikCatalog:
        return Quoted("Catalog ", node->Text);
    case ikDisk:
        return DisplayText(node->Text);
    case ikFolder:
        // An archive is a folder record with the archive flag, so it gets the file wording.
        return Quoted((rec->KindFlags & ifArchive) ? "Contents of file " : "Contents of folder ",
                      node->Text);
    default:
        return {};
    }
}

std::vector<TReportItem> ReportItemsOf(const std::vector<TItemRec*>& list)
{
    std::vector<TReportItem> items;
    items.reserve(list.size());
    for (TItemRec* rec : list)
        if (rec && !IsBackItem(rec)) items.push_back({rec, nullptr});
    return items;
}

std::vector<TReportItem> ReportItemsOf(const std::vector<TCompareRow>& rows)
{
    std::vector<TReportItem> items;
    items.reserve(rows.size());
    for (const TCompareRow& row : rows)
        items.push_back({row.Item, &row});
    return items;
}

} // namespace quorvex
