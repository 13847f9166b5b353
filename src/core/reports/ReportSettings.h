#pragma once
// What the report settings mean for a printed page: the paper table and its check, units and
// margins, the text of the font line, colour values, and the band heights and text positions
// derived from the section fonts. The stored values themselves (TReportSettings, read and
// written under "ReportGen") are kept by the settings store's report values.

#include "config/ReportStore.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace quorvex
{

class ISettingsStore;

// Paper index 0..67 <-> the printer's paper codes. Index 0 is "Default" (code 0).
constexpr int ReportPaperDefault = 0;
constexpr int ReportPaperUserDefined = 67; // code 256
// The paper code of an index; -1 for an index outside 0..67.
int ReportPaperCode(int paperIndex);
// The first index (from 0 up) whose code is the given one; -1 when the code has none.
int ReportPaperIndexOfCode(int paperCode);
// The paper a printer setup leaves behind: the first index 0..66 with that code, else 67.
int ReportPaperIndexFromPrinter(int paperCode);
// The page size of an index as QPageSize::PageSizeId; -1 for "Default", the user-defined size,
// and indexes with no standard size.
int ReportPaperPageSizeId(int paperIndex);

// One paper of the printer driver, as its list names it.
struct TReportDriverPaper {
    QString Name;
    int Code = 0;
    double WidthMm = 0;
    double HeightMm = 0;
};

// An entry of the paper list: "Default" first, then the driver's papers that have an index.
struct TReportPaperEntry {
    QString Name;
    int PaperIndex = 0;
    double WidthMm = 0; // 0 for "Default"
    double HeightMm = 0;
    bool operator==(const TReportPaperEntry&) const = default;
};
using TReportPaperList = QList<TReportPaperEntry>;
QString ReportDefaultPaperName(); // "Default"
TReportPaperList BuildReportPaperList(const QList<TReportDriverPaper>& driverPapers);
// The entry of a paper index, or nothing.
std::optional<TReportPaperEntry> FindReportPaper(const TReportPaperList& list, int paperIndex);

// Before printing or previewing. A paper other than "Default" passes as it is; "Default" takes
// the printer's current paper when the list has it for this run, else the check fails and the
// caller shows PaperNotAvailableText under PaperNotAvailableTitle with an error icon.
struct TReportPaperCheck {
    bool Ok = false;
    int PaperIndex = 0; // the paper to use for this run
};
TReportPaperCheck CheckReportPaper(int paperIndex, int printerPaperCode,
                                   const TReportPaperList& list);
QString PaperNotAvailableTitle();
QString PaperNotAvailableText();

// The printer a stored name selects: the names are compared ignoring case from the last to the
// first; without a match the default printer.
QString MatchReportPrinter(const QString& stored, const QStringList& names,
                           const QString& defaultName);

// Units: 0 mm, 1 inches, 2 pixels (at the given resolution in dots per inch).
QString ReportUnitsName(int units); // "mm", "inches", "pixels"
double ConvertReportLength(double value, int fromUnits, int toUnits, double pixelsPerInch);
// A margin as the dialog shows it: fixed notation with two decimals.
QString FormatReportMargin(double value);
// A margin field's text; nothing when it is not a number (the previous margin stays).
std::optional<double> ParseReportMargin(const QString& text);
// The margins of settings in millimetres (pixels converted at pixelsPerInch).
std::array<double, 4> ReportMarginsMm(const TReportSettings& settings, double pixelsPerInch);

// "Arial, 10 pt, Bold, Italic".
QString ReportFontLine(const TReportFont& font);
// The faces to try for a stored font name, best first: the name itself, then metric-compatible
// and generic faces for the faces the report layout designs with. The stored name stays as it is.
QStringList ReportFontCandidates(const QString& name);

// Colour values (0x00BBGGRR, or 0x80000000 + a system colour index).
bool IsSystemReportColor(uint32_t value);
int SystemReportColorIndex(uint32_t value); // -1 for a plain colour
enum TSystemColorIndex : int {
    scWindow = 5,
    scWindowText = 8,
    scHighlight = 13,
    scHighlightText = 14,
    scButtonFace = 15,
    scGrayText = 17,
};
uint32_t ReportColorToRgb(uint32_t value); // 0x00RRGGBB of a plain colour
uint32_t ReportColorFromRgb(uint32_t rgb); // 0x00RRGGBB -> 0x00BBGGRR
constexpr uint32_t ColorSystemGrayText = 0x80000000u | scGrayText;

// Band geometry from the absolute character height h (pixels) of the section's font.
struct TReportBandMetrics {
    int Height = 0;
    int TextTop = 0;
    int RuleTop = -1;    // Section Summary: the rule; -1 elsewhere
    int DetailsTop = -1; // Disk Heading: the details line, right under the heading; -1 elsewhere
};
TReportBandMetrics ReportBandMetrics(int section, int charHeight);
// The character height in pixels of a font of that many points.
int ReportCharHeight(int points, double pixelsPerInch);
// The disk details line: the disk heading's face and colour, regular, 5/9 of its size, >= 6 pt.
int DiskDetailsPoints(int diskHeadingPoints);
TReportFont DiskDetailsFont(const TReportFont& diskHeading);

// The settings of a workspace's store, over the layout's design defaults.
TReportSettings ReadReportSettings(const ISettingsStore& store);

} // namespace quorvex
