// The report settings as stored bytes, the paper table and its check, and the geometry the
// section fonts give the printed bands.
#include "config/Extended80.h"
#include "platform/SettingsStoreMemory.h"
#include "reports/ReportSettings.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace quorvex;

namespace
{

// Every value below differs from the defaults, so the round trip in the first test fails if any
// one of them is lost on save or read.
TReportSettings ChangedSettings()
{
    TReportSettings s = TReportSettings::Defaults();
    s.Section(rsFolderHeading).Included = false;
    s.Section(rsSectionSummary).Included = false;
    // Style fsBold | fsStrikeOut is stored as the single byte 09, the same bits the font line text
    // maps to Bold and Strike-out.
    s.Section(rsDiskHeading).Font = TReportFont{0x00112233, 14, fsBold | fsStrikeOut, "Arial"};
    s.Section(rsCatalogHeading).BackColor = 0x00C0FFEE;
    s.Units = ruInches;
    // Top, bottom, left, right: -0.0 keeps its sign bit in the stored bytes, and 25.4 has more
    // mantissa bits than 0.5 and 1.0.
    s.Margins = {0.5, 1.0, -0.0, 25.4};
    // PaperSize stores this index, one byte 0x30 = 48, not the paper code 50 it stands for.
    s.PaperIndex = 48; // paper code 50
    s.Portrait = true;
    s.IncludeIcons = false;
    s.Printer = "Laser, 2nd floor";
    return s;
}

TEST(ReportSettingsBytes, EveryValueIsStoredAsItsBytes)
{
    TMemorySettingsStore store;
    ASSERT_TRUE(SaveReportSettings(store, ChangedSettings()));
    // Margins are 80-bit extended values with the 8 mantissa bytes first and the 2
    // sign-and-exponent bytes last; 0.5 and 1.0 share the mantissa 0x8000000000000000 and differ
    // only in the exponent, 0x3ffe against 0x3fff. A font is a 4-byte colour, a 4-byte size, a
    // style byte, a length byte, the name and a zero byte. ReportFont2 was not changed and so
    // shows the default bytes.
    const struct {
        const char* Name;
        const char* Hex;
    } expected[] = {
        // 0x0B sections, 0x40 folder heading off, 0x100 portrait, 0x200 inches, 0x800 no icons
        {"Settings", "4b0b0000"},
        {"TopMargin", "0000000000000080fe3f"},
        {"BottomMargin", "0000000000000080ff3f"},
        {"LeftMargin", "00000000000000000080"},
        {"RightMargin", "00303333333333cb0340"},
        {"PaperSize", "30"},
        {"ReportFont8", "332211000e00000009 05417269616c00"},
        {"ReportFont2", "080000801600000001 0f54696d6573204e657720526f6d616e00"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.Name);
        const auto bytes = store.ReadBinary("ReportGen", e.Name);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->toHex(), QByteArray(e.Hex).replace(" ", ""));
    }
    // SectionColors is four bytes per section, 36 bytes in all, so offset 8 is the third section
    // and offset 32 the ninth, each colour little-endian.
    const QByteArray colors = *store.ReadBinary("ReportGen", "SectionColors");
    ASSERT_EQ(colors.size(), 36);
    EXPECT_EQ(colors.mid(8, 4).toHex(), "eeffc000");  // Catalog Heading, third
    EXPECT_EQ(colors.mid(32, 4).toHex(), "ffffff00"); // Page Footer, last
    EXPECT_EQ(*store.ReadString("ReportGen", "Printer"), "Laser, 2nd floor");

    // The stored bytes must read back to exactly the values that were saved.
    TReportSettings back = ReadReportSettings(store);
    EXPECT_EQ(back, ChangedSettings());
    // -0.0 == 0.0 holds for doubles, so the equality above cannot tell whether the sign was kept;
    // signbit checks it separately.
    EXPECT_TRUE(std::signbit(back.Margins[rmLeft]));
}

