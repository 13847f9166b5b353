/*
 * Places a row source's sections onto pages one page at a time and paints the placed bands in a
 * fixed layout unit of 96 per inch, scaled to a device only when painting. LayOutNextPage walks a
 * cursor through sections and rows, skips bands the style leaves out, keeps headings with the rows
 * after them and repeats a section's column headings on continuation pages; each page is stored as
 * a list of placed bands. Column positions are measured lazily per section and squeezed to the
 * page width. Painting reads rows back from the source by index, so the source must outlive the
 * pages.
 */
#include "gui/reports/print/ReportPages.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace quorvex
{

namespace
{

// In layout units: space between columns, padding added to each measured width and kept clear at a
// cell's right, the gap after an icon, the icon's side as a share of the detail line height, and
// padding on single-line bands.
constexpr qreal ColumnGap = 10;
constexpr qreal ColumnPadding = 5;
constexpr qreal IconGap = 8;
constexpr qreal IconShare = 0.8;
constexpr qreal BandPadding = 4;

// "\r\n" and "\n\r" come first in the pattern so each pair counts as one break, not two with an
// empty line between; text without breaks skips the regular expression.
QStringList Lines(const QString& text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return QStringList{text};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n\r|\r|\n"));
    return text.split(breaks);
}

// Text widths summed from the widths of single characters where that gives the same answer
// (Latin-1 text, laid out without shaping), so that every cell of a long report can be measured
// quickly; other text is measured as a whole.
class TFastWidths
{
public:
    // Each instance measures all 256 Latin-1 characters once, so Columns pays this twice per
    // section, once for each font.
    explicit TFastWidths(const QFont& font) : m_metrics(font)
    {
        for (int c = 0; c < 256; ++c)
            m_widths[size_t(c)] = m_metrics.horizontalAdvance(QChar(c));
    }
    qreal Width(const QString& text) const
    {
        qreal width = 0;
        for (const QChar c : text) {
            if (c.unicode() >= 256) return m_metrics.horizontalAdvance(text);
            width += m_widths[c.unicode()];
        }
        return width;
    }

private:
    QFontMetricsF m_metrics;
    std::array<qreal, 256> m_widths{};
};

QFont MakeFont(const char* family, int points, bool bold, bool italic, bool underline = false)
{
    QFont font{QString::fromLatin1(family)};
    font.setPointSize(points);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

// Fonts come in points; the layout measures in its own units, the same on every device.
QFont LayoutFont(const QFont& font)
{
    // Example: a 9 point font becomes 9 × 96 / 72 = 12 units; a 22 point title gives 29.33,
    // rounded to 29. Fonts without a point size keep their size.
    QFont scaled = font;
    if (font.pointSizeF() > 0)
        scaled.setPixelSize(
            std::max(1, qRound(font.pointSizeF() * TReportPages::UnitsPerInch / 72.0)));
    scaled.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: a PDF reader finds "files" as typed, and plain text lays out faster.
    scaled.setStyleStrategy(QFont::PreferNoShaping);
    return scaled;
}

// Widths for columns that want more than the room there is: columns narrower than an equal
// share keep their width, and the wider ones share what is left equally, so that every column
// stays on the page and the wide ones are cut, never the ones after them.
std::vector<qreal> FitColumns(const std::vector<qreal>& wanted, qreal room)
{
    qreal total = 0;
    for (qreal w : wanted)
        total += w;
    if (total <= room || wanted.empty()) return wanted;
    // Each column keeps room for a few letters, even where that runs off the page.
    room = std::max(room, ColumnPadding * 3 * qreal(wanted.size()));
    // Example: wanted 50, 100 and 300 in a room of 300. Taken smallest first, 50 gets min(50,
    // 300/3) = 50 leaving 250, 100 gets min(100, 250/2) = 100 leaving 150, and 300 gets 150, so
    // only the widest is cut.
    std::vector<size_t> order(wanted.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return wanted[a] < wanted[b]; });
    std::vector<qreal> fitted(wanted.size());
    size_t left = order.size();
    for (size_t i : order) {
        fitted[i] = std::min(wanted[i], room / qreal(left));
        room -= fitted[i];
        --left;
    }
    return fitted;
}

} // namespace

int TPrintTable::RowCount(int section) const
{
    return section >= 0 && section < SectionCount()
               ? static_cast<int>(Sections[size_t(section)].size())
               : 0;
}

TPrintRow TPrintTable::Row(int section, int row) const
{
    return Sections[size_t(section)][size_t(row)];
}

Qt::Alignment TPrintTable::ColumnAlignment(int column) const
{
    // Columns beyond the alignment list align left.
    return column >= 0 && column < ColumnCount() ? Alignments[size_t(column)] : Qt::AlignLeft;
}

TPrintStyle TPrintStyle::Defaults(QPageSize pageSize)
{
    // Only fonts and the catalog heading's yellow background are set; every band stays included,
    // black on white, from the band style's defaults.
    TPrintStyle style;
    auto& b = style.Bands;
    b[pbPageHeader].Font = MakeFont("Times New Roman", 8, false, true);
    b[pbTitle].Font = MakeFont("Times New Roman", 22, true, false);
    b[pbCatalogHeading].Font = MakeFont("Arial", 16, true, true);
    b[pbCatalogHeading].Background = Qt::yellow;
    b[pbDiskHeading].Font = MakeFont("Arial", 14, true, false);
    b[pbFolderHeading].Font = MakeFont("Times New Roman", 10, true, false, true);
    b[pbColumnHeadings].Font = MakeFont("Arial", 10, true, true);
    b[pbDetails].Font = MakeFont("Arial", 9, false, false);
    b[pbSummary].Font = MakeFont("Arial", 9, false, true);
    b[pbPageFooter].Font = MakeFont("Arial", 8, false, false);
    style.Page = QPageLayout(pageSize, QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
    return style;
}

TReportPages::TReportPages(const TPrintRowSource& source, TPrintStyle style)
    : m_source(source), m_style(std::move(style))
{
    // Fonts are converted to layout units once, so every later measurement and paint uses the
    // scaled fonts.
    for (auto& band : m_style.Bands)
        band.Font = LayoutFont(band.Font);
    // The details band is included whatever the style passed in says.
    m_style.Bands[pbDetails].Included = true;
    // The date is fixed when the pages are made, so every page shows the same one.
    m_date = m_style.PrintDate.isEmpty()
                 ? QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)
                 : m_style.PrintDate;
    // One empty slot per section, filled by Columns on first use.
    m_columns.resize(size_t(std::max(0, m_source.SectionCount())));
}

TReportPages::~TReportPages() = default;

QSizeF TReportPages::PageSize() const
{
    // Includes the margins. Example: A4 landscape is 11.69 inches, about 1122 units wide.
    return m_style.Page.fullRect(QPageLayout::Inch).size() * UnitsPerInch;
}

QRectF TReportPages::Content() const
{
    // Only the printable size is kept, with its origin at 0,0 where PaintPage places the first
    // band; A4 landscape less 10 mm margins is about 1047 units wide.
    const QRectF r = m_style.Page.paintRect(QPageLayout::Inch);
    return QRectF(0, 0, r.width() * UnitsPerInch, r.height() * UnitsPerInch);
}

qreal TReportPages::LineHeight(int band) const
{
    return QFontMetricsF(m_style.Bands[size_t(band)].Font).height();
}

int TReportPages::BandOf(const TPrintRow& row) const
{
    // Disk details share the disk heading band, so that band's switch includes or leaves out both.
    switch (row.Kind) {
    case prColumnHeadings:
        return pbColumnHeadings;
    case prTitle:
        return pbTitle;
    case prSummary:
        return pbSummary;
    case prCatalogHeading:
        return pbCatalogHeading;
    case prDiskHeading:
    case prDiskDetails:
        return pbDiskHeading;
    case prFolderHeading:
        return pbFolderHeading;
    default:
        return pbDetails;
    }
}

qreal TReportPages::BandHeight(int, int, const TPrintRow& row) const
{
    const int band = BandOf(row);
    // A title gets one and a half lines; disk details use the details font's height though they
    // sit in the disk heading band; a data row is as tall as its cell with the most lines, e.g. a
    // cell "a\nb\nc" gives 3 line heights + 2.
    switch (row.Kind) {
    case prTitle:
        return LineHeight(band) * 1.5;
    case prDiskDetails:
        return LineHeight(pbDetails) + BandPadding;
    case prData: {
        qsizetype lines = 1;
        for (const QString& text : row.Texts)
            lines = std::max(lines, Lines(text).size());
        return qreal(lines) * LineHeight(band) + 2;
    }
    default:
        return LineHeight(band) + BandPadding;
    }
}

const TReportPages::TColumns& TReportPages::Columns(int section) const
{
    // The mutable cache lets this const method compute a section's columns once.
    auto& slot = m_columns[size_t(section)];
    if (slot) return *slot;
    slot = std::make_unique<TColumns>();
    const int count = m_source.ColumnCount();
    std::vector<qreal> widths(size_t(count), 0);
    const TFastWidths details(m_style.Bands[pbDetails].Font);
    const TFastWidths headings(m_style.Bands[pbColumnHeadings].Font);
    const int rows = m_source.RowCount(section);
    // Every data and column heading row is measured in its own band's font, each line of a
    // multi-line cell separately; texts past the source's column count are ignored.
    for (int r = 0; r < rows; ++r) {
        const TPrintRow row = m_source.Row(section, r);
        if (row.Kind != prData && row.Kind != prColumnHeadings) continue;
        const TFastWidths& fm = row.Kind == prData ? details : headings;
        for (int c = 0; c < count && c < row.Texts.size(); ++c)
            for (const QString& line : Lines(row.Texts[c]))
                widths[size_t(c)] = std::max(widths[size_t(c)], fm.Width(line));
    }
    // With icons on, the first column starts after the icon: a details line height of 14 gives 14
    // × 0.8 + 8 = 19.2 units.
    qreal x = m_style.Icons ? LineHeight(pbDetails) * IconShare + IconGap : 0;
    std::vector<qreal> wanted(static_cast<size_t>(count));
    for (int c = 0; c < count; ++c)
        wanted[size_t(c)] = widths[size_t(c)] + ColumnPadding;
    // The room leaves out the icon offset and one gap between each pair of columns; Cut marks
    // columns narrowed below their wanted width, which PaintCells then elides.
    const qreal room = Content().width() - x - ColumnGap * std::max(0, count - 1);
    const std::vector<qreal> fitted = FitColumns(wanted, room);
    for (int c = 0; c < count; ++c) {
        const qreal w = fitted[size_t(c)];
        slot->X.push_back(x);
        slot->Width.push_back(w);
        slot->Cut.push_back(w < wanted[size_t(c)]);
        x += w + ColumnGap;
    }
    return *slot;
}

// Moves past rows nothing is printed for; false at the end of the report.
bool TReportPages::Advance(TCursor& cursor) const
{
    // Empty sections are passed over, and entering a new section clears the remembered headings,
    // so one section's headings never repeat in the next.
    while (cursor.Section < m_source.SectionCount()) {
        if (cursor.Row < m_source.RowCount(cursor.Section)) return true;
        ++cursor.Section;
        cursor.Row = 0;
        cursor.HeadingsShown = false;
        cursor.HeadingsRow = -1;
    }
    return false;
}

bool TReportPages::LayOutNextPage()
{
    if (m_complete) return false;
    if (!Advance(m_cursor)) {
        m_complete = true;
        return false;
    }
    const auto& bands = m_style.Bands;
    const QRectF content = Content();
    // The footer's space is reserved first; rows fill from below the page header down to bottom.
    const qreal footer =
        bands[pbPageFooter].Included ? LineHeight(pbPageFooter) + BandPadding * 2 : 0;
    const qreal bottom = content.height() - footer;
    std::vector<TPlaced> page;
    qreal y = 0;
    if (bands[pbPageHeader].Included) {
        const qreal h = LineHeight(pbPageHeader) + BandPadding * 2;
        page.push_back({pbPageHeader, -1, -1, y, h});
        y += h;
    }
    const qreal top = y;
    auto printed = [&](const TPrintRow& row) {
        if (row.Kind == prDiskDetails) return bands[pbDiskHeading].Included;
        return bands[size_t(BandOf(row))].Included;
    };
    {
        const int rows = m_source.RowCount(m_cursor.Section);
        // On a continuation page the section's last column headings row is placed again when the
        // next row is a data or summary row; a page that begins with another heading gets none.
        if (m_cursor.HeadingsShown && m_cursor.Row < rows && bands[pbColumnHeadings].Included) {
            const TPrintRow next = m_source.Row(m_cursor.Section, m_cursor.Row);
            if (next.Kind == prData || next.Kind == prSummary) {
                const TPrintRow headings = m_source.Row(m_cursor.Section, m_cursor.HeadingsRow);
                const qreal h = BandHeight(m_cursor.Section, m_cursor.HeadingsRow, headings);
                page.push_back({pbColumnHeadings, m_cursor.Section, m_cursor.HeadingsRow, y, h});
                y += h;
            }
        }
    }
    while (Advance(m_cursor)) {
        const int section = m_cursor.Section;
        const int rows = m_source.RowCount(section);
        const TPrintRow row = m_source.Row(section, m_cursor.Row);
        // The headings row is remembered even when its band is left out; the repeat above checks
        // that band itself.
        if (row.Kind == prColumnHeadings) {
            m_cursor.HeadingsShown = true;
            m_cursor.HeadingsRow = m_cursor.Row;
        }
        if (!printed(row)) {
            ++m_cursor.Row;
            continue;
        }
        const qreal h = BandHeight(section, m_cursor.Row, row);
        // A heading keeps company with what follows it up to the first detail row (and the
        // summary when that row is the section's last).
        qreal needed = h;
        // Example: a folder heading followed by column headings and a data row needs all three
        // heights, plus a summary coming straight after that data row. The lookahead spans six
        // rows at most.
        if (row.Kind != prData && row.Kind != prSummary) {
            for (int r = m_cursor.Row + 1; r < rows && r <= m_cursor.Row + 6; ++r) {
                const TPrintRow next = m_source.Row(section, r);
                if (!printed(next)) continue;
                needed += BandHeight(section, r, next);
                if (next.Kind == prSummary) break;
                if (next.Kind == prData) {
                    if (r + 1 < rows) {
                        const TPrintRow after = m_source.Row(section, r + 1);
                        if (after.Kind == prSummary && printed(after))
                            needed += BandHeight(section, r + 1, after);
                    }
                    break;
                }
            }
            // A group taller than the page body falls back to the heading's own height, so it is
            // not pushed from page to page without ever fitting.
            if (needed > bottom - top) needed = h;
        }
        // A row that does not fit ends the page, unless only the page header sits above it; then
        // it is placed anyway and may run past the bottom.
        if (y + needed > bottom && y > top) break;
        page.push_back({BandOf(row), section, m_cursor.Row, y, h});
        y += h;
        ++m_cursor.Row;
    }
    // The footer sits at bottom however far the rows reached.
    if (bands[pbPageFooter].Included) page.push_back({pbPageFooter, -1, -1, bottom, footer});
    m_pages.push_back(std::move(page));
    // Completion is set as soon as the last row is placed, so no empty page is laid out to learn
    // that the report has ended.
    if (!Advance(m_cursor)) m_complete = true;
    return true;
}

bool TReportPages::EnsurePage(int page)
{
    while (PageCount() < page && LayOutNextPage()) {
    }
    return page >= 1 && page <= PageCount();
}

void TReportPages::PaintPageOn(QPainter& painter, const QPagedPaintDevice& device, int page) const
{
    // Example: a 600 dpi device gives 600 / 96 = 6.25, so a 1047-unit content width spans about
    // 6544 device pixels; save and restore keep the transform from reaching the next page.
    const qreal scale = device.logicalDpiX() / UnitsPerInch;
    painter.save();
    painter.scale(scale, device.logicalDpiY() / UnitsPerInch);
    PaintPage(painter, page);
    painter.restore();
}

void TReportPages::PaintPage(QPainter& painter, int page) const
{
    if (page < 1 || page > PageCount()) return;
    const QRectF content = Content();
    for (const TPlaced& placed : m_pages[size_t(page - 1)]) {
        const auto& style = m_style.Bands[size_t(placed.Band)];
        const QRectF rect(0, placed.Y, content.width(), placed.Height);
        // White backgrounds are not filled, so only coloured bands such as the yellow catalog
        // heading are.
        if (style.Background.isValid() && style.Background != QColor(Qt::white))
            painter.fillRect(rect, style.Background);
        painter.setFont(style.Font);
        painter.setPen(style.TextColour);
        switch (placed.Band) {
        case pbPageHeader: {
            // Program name and date share one rectangle at opposite sides; the rule runs one unit
            // above the band's bottom.
            const QRectF text = rect.adjusted(0, BandPadding, 0, -BandPadding);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_style.ProgramName);
            painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, m_date);
            painter.setPen(QPen(style.TextColour, 1));
            painter.drawLine(
                QLineF(rect.bottomLeft() - QPointF(0, 1), rect.bottomRight() - QPointF(0, 1)));
            break;
        }
        case pbPageFooter: {
            painter.setPen(QPen(style.TextColour, 1));
            painter.drawLine(
                QLineF(rect.topLeft() + QPointF(0, 1), rect.topRight() + QPointF(0, 1)));
            painter.drawText(rect.adjusted(0, BandPadding, 0, 0),
                             Qt::AlignHCenter | Qt::AlignVCenter,
                             QStringLiteral("Page %1").arg(page));
            break;
        }
        default:
            PaintBand(painter, placed);
            break;
        }
    }
}

