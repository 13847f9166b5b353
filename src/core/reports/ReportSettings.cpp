/*
 * Turns stored report settings into values for a printed page. Paper indexes map to printer paper
 * codes and page size ids, a paper list is built from the driver's papers and checked before each
 * run, lengths move between millimetres, inches and pixels, and fonts, colours and band geometry
 * are derived for the layout. Every paper lookup goes through ReportPaperCode, so the
 * index-to-code rule lives in one place. The band metrics take the character height that
 * ReportCharHeight computes from a section font's points.
 */
#include "reports/ReportSettings.h"

#include <cmath>

namespace quorvex
{

namespace
{

constexpr int PaperCodeUserDefined = 256;

// Page size ids (QPageSize::PageSizeId) of the paper codes 1..68; -1 where no standard size
// answers the code. Codes 48 and 49 have no paper index.
constexpr int PageSizeIds[68] = {
    0,   55, 30, 29, 1,  74, 71, 6,  7,  35, 8,  42, 43,  -1,  73,  68, 30, 72, 96, 26, 97, 98, 99,
    59,  60, 61, 27, 25, 91, 92, 93, 94, 85, 86, 87, 105, 100, 101, 82, 83, 84, 18, 77, 64, 66, 70,
    104, -1, -1, 53, 52, 56, 33, 0,  7,  53, 75, 76, 54,  34,  8,   43, 32, 36, 37, 5,  6,  32,
};

} // namespace

// Indexes 0..47 keep their number as the code, and 48..66 move up by two, so codes 48 and 49 are
// never produced; e.g. index 48 gives code 50 and index 66 gives 68.
int ReportPaperCode(int paperIndex)
{
    if (paperIndex < 0 || paperIndex >= ReportPaperIndexCount) return -1;
    if (paperIndex == ReportPaperUserDefined) return PaperCodeUserDefined;
    return paperIndex <= 47 ? paperIndex : paperIndex + 2;
}

// A linear search over all 68 indexes through ReportPaperCode: code 256 finds index 67, while
// codes 48 and 49, and codes above 68 other than 256, give -1.
int ReportPaperIndexOfCode(int paperCode)
{
    for (int index = 0; index < ReportPaperIndexCount; ++index)
        if (ReportPaperCode(index) == paperCode) return index;
    return -1;
}

// Index 67 is left out of the search, so code 256 and any code without an index both end at
// ReportPaperUserDefined; code 0 yields the Default index.
int ReportPaperIndexFromPrinter(int paperCode)
{
    for (int index = 0; index < ReportPaperUserDefined; ++index)
        if (ReportPaperCode(index) == paperCode) return index;
    return ReportPaperUserDefined;
}

int ReportPaperPageSizeId(int paperIndex)
{
    const int code = ReportPaperCode(paperIndex);
    // Code 0 (Default) and code 256 fall outside the table; e.g. index 50 gives code 52 and reads
    // the table entry at position 51.
    if (code < 1 || code > 68) return -1;
    return PageSizeIds[code - 1];
}

QString ReportDefaultPaperName()
{
    return QStringLiteral("Default");
}

TReportPaperList BuildReportPaperList(const QList<TReportDriverPaper>& driverPapers)
{
    // The Default entry is always first and has zero sizes, which lets CheckReportPaper skip
    // position 0.
    TReportPaperList list{{ReportDefaultPaperName(), ReportPaperDefault, 0, 0}};
    for (const TReportDriverPaper& paper : driverPapers) {
        const int index = ReportPaperIndexOfCode(paper.Code);
        // Codes with no index (-1) and code 0 are dropped. Two driver papers with the same code
        // both stay, and names are cut to 64 characters.
        if (index > ReportPaperDefault)
            list.append({paper.Name.left(64), index, paper.WidthMm, paper.HeightMm});
    }
    return list;
}

std::optional<TReportPaperEntry> FindReportPaper(const TReportPaperList& list, int paperIndex)
{
    // When several entries share the index, the first one wins.
    for (const TReportPaperEntry& entry : list)
        if (entry.PaperIndex == paperIndex) return entry;
    return std::nullopt;
}

TReportPaperCheck CheckReportPaper(int paperIndex, int printerPaperCode,
                                   const TReportPaperList& list)
{
    // A paper other than Default is not checked against the list at all.
    if (paperIndex != ReportPaperDefault) return {true, paperIndex};
    // Position 0 is the Default entry itself; every later entry has an index above 0 and so a code
    // of 1 or more, so a printer paper code of 0 never passes.
    for (qsizetype i = 1; i < list.size(); ++i)
        if (ReportPaperCode(list[i].PaperIndex) == printerPaperCode)
            return {true, list[i].PaperIndex};
    return {false, ReportPaperDefault};
}

QString PaperNotAvailableTitle()
{
    return QStringLiteral("Paper size not available");
}

QString PaperNotAvailableText()
{
    return QStringLiteral(
        "You are using default paper size for this report, and paper size selected for your "
        "printer is not available to be used with reports. Please open Report Settings dialog "
        "and select one of available paper sizes for reports first.");
}

QString MatchReportPrinter(const QString& stored, const QStringList& names,
                           const QString& defaultName)
{
    // Searching from the end makes the last of several names that differ only in case win. The
    // returned text is the list's spelling, not the stored one.
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        if (names[i].compare(stored, Qt::CaseInsensitive) == 0) return names[i];
    return defaultName;
}

QString ReportUnitsName(int units)
{
    switch (units) {
    case ruInches:
        return QStringLiteral("inches");
    case ruPixels:
        return QStringLiteral("pixels");
    default:
        return QStringLiteral("mm");
    }
}

// Any unit other than inches or pixels counts as millimetres. A pixel length at a resolution of
// zero or less gives 0 instead of dividing.
static double LengthInInches(double value, int units, double pixelsPerInch)
{
    switch (units) {
    case ruInches:
        return value;
    case ruPixels:
        return pixelsPerInch > 0 ? value / pixelsPerInch : 0;
    default:
        return value / 25.4;
    }
}

double ConvertReportLength(double value, int fromUnits, int toUnits, double pixelsPerInch)
{
    // Equal units return the value untouched, even pixels at zero resolution; e.g. 25.4 mm to
    // pixels at 96 dpi goes through 1 inch and gives 96.
    if (fromUnits == toUnits) return value;
    const double inches = LengthInInches(value, fromUnits, pixelsPerInch);
    switch (toUnits) {
    case ruInches:
        return inches;
    case ruPixels:
        return inches * pixelsPerInch;
    default:
        return inches * 25.4;
    }
}

QString FormatReportMargin(double value)
{
    return QString::number(value, 'f', 2);
}

std::optional<double> ParseReportMargin(const QString& text)
{
    bool ok = false;
    // Surrounding blanks are ignored, so " 12.5 " parses as 12.5; a margin of 0 is accepted.
    const double value = text.trimmed().toDouble(&ok);
    // A negative or endless margin would put the page's text outside the paper.
    if (!ok || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

std::array<double, 4> ReportMarginsMm(const TReportSettings& settings, double pixelsPerInch)
{
    std::array<double, 4> mm{};
    // Each of the four stored margins keeps its position; only the unit changes.
    for (size_t m = 0; m < mm.size(); ++m)
        mm[m] =
            ConvertReportLength(settings.Margins[m], settings.Units, ruMillimetres, pixelsPerInch);
    return mm;
}

QString ReportFontLine(const TReportFont& font)
{
    QString line =
        font.Name + QStringLiteral(", ") + QString::number(font.Size) + QStringLiteral(" pt");
    // Style words are appended in this fixed order whatever the bit values are, one word for each
    // set bit.
    const std::pair<uint8_t, const char*> styles[] = {{fsBold, "Bold"},
                                                      {fsItalic, "Italic"},
                                                      {fsUnderline, "Underline"},
                                                      {fsStrikeOut, "Strike-out"}};
    for (const auto& [bit, name] : styles)
        if (font.Style & bit) line += QStringLiteral(", ") + QString::fromLatin1(name);
    return line;
}

QStringList ReportFontCandidates(const QString& name)
{
    QStringList faces{name};
    // Only these three names get fallbacks, compared ignoring case; any other name returns a
    // one-element list.
    if (name.compare(QStringLiteral("Times New Roman"), Qt::CaseInsensitive) == 0)
        faces << QStringLiteral("Liberation Serif") << QStringLiteral("Tinos")
              << QStringLiteral("DejaVu Serif") << QStringLiteral("serif");
    else if (name.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0)
        faces << QStringLiteral("Liberation Sans") << QStringLiteral("Arimo")
              << QStringLiteral("DejaVu Sans") << QStringLiteral("sans-serif");
    else if (name.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0)
        faces << QStringLiteral("Liberation Mono") << QStringLiteral("Cousine")
              << QStringLiteral("DejaVu Sans Mono") << QStringLiteral("monospace");
    return faces;
}

bool IsSystemReportColor(uint32_t value)
{
    return value & 0x80000000u;
}

int SystemReportColorIndex(uint32_t value)
{
    // Only the low byte is the index, so 0x80000011 gives 17, which is scGrayText.
    return IsSystemReportColor(value) ? int(value & 0xFFu) : -1;
}

static uint32_t SwapRedBlue(uint32_t value)
{
    // Swaps bytes 0 and 2 and keeps byte 1, so the same function serves both directions; e.g.
    // 0x000000FF becomes 0x00FF0000.
    return (value & 0x0000FF00u) | (value & 0xFFu) << 16 | (value >> 16 & 0xFFu);
}

uint32_t ReportColorToRgb(uint32_t value)
{
    // The top byte is masked off first, so a system colour's flag does not leak into the result.
    return SwapRedBlue(value & 0x00FFFFFFu);
}

uint32_t ReportColorFromRgb(uint32_t rgb)
{
    return SwapRedBlue(rgb & 0x00FFFFFFu);
}

// Multiples of h in hundredths, so that 2.3 × 10 is 23 and not 22.99999.
static int Part(int h, int hundredths)
{
    // The 64-bit product keeps large heights from overflowing before the division, which
    // truncates; e.g. h = 10 with 130 gives 13.
    return int(int64_t(h) * hundredths / 100);
}

TReportBandMetrics ReportBandMetrics(int section, int charHeight)
{
    // A negative height is taken as its size. E.g. charHeight -20 for rsDiskHeading gives height
    // 50, text top 4 and details top 24, with no rule.
    const int h = charHeight < 0 ? -charHeight : charHeight;
    switch (section) {
    case rsPageHeader:
        return {Part(h, 130), 0};
    case rsReportTitle:
        return {2 * h, Part(h, 65)};
    case rsCatalogHeading:
        return {Part(h, 150), Part(h, 20)};
    case rsDiskHeading:
        return {Part(h, 250), Part(h, 20), -1, Part(h, 20) + h};
    case rsFolderHeading:
        return {Part(h, 150), Part(h, 25)};
    case rsColumnHeaders:
        return {Part(h, 170), Part(h, 30)};
    case rsReportDetails:
        return {Part(h, 135), Part(h, 17)};
    case rsSectionSummary:
        return {Part(h, 230), Part(h, 80), Part(h, 35)};
    case rsPageFooter:
        return {Part(h, 130), Part(h, 20)};
    default:
        // An unknown section gets zero height and text top, and -1 for both the rule and the
        // details line.
        return {};
    }
}

int ReportCharHeight(int points, double pixelsPerInch)
{
    // Rounded to the nearest pixel, and the sign of points is dropped; e.g. 10 pt at 96 dpi is
    // 13.33 and gives 13.
    return int(std::lround(std::abs(points) * pixelsPerInch / 72.0));
}

int DiskDetailsPoints(int diskHeadingPoints)
{
    // E.g. 18 pt gives 10, and 9 pt gives 5, which the floor lifts to 6.
    const int points = int(std::lround(diskHeadingPoints * 5.0 / 9.0));
    return points < 6 ? 6 : points;
}

TReportFont DiskDetailsFont(const TReportFont& diskHeading)
{
    // Style 0 makes the details line regular even when the heading is bold or italic.
    return TReportFont{diskHeading.Color, DiskDetailsPoints(diskHeading.Size), 0, diskHeading.Name};
}

TReportSettings ReadReportSettings(const ISettingsStore& store)
{
    // Loading over Defaults means any value LoadReportSettings does not set keeps its default.
    TReportSettings settings = TReportSettings::Defaults();
    LoadReportSettings(store, settings);
    return settings;
}

} // namespace quorvex