// Each value is read by itself: one that is missing or of the wrong size leaves its own
// setting at the default and every other one as stored.
TEST(ReportSettingsBytes, AMissingOrWrongSizedValueLeavesOnlyItsOwnSetting)
{
    // Each case starts from a full save of the changed settings and then spoils one value, so only
    // that setting may change.
    const TReportSettings stored = ChangedSettings();
    const TReportSettings defaults = TReportSettings::Defaults();
    const struct {
        const char* Name;
        QByteArray Bytes; // empty: missing
    } cases[] = {
        {"Settings", {}},
        {"Settings", QByteArray::fromHex("4b0b")},
        {"TopMargin", QByteArray::fromHex("00000000000000a002")},
        {"PaperSize", QByteArray::fromHex("3000")},
        {"ReportFont8", {}},
        {"ReportFont8", QByteArray(266, 'A')},
        {"SectionColors", QByteArray(37, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " of " + std::to_string(c.Bytes.size()) + " bytes");
        TMemorySettingsStore store;
        ASSERT_TRUE(SaveReportSettings(store, stored));
        // An empty Bytes entry stands for a missing value, put as a null QVariant rather than as
        // zero bytes.
        if (c.Bytes.isEmpty())
            store.Put("ReportGen", c.Name, QVariant()); // as if never written
        else
            store.Put("ReportGen", c.Name, c.Bytes);
        const TReportSettings read = ReadReportSettings(store);
        TReportSettings want = stored;
        const QString name = c.Name;
        // A rejected Settings value turns every section back on and restores the unit, orientation
        // and icon defaults, since all of these share that one value.
        if (name == "Settings") {
            for (int s = 1; s <= ReportSectionCount; ++s)
                want.Section(s).Included = true;
            want.Units = defaults.Units;
            want.Portrait = defaults.Portrait;
            want.IncludeIcons = defaults.IncludeIcons;
        } else if (name == "TopMargin") {
            // The TopMargin case has 9 bytes instead of 10, so the default top margin of 10.0 is
            // used.
            want.Margins[rmTop] = 10.0;
        } else if (name == "PaperSize") {
            // The paper index falls back to 0, the "Default" entry.
            want.PaperIndex = 0;
        } else if (name == "ReportFont8") {
            want.Section(rsDiskHeading).Font = defaults.Section(rsDiskHeading).Font;
        } else if (name == "SectionColors") {
            for (int s = 1; s <= ReportSectionCount; ++s)
                want.Section(s).BackColor = defaults.Section(s).BackColor;
        }
        EXPECT_EQ(read, want);
    }
}

// Each double must encode to the exact ten bytes and decode back unchanged, including the largest
// value, the smallest normal value, the smallest denormal value and negative zero.
TEST(Extended80, EdgesOfTheDoubleRange)
{
    const struct {
        double Value;
        const char* Hex;
    } cases[] = {
        {DBL_MAX, "00f8ffffffffffff fe43"},      {DBL_MIN, "0000000000000080 013c"},
        {DBL_TRUE_MIN, "0000000000000080 cd3b"}, {-0.0, "00000000000000000080"},
        {0.1, "00d0cccccccccccc fb3f"},
    };
    // 0.1 as a double has 53 significant bits, so its 64-bit mantissa ends in eleven zero bits,
    // seen in the low bytes 00 d0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(EncodeExtended80(c.Value).toHex(), QByteArray(c.Hex).replace(" ", ""));
        EXPECT_EQ(*DecodeExtended80(EncodeExtended80(c.Value)), c.Value);
    }
    // Precision the double does not have is rounded to the nearest double: 0.1 as an 80-bit
    // value has more ones than a double keeps.
    EXPECT_EQ(*DecodeExtended80(QByteArray::fromHex("cdccccccccccccccfb3f")), 0.1);
    // all mantissa bits set rounds up to the next power of two
    EXPECT_EQ(*DecodeExtended80(QByteArray::fromHex("ffffffffffffffffff3f")), 2.0);
    // an 80-bit denormal and a value below the smallest double both come back as zero
    EXPECT_EQ(*DecodeExtended80(QByteArray::fromHex("01000000000000000000")), 0.0);
    // Exponent 0x3b00 lies below the exponent 0x3bcd of DBL_TRUE_MIN, so the value is below the
    // smallest double and decodes as zero.
    EXPECT_EQ(*DecodeExtended80(QByteArray::fromHex("0000000000000080003b")), 0.0);
}