void TReportPages::PaintBand(QPainter& painter, const TPlaced& placed) const
{
    // Only the first text is used for the single-text row kinds.
    const TPrintRow row = m_source.Row(placed.Section, placed.Row);
    const auto& style = m_style.Bands[size_t(placed.Band)];
    const QRectF rect(0, placed.Y, Content().width(), placed.Height);
    const QString text = row.Texts.value(0);
    switch (row.Kind) {
    case prTitle:
        painter.drawText(rect, Qt::AlignCenter,
                         text.isEmpty() ? QStringLiteral("Quorvex report") : text);
        break;
    case prCatalogHeading:
        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("Catalog: ") + text);
        break;
    case prDiskHeading:
        painter.drawText(rect, Qt::AlignCenter, text);
        break;
    case prDiskDetails: {
        // Drawn in the details font at the top of the band, with the disk heading band's colours.
        QFont font = m_style.Bands[pbDetails].Font;
        painter.setFont(font);
        painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop, text);
        break;
    }
    case prFolderHeading:
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Folder: ") + text);
        break;
    case prSummary: {
        painter.setPen(QPen(style.TextColour, 1));
        painter.drawLine(QLineF(rect.topLeft() + QPointF(0, 1), rect.topRight() + QPointF(0, 1)));
        painter.drawText(rect.adjusted(0, 2, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        break;
    }
    default:
        PaintCells(painter, placed, row, placed.Band);
        break;
    }
}

