#pragma once
// A report cut into sections of rows: headings (catalog, disk with its details, folder), the
// title, the column headings, one data row per item and the section summary. Sections index
// the item list; rows are made on demand, so a report of a million items never holds every
// cell text at once and a renderer can lay out any page without the ones before it.

#include "config/ReportStore.h"
#include "reports/ReportSource.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <vector>

namespace quorvex
{

class IProgress;

enum TReportRowKind : int {
    rkData = 0,
    rkColumnHeadings = 1,
    rkTitle = 2,
    rkSummary = 3,
    rkCatalogHeading = 4,
    rkDiskHeading = 5,
    rkFolderHeading = 6,
    rkDiskDetails = 11,
};

struct TReportRow {
    TReportRowKind Kind = rkData;
    // Data rows: one cell per included column; headings row: the captions; headings, title,
    // details and summary: one text (the summary's is the totals line).
    QStringList Texts;
    int Icon = 0;                      // data rows
    const TReportItem* Item = nullptr; // data rows
};

// Counts and summed sizes in bytes per kind of item.
struct TReportTotals {
    int64_t Files = 0;
    int64_t Folders = 0;
    int64_t Disks = 0;
    int64_t FileBytes = 0;
    int64_t FolderBytes = 0;
    int64_t DiskBytes = 0;
    void Add(const TReportItem& item);
    bool operator==(const TReportTotals&) const = default;
};

// "Total of 1 disk (1.44 MB), 2 folders (10 kB), 3 files (512 B)".
QString ReportTotalsLine(const TReportTotals& totals);

// What the generator dialog chose for one report.
struct TReportOptions {
    QString Title;            // empty: "Quorvex report" where the title is shown
    std::vector<int> Columns; // included columns in report order, 0-based
    bool SortBySource = false;
    bool CatalogHeadings = true;
    bool DiskHeadings = true;
    bool FolderHeadings = false;
    // The sections of the report settings ("Report Title", "Column Headers", "Section
    // Summary"); the rows are made either way, output leaves them out.
    bool TitleIncluded = true;
    bool ColumnHeadersIncluded = true;
    bool SummaryIncluded = true;

    // The title actually shown.
    QString ShownTitle() const;
};

// The included columns of a source's slots (+c included), 0-based, in slot order; column
// numbers the source does not have are skipped.
std::vector<int> IncludedColumns(const TReportColumnSlots& columnSlots, int columnCount);
// The dialog's stored choices for a source: columns, sort (only where the source allows it:
// for the compare lists only while they hold catalog items) and headings. Sections included
// follow settings when given, else all are included.
TReportOptions ReportOptionsFrom(const TReportGenSettings& gen, TReportSource source,
                                 int columnCount, const QString& title,
                                 const TReportSettings* settings = nullptr,
                                 bool compareListOfCatalogItems = false);

// One section: its headings (catalog, disk, disk details, folder) and a run of items.
struct TReportSectionInfo {
    std::vector<TReportRow> Headings; // kinds 4, 5, 11, 6 in this order, as present
    bool WithTitle = false;           // the first section
    size_t FirstItem = 0;
    size_t ItemCount = 0;
    TReportTotals Totals;
};

// Width of a text in a column: characters for the text export, pixels for print. caption
// tells a heading from a cell (they may use other fonts).
using TMeasureText = std::function<int(const QString& text, bool caption)>;

enum class TBuildResult { Done, Canceled };

class TReport
{
public:
    TReport(TReportSourceInfo source, TReportOptions options);

    // Sorts the items by source when the options ask for it (wait text "Sorting items by
    // source...", cancellable) and cuts them into sections. Canceled leaves no sections.
    TBuildResult Build(std::vector<TReportItem> items, IProgress* progress = nullptr);

    const TReportSourceInfo& Source() const { return m_source; }
    const TReportOptions& Options() const { return m_options; }
    const std::vector<TReportItem>& Items() const { return m_items; }
    int ColumnCount() const { return int(m_options.Columns.size()); }
    TReportColumn Column(int reportColumn) const; // a column of the report, in report order

    int SectionCount() const { return int(m_sections.size()); }
    const TReportSectionInfo& Section(int section) const { return m_sections[size_t(section)]; }
    // Headings, title (first section), column headings, data rows, summary.
    size_t RowCount(int section) const;
    TReportRow Row(int section, size_t row) const;
    // Index of the section's first data row and of its summary row.
    size_t FirstDataRow(int section) const;
    // The cells of one item in report order.
    QStringList Cells(const TReportItem& item) const;

    // Per report column: the widest of the captions and cells of the section.
    std::vector<int> ColumnWidths(int section, const TMeasureText& measure) const;

private:
    void Cut();

    TReportSourceInfo m_source;
    TReportOptions m_options;
    std::vector<TReportItem> m_items;
    std::vector<TReportSectionInfo> m_sections;
};

// Columns the longest line takes on a fixed-pitch page (lines end at CR, LF or either pair of
// them).
int LongestLineWidth(const QString& text);
// A cell's lines, split at CR, LF, CR LF or LF CR.
QStringList CellLines(const QString& text);
// The same lines as views into text, in a list kept from call to call.
void CellLineViews(const QString& text, std::vector<QStringView>& lines);

} // namespace quorvex