// Indexes and paper codes match up to 47; from 48 the codes skip 48 and 49 (index 48 is code 50,
// index 66 is code 68), and index 67 is code 256. Indexes past the table and negative indexes give
// -1 for both the code and the page size.
TEST(ReportPaper, IndexesCodesAndPageSizes)
{
    const struct {
        int Index, Code, PageSizeId;
    } table[] = {
        {0, 0, -1},   // "Default"
        {1, 1, 0},    // Letter
        {9, 9, 7},    // A4
        {14, 14, -1}, // Folio has no page size of that measure
        {47, 47, 104}, {48, 50, 53}, {66, 68, 32}, {67, 256, -1}, {68, -1, -1}, {-1, -1, -1},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.Index);
        EXPECT_EQ(ReportPaperCode(t.Index), t.Code);
        EXPECT_EQ(ReportPaperPageSizeId(t.Index), t.PageSizeId);
        // Only real codes go back to an index; -1 marks an index with no code.
        if (t.Code >= 0) {
            EXPECT_EQ(ReportPaperIndexOfCode(t.Code), t.Index);
        }
    }
    // Codes 48 and 49 fall in the gap of the table and have no index.
    EXPECT_EQ(ReportPaperIndexOfCode(48), -1);
    EXPECT_EQ(ReportPaperIndexOfCode(49), -1);
    // Any code from the printer that gives no plain table index, such as 49, or 256 as asserted,
    // is shown as user-defined.
    EXPECT_EQ(ReportPaperIndexFromPrinter(9), 9);
    EXPECT_EQ(ReportPaperIndexFromPrinter(49), ReportPaperUserDefined);
    EXPECT_EQ(ReportPaperIndexFromPrinter(256), ReportPaperUserDefined);
}

TEST(ReportPaper, ListAndCheckBeforePrinting)
{
    // The list gets "Default" in front; the entry of code 49 is dropped because that code has no
    // index, and code 256 is given index 67.
    const TReportPaperList list = BuildReportPaperList({
        {"A4", 9, 210, 297},
        {"Reserved", 49, 1, 1},
        {"Roll " + QString(70, 'x'), 256, 80, 3000},
        {"Letter", 1, 215.9, 279.4},
    });
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0], (TReportPaperEntry{"Default", 0, 0, 0}));
    EXPECT_EQ(list[1], (TReportPaperEntry{"A4", 9, 210, 297}));
    EXPECT_EQ(list[2].PaperIndex, 67);
    // The 75-character roll name is cut to 64 characters.
    EXPECT_EQ(list[2].Name.size(), 64);
    EXPECT_EQ(list[3].PaperIndex, 1);
    // FindReportPaper looks entries up by paper index, and gives nothing for an index not in the
    // list.
    EXPECT_EQ(FindReportPaper(list, 1)->Name, "Letter");
    EXPECT_FALSE(FindReportPaper(list, 8));

    // Only paper 0 is checked against the printer: it takes the printer's code if that code is in
    // the list, and fails with index 0 otherwise, or when the code is 0. A chosen paper passes
    // unchanged whatever the printer reports.
    const struct {
        int Paper, PrinterCode;
        bool Ok;
        int Used;
    } checks[] = {
        {0, 1, true, 1},   // "Default" follows the printer
        {0, 8, false, 0},  // A3 on the printer, not in the list
        {0, 0, false, 0},  // no paper code at all
        {11, 8, true, 11}, // a chosen paper passes as it is
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.PrinterCode);
        const TReportPaperCheck check = CheckReportPaper(c.Paper, c.PrinterCode, list);
        EXPECT_EQ(check.Ok, c.Ok);
        EXPECT_EQ(check.PaperIndex, c.Used);
    }
}

