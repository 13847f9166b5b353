/*
 * Turns a list of report items into sections of rows that are produced on request. Build replaces
 * the items, sorts them by source when the options ask for it, then Cut walks them once. Cut
 * starts a new section wherever a catalog, disk or folder heading changes and adds each item to
 * its section's totals. Row maps a row index within a section to headings, then the title (first
 * section only), then column headings, data rows and the summary. The remaining helpers build the
 * totals line, derive options from stored dialog choices, and split cell text into lines.
 */
#include "reports/DisplayWidth.h"
#include "reports/ReportRows.h"

#include "base/Saturating.h"
#include "browser/DisplayText.h"
#include "browser/ItemText.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "compare/CompareResults.h"
#include "platform/Progress.h"
#include "reports/ReportSort.h"

#include <algorithm>

namespace quorvex
{

namespace
{

// A count other than exactly 1 gets a plural "s", so 0 files gives "0 files (...)" and 3 files
// gives "3 files (...)".
QString TotalsPart(int64_t count, const char* word, int64_t bytes)
{
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(word) +
           (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" (") +
           FormatSize(double(bytes)) + QLatin1Char(')');
}

// Where an item stands: the headings it needs when sorting by source.
struct TPlace {
    const TTreeNode* Catalog = nullptr;
    const TTreeNode* Disk = nullptr;
    const TTreeNode* Folder = nullptr; // null in a disk's root
    bool IsDisk = false;
};

// An item without a record or node gets an empty place. For a file, the item's node is the folder
// it sits in; for a folder, the parent node is used. That node becomes Folder only if its data is
// a folder, so a disk's root leaves Folder null.
TPlace PlaceOf(const TReportItem& item)
{
    TPlace place;
    TItemRec* rec = item.Item;
    if (!rec || !rec->Node) return place;
    TTreeNode* node = ItemNode(rec);
    place.Catalog = OwningCatalog(node);
    place.Disk = OwningDisk(node);
    place.IsDisk = ItemIs(rec, ikDisk);
    const TTreeNode* folder = ItemIs(rec, ikFile) ? node : node->Parent();
    if (ItemIs(rec, ikFile) || ItemIs(rec, ikFolder))
        if (folder && folder->Data && ItemIs(folder->Data, ikFolder)) place.Folder = folder;
    return place;
}

TReportRow TextRow(TReportRowKind kind, const QString& text)
{
    TReportRow row;
    row.Kind = kind;
    row.Texts << text;
    return row;
}

QString DiskDetails(const TDiskRec* disk)
{
    return QStringLiteral("Type: ") + MediaTypeText(disk->MediaType, disk->KindFlags) +
           QStringLiteral(", total ") +
           FormatSize(double(DiskSize(disk, TDiskSizeKind::Capacity) / CurrencyScale)) +
           QStringLiteral(" (free ") +
           FormatSize(double(DiskSize(disk, TDiskSizeKind::Free) / CurrencyScale)) +
           QLatin1Char(')');
}

QString FolderPath(const TTreeNode* folder)
{
    return PathText(ItemPath(folder->Data, true, true));
}

} // namespace

// An item with no catalog record but a compare row counts as a file sized by that row. Archive
// folders count as files. Other kinds add nothing. Saturating sums clamp instead of wrapping.
void TReportTotals::Add(const TReportItem& item)
{
    const TItemRec* rec = item.Item;
    if (!rec) {
        if (item.Row) {
            ++Files;
            FileBytes = SaturatingAdd(FileBytes, CompareRowSize(*item.Row));
        }
        return;
    }
    const uint8_t kind = ItemKind(rec->KindFlags);
    const int64_t bytes = ItemSizeBytes(rec);
    if (kind == ikFile || (kind == ikFolder && (rec->KindFlags & ifArchive))) {
        ++Files;
        FileBytes = SaturatingAdd(FileBytes, bytes);
    } else if (kind == ikFolder) {
        ++Folders;
        FolderBytes = SaturatingAdd(FolderBytes, bytes);
    } else if (kind == ikDisk) {
        ++Disks;
        DiskBytes = SaturatingAdd(DiskBytes, bytes);
    }
}

QString ReportTotalsLine(const TReportTotals& totals)
{
    QStringList parts;
    if (totals.Disks > 0) parts << TotalsPart(totals.Disks, "disk", totals.DiskBytes);
    if (totals.Folders > 0) parts << TotalsPart(totals.Folders, "folder", totals.FolderBytes);
    // When all counts are zero, "0 files" is still written so the line is never just "Total of ".
    if (totals.Files > 0 || parts.isEmpty())
        parts << TotalsPart(totals.Files, "file", totals.FileBytes);
    return QStringLiteral("Total of ") + parts.join(QStringLiteral(", "));
}

QString TReportOptions::ShownTitle() const
{
    return Title.isEmpty() ? QStringLiteral("Quorvex report") : Title;
}

// Slots hold 1-based column numbers. Non-positive or out-of-range slots are skipped, and repeats
// keep only their first place. For example, slots {3, 0, 1, 3} with 4 columns give {2, 0}.
std::vector<int> IncludedColumns(const TReportColumnSlots& columnSlots, int columnCount)
{
    std::vector<int> columns;
    for (int8_t slot : columnSlots)
        if (slot > 0 && slot <= columnCount &&
            std::find(columns.begin(), columns.end(), slot - 1) == columns.end())
            columns.push_back(slot - 1);
    return columns;
}

TReportOptions ReportOptionsFrom(const TReportGenSettings& gen, TReportSource source,
                                 int columnCount, const QString& title,
                                 const TReportSettings* settings, bool compareListOfCatalogItems)
{
    TReportOptions options;
    options.Title = title;
    options.Columns = IncludedColumns(gen.Columns[size_t(source)], columnCount);
    // The compare sources can sort only while they list catalog items, because PlaceOf needs a
    // catalog record.
    const bool sortable =
        source == srSearch || source == srUserList || source == srCustom ||
        ((source == srCompareMedia || source == srCheckFiles) && compareListOfCatalogItems);
    // Custom reports sort by source whatever the stored choice is.
    options.SortBySource = source == srCustom || (sortable && gen.SortBySource());
    options.CatalogHeadings = gen.CatalogHeadings();
    options.DiskHeadings = gen.DiskHeadings();
    options.FolderHeadings = gen.FolderHeadings();
    // Without settings, the three Included flags keep their default of true.
    if (settings) {
        options.TitleIncluded = settings->Section(rsReportTitle).Included;
        options.ColumnHeadersIncluded = settings->Section(rsColumnHeaders).Included;
        options.SummaryIncluded = settings->Section(rsSectionSummary).Included;
    }
    return options;
}

TReport::TReport(TReportSourceInfo source, TReportOptions options)
    : m_source(std::move(source)), m_options(std::move(options))
{
}

TReportColumn TReport::Column(int reportColumn) const
{
    if (reportColumn < 0 || reportColumn >= ColumnCount()) return {};
    return m_source.Column(m_options.Columns[size_t(reportColumn)]);
}

// Items are replaced and sections cleared before sorting, so a canceled sort leaves no sections.
TBuildResult TReport::Build(std::vector<TReportItem> items, IProgress* progress)
{
    m_items = std::move(items);
    m_sections.clear();
    if (m_options.SortBySource && m_items.size() > 1) {
        if (progress) progress->SetWaitText(QStringLiteral("Sorting items by source..."));
        unsigned polls = 0;
        const auto cancelRequested = [&] {
            if (!progress) return false;
            // Cancellation is checked on every comparison, but events are processed only on every
            // 64th check to keep the sort fast.
            if ((++polls & 0x3Fu) == 0) progress->ProcessEvents();
            return progress->Canceled();
        };
        if (!SortReportItems(m_items, cancelRequested)) return TBuildResult::Canceled;
    }
    Cut();
    return TBuildResult::Done;
}

// The first section carries the title. A heading that changes at the section's first item attaches
// to the current section, as it does for the first item. A heading that changes later closes the
// current section first.
void TReport::Cut()
{
    const bool bySource = m_options.SortBySource;
    const TTreeNode* lastCatalog = nullptr;
    const TTreeNode* lastDisk = nullptr;
    const TTreeNode* lastFolder = nullptr;
    TReportSectionInfo section;
    section.WithTitle = true;
    // Closes the running section at item index end and opens an untitled one starting there.
    auto close = [&](size_t end) {
        section.ItemCount = end - section.FirstItem;
        m_sections.push_back(std::move(section));
        section = TReportSectionInfo{};
        section.FirstItem = end;
    };
    for (size_t i = 0; i < m_items.size(); ++i) {
        const TReportItem& item = m_items[i];
        if (bySource) {
            const TPlace place = PlaceOf(item);
            std::vector<TReportRow> headings;
            bool starts = false;
            if (m_options.CatalogHeadings && place.Catalog && place.Catalog != lastCatalog) {
                headings.push_back(TextRow(rkCatalogHeading, DisplayText(place.Catalog->Text)));
                lastCatalog = place.Catalog;
                starts = true;
            }
            // Disk items get no disk heading of their own.
            if (m_options.DiskHeadings && !place.IsDisk && place.Disk && place.Disk != lastDisk) {
                headings.push_back(TextRow(rkDiskHeading, DisplayText(place.Disk->Text)));
                headings.push_back(TextRow(rkDiskDetails, DiskDetails(AsDisk(place.Disk->Data))));
                lastDisk = place.Disk;
                starts = true;
            }
            // A file in a disk's root follows no folder heading, but still ends the section
            // of the folder before it.
            if (m_options.FolderHeadings && !place.IsDisk && item.Item &&
                place.Folder != lastFolder) {
                if (place.Folder)
                    headings.push_back(TextRow(rkFolderHeading, FolderPath(place.Folder)));
                lastFolder = place.Folder;
                starts = true;
            }
            // Example: items 0 and 1 on disk A and item 2 on disk B. At i = 2 the disk heading
            // starts, and since 2 > 0 the section [0, 2) is closed.
            if (starts && i > section.FirstItem) close(i);
            if (starts) section.Headings = std::move(headings);
        }
        section.Totals.Add(item);
    }
    // The last section is always closed, so an empty item list still yields one titled section
    // with zero items.
    close(m_items.size());
}

// Example: two headings plus the title give 2 + 1 + 1 = 4, because the column headings take row 3.
size_t TReport::FirstDataRow(int section) const
{
    const TReportSectionInfo& s = Section(section);
    return s.Headings.size() + (s.WithTitle ? 1 : 0) + 1;
}

// The final + 1 is the summary row.
size_t TReport::RowCount(int section) const
{
    return FirstDataRow(section) + Section(section).ItemCount + 1;
}

QStringList TReport::Cells(const TReportItem& item) const
{
    QStringList cells;
    cells.reserve(ColumnCount());
    for (int column : m_options.Columns)
        cells << m_source.CellText(item, column);
    return cells;
}

// Follows the same order FirstDataRow counts. Any index past the data rows returns the summary.
TReportRow TReport::Row(int section, size_t row) const
{
    const TReportSectionInfo& s = Section(section);
    if (row < s.Headings.size()) return s.Headings[row];
    row -= s.Headings.size();
    if (s.WithTitle) {
        if (row == 0) return TextRow(rkTitle, m_options.ShownTitle());
        --row;
    }
    if (row == 0) {
        TReportRow headings;
        headings.Kind = rkColumnHeadings;
        for (int c = 0; c < ColumnCount(); ++c)
            headings.Texts << Column(c).Caption;
        return headings;
    }
    --row;
    if (row < s.ItemCount) {
        TReportRow data;
        const TReportItem& item = m_items[s.FirstItem + row];
        data.Kind = rkData;
        // The pointer points into m_items and stays valid only until the next Build replaces them.
        data.Item = &item;
        data.Icon = m_source.IconNumber(item);
        data.Texts = Cells(item);
        return data;
    }
    return TextRow(rkSummary, ReportTotalsLine(s.Totals));
}

// Each column starts at its caption's width, measured as a caption. It then widens to the widest
// cell among this section's items only.
std::vector<int> TReport::ColumnWidths(int section, const TMeasureText& measure) const
{
    std::vector<int> widths(size_t(ColumnCount()), 0);
    for (int c = 0; c < ColumnCount(); ++c)
        widths[size_t(c)] = measure(Column(c).Caption, true);
    const TReportSectionInfo& s = Section(section);
    for (size_t i = s.FirstItem; i < s.FirstItem + s.ItemCount; ++i)
        for (int c = 0; c < ColumnCount(); ++c)
            widths[size_t(c)] = std::max(
                widths[size_t(c)],
                measure(m_source.CellText(m_items[i], m_options.Columns[size_t(c)]), false));
    return widths;
}

// Looping to i == n measures the text after the last break. CR LF produces an empty piece between
// the two characters, but its width 0 cannot raise the maximum. Example: "ab\r\ncde" gives widths
// 2, 0 and 3, so the result is 3.
int LongestLineWidth(const QString& text)
{
    int longest = 0;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i == n || text.at(i) == QLatin1Char('\r') || text.at(i) == QLatin1Char('\n')) {
            longest = std::max(longest, DisplayWidth(QStringView(text).mid(start, i - start)));
            start = i + 1;
        }
    }
    return longest;
}

// Two different line-end characters in a row end one line, but a repeated one ends two. Example:
// "a\r\n\nb" gives "a", "", "b". Empty text gives one empty line, and a trailing break adds a
// final empty line.
void CellLineViews(const QString& text, std::vector<QStringView>& lines)
{
    lines.clear();
    const QStringView all(text);
    const qsizetype n = all.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = all[i].unicode();
        if (c != u'\r' && c != u'\n') continue;
        lines.push_back(all.mid(start, i - start));
        // CR LF and LF CR end one line each.
        if (i + 1 < n) {
            const char16_t next = all[i + 1].unicode();
            if ((next == u'\r' || next == u'\n') && next != c) ++i;
        }
        start = i + 1;
    }
    lines.push_back(all.mid(start));
}

// Copies each view into its own string so the list no longer depends on text.
QStringList CellLines(const QString& text)
{
    std::vector<QStringView> views;
    CellLineViews(text, views);
    QStringList lines;
    lines.reserve(qsizetype(views.size()));
    for (QStringView view : views)
        lines << view.toString();
    return lines;
}

} // namespace quorvex
