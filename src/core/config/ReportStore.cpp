/*
 * Reads and writes the report dialog settings and the report generator's choices under the
 * ReportGen subkey, and holds the built-in design of the nine report sections. One table of
 * section designs feeds Defaults, ReportSectionName and ReportFontValueName, each indexing it by
 * section number minus one. The section switches, orientation, units and icon choice pack into the
 * single "Settings" word through EncodeReportSettingsWord and DecodeReportSettingsWord, which the
 * load and save pair use. Margins, paper, fonts and colours each go in their own value. Loading
 * overwrites only what it can read and check, so anything missing keeps the value passed in.
 */
#include "config/ReportStore.h"

#include "config/Extended80.h"
#include "platform/SettingsStore.h"

#include <cmath>

namespace quorvex
{

namespace
{

// The font digit is not the section number: "Catalog Heading" is section 3 but keeps its font in
// "ReportFont7".
struct TSectionDesign {
    const char* Name;
    int FontDigit;
    const char* Face;
    int Points;
    uint8_t Style;
    uint32_t Back;
};

// Rows follow the TReportSection numbers 1..9, so row s - 1 belongs to section s.
constexpr TSectionDesign SectionDesigns[ReportSectionCount] = {
    {"Page Header", 1, "Times New Roman", 8, fsItalic, ColorWhite},
    {"Report Title", 2, "Times New Roman", 22, fsBold, ColorWhite},
    {"Catalog Heading", 7, "Arial", 16, fsBold | fsItalic, ColorYellow},
    {"Disk Heading", 8, "Arial", 14, fsBold, ColorWhite},
    {"Folder Heading", 9, "Times New Roman", 10, fsBold, ColorWhite},
    {"Column Headers", 3, "Arial", 10, fsBold | fsItalic, ColorWhite},
    {"Report Details", 4, "Arial", 9, 0, ColorWhite},
    {"Section Summary", 5, "Arial", 9, fsItalic, ColorWhite},
    {"Page Footer", 6, "Arial", 8, 0, ColorWhite},
};

// "Settings" bits of the sections: set = printed for the first four, set = not printed for
// the next four; "Report Details" is always printed.
struct TSectionBit {
    int Section;
    int Bit;
    bool MeansPrinted;
};
// Bits 0..7 of the "Settings" word; bit 8 is portrait, bits 9-10 the units and bit 11, when set,
// leaves out icons. With every section printed, landscape, millimetres and icons, bits 0-3 are set
// and 4-7 clear, giving 0x0F.
constexpr TSectionBit SectionBits[] = {
    {rsPageHeader, 0, true},     {rsReportTitle, 1, true},     {rsSectionSummary, 2, true},
    {rsPageFooter, 3, true},     {rsCatalogHeading, 4, false}, {rsDiskHeading, 5, false},
    {rsFolderHeading, 6, false}, {rsColumnHeaders, 7, false},
};

const char* const MarginNames[4] = {"TopMargin", "BottomMargin", "LeftMargin", "RightMargin"};

// Built once, shared by every read and write below.
const QString Key = QString::fromLatin1(ReportGenKey);
QString Name(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

QString ReportSectionName(int section)
{
    // Section 0 or 10 gives an empty string rather than reading outside the table.
    if (section < 1 || section > ReportSectionCount) return QString();
    return Name(SectionDesigns[section - 1].Name);
}

QString ReportFontValueName(int section)
{
    if (section < 1 || section > ReportSectionCount) return QString();
    // For example section 3 gives "ReportFont7".
    return QStringLiteral("ReportFont") + QString::number(SectionDesigns[section - 1].FontDigit);
}

TReportSettings TReportSettings::Defaults()
{
    TReportSettings settings;
    for (int s = 1; s <= ReportSectionCount; ++s) {
        const TSectionDesign& design = SectionDesigns[s - 1];
        TReportSectionSettings& section = settings.Section(s);
        // The text colour is always the system window text colour; only size, style and face come
        // from the table.
        section.Font =
            TReportFont{SystemColorWindowText, design.Points, design.Style, Name(design.Face)};
        section.BackColor = design.Back;
        section.Included = true;
    }
    return settings;
}

uint32_t EncodeReportSettingsWord(const TReportSettings& settings)
{
    uint32_t word = 0;
    for (const TSectionBit& b : SectionBits)
        if (settings.Section(b.Section).Included == b.MeansPrinted) word |= 1u << b.Bit;
    if (settings.Portrait) word |= 1u << 8;
    // Units is masked to two bits so it cannot spill into bit 11; a stored 3 is read back as
    // millimetres.
    word |= uint32_t(settings.Units & 3) << 9;
    if (!settings.IncludeIcons) word |= 1u << 11;
    return word;
}

void DecodeReportSettingsWord(uint32_t word, TReportSettings& settings)
{
    for (const TSectionBit& b : SectionBits)
        settings.Section(b.Section).Included = bool((word >> b.Bit) & 1u) == b.MeansPrinted;
    settings.Section(rsReportDetails).Included = true;
    settings.Portrait = (word >> 8) & 1u;
    const int units = int((word >> 9) & 3u);
    settings.Units = units <= ruPixels ? units : ruMillimetres;
    settings.IncludeIcons = !((word >> 11) & 1u);
}

void LoadReportSettings(const ISettingsStore& store, TReportSettings& settings)
{
    if (const auto word = store.ReadWord(Key, Name("Settings")))
        DecodeReportSettingsWord(*word, settings);
    if (const auto printer = store.ReadString(Key, Name("Printer"))) settings.Printer = *printer;
    for (int m = 0; m < 4; ++m) {
        const auto bytes = store.ReadBinary(Key, Name(MarginNames[m]));
        // An unreadable, infinite or NaN margin keeps the margin already held.
        const auto margin = bytes ? DecodeExtended80(*bytes) : std::nullopt;
        if (margin && std::isfinite(*margin)) settings.Margins[size_t(m)] = *margin;
    }
    // An index of 68 or more is ignored, so PaperIndex stays within 0..67.
    if (const auto paper = store.ReadBinaryOfSize(Key, Name("PaperSize"), 1))
        if (const uint8_t index = uint8_t(paper->at(0)); index < ReportPaperIndexCount)
            settings.PaperIndex = index;
    for (int s = 1; s <= ReportSectionCount; ++s) {
        const auto bytes = store.ReadBinary(Key, ReportFontValueName(s));
        if (const auto font = bytes ? DecodeReportFontRecord(*bytes) : std::nullopt)
            settings.Section(s).Font = *font;
    }
    // 36 bytes are 9 sections of 4; section s reads the slice at (s - 1) * 4, so section 9 starts
    // at byte 32.
    if (const auto colors = store.ReadBinaryOfSize(Key, Name("SectionColors"), 36))
        for (int s = 1; s <= ReportSectionCount; ++s)
            settings.Section(s).BackColor = BytesWord(colors->mid((s - 1) * 4, 4));
}

bool SaveReportSettings(ISettingsStore& store, const TReportSettings& settings)
{
    // Results are joined with &=, so every value is still written after a failure and the result
    // is false if any write failed.
    bool ok = store.WriteWord(Key, Name("Settings"), EncodeReportSettingsWord(settings));
    ok &= store.WriteString(Key, Name("Printer"), settings.Printer);
    for (int m = 0; m < 4; ++m)
        ok &= store.WriteBinary(Key, Name(MarginNames[m]),
                                EncodeExtended80(settings.Margins[size_t(m)]));
    ok &= store.WriteBinary(Key, Name("PaperSize"), QByteArray(1, char(settings.PaperIndex)));
    QByteArray colors;
    for (int s = 1; s <= ReportSectionCount; ++s) {
        ok &= store.WriteBinary(Key, ReportFontValueName(s),
                                EncodeReportFontRecord(settings.Section(s).Font));
        // Colours are appended in section order, giving the 36-byte layout that loading slices.
        colors.append(WordBytes(settings.Section(s).BackColor));
    }
    ok &= store.WriteBinary(Key, Name("SectionColors"), colors);
    return ok;
}

std::array<TReportColumnSlots, ReportSourceCount> TReportGenSettings::DefaultColumns()
{
    // Slot k of each source names column k + 1, positive, so every column is included in its
    // natural order.
    std::array<TReportColumnSlots, ReportSourceCount> columns{};
    for (TReportColumnSlots& columnSlots : columns)
        for (int k = 0; k < ReportColumnSlotCount; ++k)
            columnSlots[size_t(k)] = int8_t(k + 1);
    return columns;
}

TReportTextLayout TReportGenSettings::TextLayout() const
{
    // Tab is tested before comma; loading and saving keep only one layout bit, and with neither
    // set the layout is space-aligned.
    if (MainSettings & 0x08u) return tlTab;
    if (MainSettings & 0x10u) return tlComma;
    return tlSpaceAligned;
}

// Slots must name each column 1..15 once, or the report would address columns that do not exist.
static bool ValidSlots(const TReportColumnSlots& columnSlots)
{
    std::array<bool, ReportColumnSlotCount + 1> named{};
    for (int8_t slot : columnSlots) {
        // A negative slot names the same column left out, so 3 and -3 both count as naming column
        // 3.
        const int column = slot < 0 ? -slot : slot;
        // Slot 0, a column over 15 or a column named twice fails; fifteen slots passing means each
        // column 1..15 appears exactly once.
        if (column < 1 || column > ReportColumnSlotCount || named[size_t(column)]) return false;
        named[size_t(column)] = true;
    }
    return true;
}

// Exactly one of the three text layouts (bits 2..4) is set; the first one set wins.
static uint32_t WithOneTextLayout(uint32_t word)
{
    const uint32_t layouts = word & 0x1Cu;
    uint32_t keep = 0x04u;
    // Space-aligned (0x04) wins over tab (0x08), tab over comma (0x10). For example 0x18 keeps
    // 0x08, 0x1C keeps 0x04, and no layout bit at all gives 0x04.
    if (layouts && !(layouts & 0x04u)) keep = layouts & 0x08u ? 0x08u : 0x10u;
    return (word & ~0x1Cu) | keep;
}

void LoadReportGenSettings(const ISettingsStore& store, TReportGenSettings& settings)
{
    // 90 bytes are 6 sources of 15 slots; source s starts at byte s * 15.
    if (const auto bytes = store.ReadBinaryOfSize(Key, Name("Columns"), 90)) {
        for (int source = 0; source < ReportSourceCount; ++source) {
            TReportColumnSlots columnSlots{};
            for (int k = 0; k < ReportColumnSlotCount; ++k)
                columnSlots[size_t(k)] = int8_t(bytes->at(source * ReportColumnSlotCount + k));
            // An invalid row keeps that source's current slots while the other rows are still
            // taken.
            if (ValidSlots(columnSlots)) settings.Columns[size_t(source)] = columnSlots;
        }
    }
    if (const auto word = store.ReadWord(Key, Name("MainSettings")))
        settings.MainSettings = WithOneTextLayout(*word);
    if (const auto text = store.ReadString(Key, Name("ReplaceDelimiter")))
        settings.ReplaceDelimiter = text->left(MaxReplaceDelimiterLength);
}

bool SaveReportGenSettings(ISettingsStore& store, const TReportGenSettings& settings)
{
    QByteArray columns;
    for (const TReportColumnSlots& columnSlots : settings.Columns)
        for (int8_t slot : columnSlots)
            columns.append(char(slot));
    // Slots are written source by source in the order loading reads them.
    bool ok = store.WriteBinary(Key, Name("Columns"), columns);
    ok &= store.WriteWord(Key, Name("MainSettings"), WithOneTextLayout(settings.MainSettings));
    ok &= store.WriteString(Key, Name("ReplaceDelimiter"),
                            settings.ReplaceDelimiter.left(MaxReplaceDelimiterLength));
    return ok;
}

} // namespace quorvex