// Style bits 1, 2, 4 and 8 read as Bold, Italic, Underline and Strike-out, in that order, and a
// font with no style bits ends at its size.
TEST(ReportSettingsText, FontLineUnitsAndMargins)
{
    EXPECT_EQ(ReportFontLine({0, 10, fsBold | fsItalic, "Arial"}), "Arial, 10 pt, Bold, Italic");
    EXPECT_EQ(ReportFontLine({0, 8, 0, "Times New Roman"}), "Times New Roman, 8 pt");
    EXPECT_EQ(ReportFontLine({0, 9, 0x0F, "X"}), "X, 9 pt, Bold, Italic, Underline, Strike-out");

    // 10 mm is 0.3937 inches, formatted with two decimals as 0.39; 300 pixels at 600 dpi is 0.5
    // inches, or 12.7 mm.
    EXPECT_EQ(FormatReportMargin(ConvertReportLength(10.0, ruMillimetres, ruInches, 600)), "0.39");
    EXPECT_EQ(FormatReportMargin(ConvertReportLength(1.0, ruInches, ruPixels, 600)), "600.00");
    EXPECT_DOUBLE_EQ(ConvertReportLength(300, ruPixels, ruMillimetres, 600), 12.7);
    // Surrounding blanks are trimmed; text that is not a number, empty text, negative values and
    // infinity all give no margin.
    EXPECT_EQ(ParseReportMargin(" 12.5 "), 12.5);
    EXPECT_FALSE(ParseReportMargin("abc"));
    EXPECT_FALSE(ParseReportMargin(""));
    EXPECT_FALSE(ParseReportMargin("-1"));
    EXPECT_FALSE(ParseReportMargin("inf"));

    const QStringList printers{"Office", "Laser", "LASER"};
    // The name matches without regard to case, and of the two matching printers the later one,
    // LASER, is taken here; with no match or an empty name the given fallback is returned.
    EXPECT_EQ(MatchReportPrinter("laser", printers, "Office"), "LASER");
    EXPECT_EQ(MatchReportPrinter("Gone", printers, "Office"), "Office");
    EXPECT_EQ(MatchReportPrinter("", printers, "Office"), "Office");

    EXPECT_EQ(ReportFontCandidates("Arial").first(), "Arial");
    EXPECT_TRUE(ReportFontCandidates("arial").contains("Liberation Sans"));
    EXPECT_EQ(ReportFontCandidates("Comic"), QStringList{"Comic"});

    // Converting a colour swaps its lowest and third bytes, and converting back restores it.
    EXPECT_EQ(ReportColorToRgb(0x00112233), 0x00332211u);
    EXPECT_EQ(ReportColorFromRgb(0x00332211), 0x00112233u);
    EXPECT_EQ(SystemReportColorIndex(SystemColorWindowText), scWindowText);
    EXPECT_EQ(SystemReportColorIndex(ColorYellow), -1);
}

// H is the font height of the section; rows that give only Height and TextTop leave RuleTop and
// DetailsTop at the metrics' own defaults.
TEST(ReportBands, HeightsAndTextPositionsFromTheSectionFont)
{
    const struct {
        int Section, H;
        TReportBandMetrics Want;
    } table[] = {
        {rsPageHeader, 10, {13, 0}},
        {rsReportTitle, 31, {62, 20}},
        {rsCatalogHeading, 22, {33, 4}},
        {rsDiskHeading, 19, {47, 3, -1, 22}},
        {rsFolderHeading, 13, {19, 3}},
        {rsColumnHeaders, 10, {17, 3}},
        {rsReportDetails, 100, {135, 17}},
        {rsSectionSummary, 10, {23, 8, 3}}, // 2.3 x 10 is 23, not 22
        {rsPageFooter, 11, {14, 2}},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.Section);
        const TReportBandMetrics m = ReportBandMetrics(t.Section, t.H);
        EXPECT_EQ(m.Height, t.Want.Height);
        EXPECT_EQ(m.TextTop, t.Want.TextTop);
        EXPECT_EQ(m.RuleTop, t.Want.RuleTop);
        EXPECT_EQ(m.DetailsTop, t.Want.DetailsTop);
    }
    // 12 points at 96 dpi is 12 × 96 / 72 = 16 pixels.
    EXPECT_EQ(ReportCharHeight(12, 96), 16);
    // The details size grows with the heading size but not in proportion: 9 gives 6, 14 gives 8
    // and 72 gives 40.
    EXPECT_EQ(DiskDetailsPoints(9), 6);
    EXPECT_EQ(DiskDetailsPoints(14), 8);
    EXPECT_EQ(DiskDetailsPoints(72), 40);
    // The disk details font keeps the heading's colour and name, drops every style bit, and takes
    // DiskDetailsPoints(14) = 8 as its size.
    EXPECT_EQ(DiskDetailsFont({0x00FF0000, 14, fsBold | fsItalic, "Arial"}),
              (TReportFont{0x00FF0000, 8, 0, "Arial"}));
}

} // namespace
