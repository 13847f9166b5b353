#pragma once
// Lays a report's sections out on pages and paints them on any paged device: the page header
// and footer, the title, the catalog, disk and folder headings, the column headings repeated at
// the top of every page, the detail rows with their icons and the section summaries. Pages are
// laid out one at a time, so the first can be shown while the rest are still to come.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace quorvex
{

// The row kinds a report section is made of.
enum TPrintRowKind : int {
    prData = 0,
    prColumnHeadings = 1,
    prTitle = 2,
    prSummary = 3,
    prCatalogHeading = 4,
    prDiskHeading = 5,
    prFolderHeading = 6,
    prDiskDetails = 11
};

struct TPrintRow {
    int Kind = prData;
    int Icon = -1;     // data rows: the item's icon index
    QStringList Texts; // data and heading rows: one per column; others: one text
};

// What the page renderer reads: sections of rows, read by index when a page needs them.
class TPrintRowSource
{
public:
    virtual ~TPrintRowSource() = default;
    virtual int SectionCount() const = 0;
    virtual int RowCount(int section) const = 0;
    virtual TPrintRow Row(int section, int row) const = 0;
    virtual int ColumnCount() const = 0;
    virtual Qt::Alignment ColumnAlignment(int column) const = 0;
};

// A report held in memory, row by row.
class TPrintTable : public TPrintRowSource
{
public:
    std::vector<std::vector<TPrintRow>> Sections;
    std::vector<Qt::Alignment> Alignments;

    int SectionCount() const override { return static_cast<int>(Sections.size()); }
    int RowCount(int section) const override;
    TPrintRow Row(int section, int row) const override;
    int ColumnCount() const override { return static_cast<int>(Alignments.size()); }
    Qt::Alignment ColumnAlignment(int column) const override;
};

// The printed parts of a page, in the order the report settings list them.
enum TPrintBand : int {
    pbPageHeader = 0,
    pbTitle,
    pbCatalogHeading,
    pbDiskHeading,
    pbFolderHeading,
    pbColumnHeadings,
    pbDetails,
    pbSummary,
    pbPageFooter,
    PrintBandCount
};

struct TPrintBandStyle {
    bool Included = true;
    QFont Font;
    QColor TextColour = Qt::black;
    QColor Background = Qt::white;
};

struct TPrintStyle {
    std::array<TPrintBandStyle, PrintBandCount> Bands;
    bool Icons = true;
    QPageLayout Page;
    QString ProgramName = QStringLiteral("Quorvex 1.00");
    QString PrintDate; // empty: today's date in the short format

    // The look a report has until its settings say otherwise: landscape with 10 mm margins.
    static TPrintStyle Defaults(QPageSize pageSize = QPageSize(QPageSize::A4));
};

class TReportPages
{
public:
    // Units of the layout: 96 per inch, so that sizes in pixels read as they do on screen.
    static constexpr qreal UnitsPerInch = 96.0;

    TReportPages(const TPrintRowSource& source, TPrintStyle style);
    ~TReportPages();

    // Lays out the next page; false when the report is complete.
    bool LayOutNextPage();
    // Lays out pages until page (1-based) exists or the report ends; whether it exists.
    bool EnsurePage(int page);
    bool Complete() const { return m_complete; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }

    // The page size in layout units.
    QSizeF PageSize() const;
    // Paints a laid-out page with the painter's origin at the page's top left corner, in
    // layout units (the painter scaled to the device beforehand).
    void PaintPage(QPainter& painter, int page) const;
    // Paints a laid-out page on a paged device, scaled from layout units to its resolution.
    void PaintPageOn(QPainter& painter, const QPagedPaintDevice& device, int page) const;

    const TPrintStyle& Style() const { return m_style; }
    std::function<QIcon(int index)> IconFor;
    // Whatever the row source needs kept while the pages live.
    std::shared_ptr<const TPrintRowSource> KeepAlive;

private:
    struct TPlaced {
        int Band;
        int Section;
        int Row;
        qreal Y;
        qreal Height;
    };
    struct TColumns {
        std::vector<qreal> X;
        std::vector<qreal> Width;
        std::vector<bool> Cut; // narrowed to end at the page's edge
    };
    struct TCursor {
        int Section = 0;
        int Row = 0;
        bool HeadingsShown = false; // the section's column headings have been placed
        int HeadingsRow = -1;
    };

    int BandOf(const TPrintRow& row) const;
    qreal BandHeight(int section, int row, const TPrintRow& data) const;
    qreal LineHeight(int band) const;
    const TColumns& Columns(int section) const;
    bool Advance(TCursor& cursor) const;
    void PaintBand(QPainter& painter, const TPlaced& placed) const;
    void PaintCells(QPainter& painter, const TPlaced& placed, const TPrintRow& row, int band) const;
    QRectF Content() const;

    const TPrintRowSource& m_source;
    TPrintStyle m_style;
    std::vector<std::vector<TPlaced>> m_pages;
    TCursor m_cursor;
    bool m_complete = false;
    mutable std::vector<std::unique_ptr<TColumns>> m_columns;
    QString m_date;
};

} // namespace quorvex