void TReportPages::PaintCells(QPainter& painter, const TPlaced& placed, const TPrintRow& row,
                              int band) const
{
    const TColumns& columns = Columns(placed.Section);
    const qreal lh = LineHeight(band);
    const QFontMetricsF fm(m_style.Bands[size_t(band)].Font);
    // The icon is sized from the details line and centred in one detail line, so a multi-line row
    // has its icon beside its first line.
    if (row.Kind == prData && m_style.Icons && IconFor) {
        const qreal rowHeight = LineHeight(pbDetails) + 2;
        const qreal side = rowHeight * IconShare;
        const QIcon icon = IconFor(row.Icon);
        if (!icon.isNull())
            icon.paint(&painter, QRectF(0, placed.Y + (rowHeight - side) / 2, side, side).toRect());
    }
    for (size_t c = 0; c < columns.X.size() && qsizetype(c) < row.Texts.size(); ++c) {
        const qreal width = columns.Width[c];
        if (width <= 0) continue;
        Qt::Alignment align = Qt::AlignLeft;
        // Data cells take their column's horizontal alignment from the source; heading cells stay
        // left aligned.
        if (row.Kind == prData) align = m_source.ColumnAlignment(int(c)) & Qt::AlignHorizontal_Mask;
        qreal y = placed.Y + 1;
        for (const QString& line : Lines(row.Texts[qsizetype(c)])) {
            const QRectF cell(columns.X[c], y, width - ColumnPadding, lh);
            // Only columns FitColumns narrowed are elided; each cell ends ColumnPadding short of
            // its column's right edge.
            const QString shown = columns.Cut[c] && fm.horizontalAdvance(line) > cell.width()
                                      ? fm.elidedText(line, Qt::ElideRight, cell.width())
                                      : line;
            painter.drawText(cell, align | Qt::AlignVCenter, shown);
            y += lh;
        }
        // Each column heading is underlined across its column's full width, one unit above the
        // band's bottom.
        if (row.Kind == prColumnHeadings) {
            const qreal base = placed.Y + placed.Height - 1;
            painter.drawLine(QLineF(columns.X[c], base, columns.X[c] + width, base));
        }
    }
}

} // namespace quorvex
