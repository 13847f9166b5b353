/*
 * Adapts the report core to the page renderer. TReportPrintSource answers the renderer's row
 * queries by forwarding each one to the referenced TReport, so that report must outlive it.
 * PrintStyleFrom turns the stored report settings into a TPrintStyle: it maps each renderer band
 * to its settings section through SectionOfBand, converts the stored fonts and colours, and builds
 * the page layout from paper index, orientation, units and margins. ReportPaperSize resolves the
 * stored paper index and falls back to the printer's paper.
 */
#include "gui/reports/print/ReportPrintSource.h"

#include "config/OptionsTypes.h"
#include "config/ReportStore.h"
#include "reports/ReportRows.h"

namespace quorvex
{

namespace
{

// Stored colours: 0x00BBGGRR, or a system colour with the high bit set.
QColor StoredColour(uint32_t value, const QColor& system)
{
    if (value & 0x80000000u) return system;
    // Example: 0x00123456 gives red 0x56, green 0x34 and blue 0x12. Any value with bit 31 set
    // ignores the low bytes and yields the system colour.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QFont StoredFont(const TReportFont& stored)
{
    QFont font(stored.Name);
    // A size of zero or less keeps QFont's default point size instead of setting an invalid one.
    if (stored.Size > 0) font.setPointSize(stored.Size);
    font.setBold(stored.Style & fsBold);
    font.setItalic(stored.Style & fsItalic);
    font.setUnderline(stored.Style & fsUnderline);
    font.setStrikeOut(stored.Style & fsStrikeOut);
    return font;
}

// The settings' sections in the order of the renderer's bands.
constexpr int SectionOfBand[PrintBandCount] = {rsPageHeader,    rsReportTitle,    rsCatalogHeading,
                                               rsDiskHeading,   rsFolderHeading,  rsColumnHeaders,
                                               rsReportDetails, rsSectionSummary, rsPageFooter};

} // namespace

int TReportPrintSource::SectionCount() const
{
    return m_report.SectionCount();
}

int TReportPrintSource::RowCount(int section) const
{
    return int(m_report.RowCount(section));
}

TPrintRow TReportPrintSource::Row(int section, int row) const
{
    TReportRow made = m_report.Row(section, size_t(row));
    // Texts is moved out of the local copy the report returned, and the kind enum is passed on as
    // a plain int.
    return TPrintRow{int(made.Kind), made.Icon, std::move(made.Texts)};
}

int TReportPrintSource::ColumnCount() const
{
    return m_report.ColumnCount();
}

Qt::Alignment TReportPrintSource::ColumnAlignment(int column) const
{
    return AlignmentOf(m_report.Column(column).Align);
}

QPageSize ReportPaperSize(int paperIndex, const QPageSize& fallback)
{
    // Indexes up to 47 map to themselves, 48 to 66 are shifted up by two, and anything higher
    // becomes 256, which no case matches. Example: 9 stays 9 and gives A4, while 50 becomes 52 and
    // takes the fallback.
    int code = paperIndex <= 47 ? paperIndex : paperIndex <= 66 ? paperIndex + 2 : 256;
    switch (code) {
    case 1:
        return QPageSize(QPageSize::Letter);
    case 3:
        return QPageSize(QPageSize::Tabloid);
    case 4:
        return QPageSize(QPageSize::Ledger);
    case 5:
        return QPageSize(QPageSize::Legal);
    case 7:
        return QPageSize(QPageSize::Executive);
    case 8:
        return QPageSize(QPageSize::A3);
    case 9:
    case 10:
        return QPageSize(QPageSize::A4);
    case 11:
        return QPageSize(QPageSize::A5);
    case 12:
        return QPageSize(QPageSize::B4);
    case 13:
        return QPageSize(QPageSize::B5);
    // This covers 0 and every code without a size here, such as 2 or 6.
    default:
        return fallback;
    }
}

TPrintStyle PrintStyleFrom(const TReportSettings& settings, const QPageSize& printerPaper)
{
    TPrintStyle style = TPrintStyle::Defaults();
    for (int band = 0; band < PrintBandCount; ++band) {
        const TReportSectionSettings& section = settings.Section(SectionOfBand[band]);
        TPrintBandStyle& out = style.Bands[size_t(band)];
        // The details band is printed even when its section is switched off, so the rows
        // themselves are always part of the page.
        out.Included = section.Included || band == pbDetails;
        // An empty stored font name keeps the default band font, while the two colours below are
        // always overwritten.
        if (!section.Font.Name.isEmpty()) out.Font = StoredFont(section.Font);
        out.TextColour = StoredColour(section.Font.Color, Qt::black);
        out.Background = StoredColour(section.BackColor, Qt::white);
    }
    style.Icons = settings.IncludeIcons;
    const QPageLayout::Unit unit = settings.Units == ruInches   ? QPageLayout::Inch
                                   : settings.Units == ruPixels ? QPageLayout::Point
                                                                : QPageLayout::Millimeter;
    // Pixels are taken at 96 per inch.
    const double toUnit = settings.Units == ruPixels ? 72.0 / 96.0 : 1.0;
    // Pixel margins are converted to points. For example, 96 pixels times 0.75 is 72 points, one
    // inch. Inches and millimetres pass through unscaled.
    const auto& m = settings.Margins;
    const QMarginsF margins(m[rmLeft] * toUnit, m[rmTop] * toUnit, m[rmRight] * toUnit,
                            m[rmBottom] * toUnit);
    // The layout is built with zero margins so that paper and orientation are set before any
    // margin check.
    style.Page = QPageLayout(ReportPaperSize(settings.PaperIndex, printerPaper),
                             settings.Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                             QMarginsF(), unit);
    style.Page.setMode(QPageLayout::StandardMode);
    // Standard mode rejects margins outside what the layout allows. Full-page mode is then tried,
    // and if that also fails the page keeps the zero margins it was built with.
    if (!style.Page.setMargins(margins)) {
        style.Page.setMode(QPageLayout::FullPageMode);
        style.Page.setMargins(margins);
    }
    return style;
}

} // namespace quorvex
