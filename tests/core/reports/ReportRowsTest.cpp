// The row model: sources and their columns, options from the stored choices, cutting into
// sections with headings, rows made on demand, totals and column widths.
#include "ReportFixture.h"

#include "browser/BackItem.h"
#include "browser/ItemText.h"
#include "compare/CompareResults.h"
#include "reports/ReportSource.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Each test gets a fresh fixture. Everything gives ten items: six files, Alpha's disk record, the
// PACK.ZIP archive and the folders Docs and Music.
class ReportRows : public ::testing::Test, public TReportFixture
{
protected:
    // Collects the kind of each row of one section, in order, by reading the rows one index at a
    // time.
    std::vector<TReportRowKind> Kinds(const TReport& report, int section)
    {
        std::vector<TReportRowKind> kinds;
        for (size_t r = 0; r < report.RowCount(section); ++r)
            kinds.push_back(report.Row(section, r).Kind);
        return kinds;
    }
    std::vector<TItemRec*> Everything()
    {
        return {plan,   song,   notes,      alpha->Data, readme,
                letter, member, pack->Data, docs->Data,  music->Data};
    }
};

} // namespace

TEST(ReportTotalsLine, KindsInOrderAndFilesWhenNothingElse)
{
    // Totals are given as files, folders, disks, then their byte counts in the same order. Kinds
    // with a zero count are left out, but an empty record still prints zero files. For example,
    // 838860800 disk bytes / 1048576 = 800 MB, and 5 << 40 bytes is 5 TB.
    struct Case {
        TReportTotals Totals;
        const char* Line;
    } cases[] = {
        {{}, "Total of 0 files (0 B)"},
        {{1, 0, 0, 512, 0, 0}, "Total of 1 file (512 B)"},
        {{3, 1, 2, 2048, 1024, 838860800},
         "Total of 2 disks (800 MB), 1 folder (1 kB), 3 files (2 kB)"},
        {{0, 2, 0, 0, 10240, 0}, "Total of 2 folders (10 kB)"},
        {{0, 0, 1, 0, 0, int64_t(5) << 40}, "Total of 1 disk (5 TB)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportTotalsLine(c.Totals), c.Line);
}

// Each case is a text, the lines CellLines should give, and the widest line in fixed-pitch
// columns.
TEST(ReportCellLines, EveryLineBreakPairEndsOneLine)
{
    struct Case {
        const char* Text;
        QStringList Lines;
        int Longest;
    } cases[] = {
        {"", {""}, 0},
        {"one", {"one"}, 3},
        {"a\r\nbb", {"a", "bb"}, 2},
        {"a\n\rbb", {"a", "bb"}, 2},
        {"a\r\rb", {"a", "", "b"}, 1},
        {"a\n\nb", {"a", "", "b"}, 1},
        {"abc\n", {"abc", ""}, 3},
        // Widths in columns of a fixed-pitch page, not in characters.
        {"名前\nabc", {"名前", "abc"}, 4},
        {"\U0002000Bx", {"\U0002000Bx"}, 3}, // an ideograph outside the basic plane
        {"re\u0301sume\u0301", {"re\u0301sume\u0301"}, 6},
        {"한글\n\u1100\u1161", {"한글", "\u1100\u1161"}, 4}, // a syllable from its letters
        {"a\u200Bb", {"a\u200Bb"}, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellLines(QString::fromUtf8(c.Text)), c.Lines) << c.Text;
        EXPECT_EQ(LongestLineWidth(QString::fromUtf8(c.Text)), c.Longest) << c.Text;
    }
}

// For each source: its column count, one column's caption and its alignment. Asking for the column
// just past the last gives an empty caption.
TEST_F(ReportRows, SourcesGiveTheirListsColumnsAndFullCellTexts)
{
    struct Case {
        TReportSourceInfo Source;
        int Count;
        int Column;
        const char* Caption;
        TColumnAlign Align;
    } cases[] = {
        {TReportSourceInfo::MainWindow(TMainColumns::Files), 8, 5, "Attr", TColumnAlign::Center},
        {TReportSourceInfo::MainWindow(TMainColumns::Disks), 7, 3, "Capacity", TColumnAlign::Right},
        {TReportSourceInfo::Search(), 10, 7, "Location", TColumnAlign::Left},
        {TReportSourceInfo::UserList(), 9, 2, "Item Size", TColumnAlign::Right},
        {TReportSourceInfo::Custom(), 9, 8, "Description", TColumnAlign::Left},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Source.ColumnCount(), c.Count);
        EXPECT_EQ(c.Source.Column(c.Column).Caption, c.Caption);
        EXPECT_EQ(c.Source.Column(c.Column).Align, c.Align);
        EXPECT_EQ(c.Source.Column(c.Count).Caption, "");
    }
    const QString longLine(100, QLatin1Char('x'));
    // The description ends in two blanks. The cell text for it is the full 100 characters without
    // them, and a multi-line description keeps its CRLF.
    TFileRec* described = b.File(beta, "long.txt", 1, longLine.toStdString() + "  ");
    const TReportItem item{described, nullptr};
    EXPECT_EQ(TReportSourceInfo::MainWindow(TMainColumns::Files).CellText(item, 6), longLine);
    EXPECT_EQ(TReportSourceInfo::Search().CellText(item, 9), longLine);
    EXPECT_EQ(TReportSourceInfo::UserList().CellText(item, 8), longLine);
    EXPECT_EQ(TReportSourceInfo::Search().CellText({notes, nullptr}, 9),
              "First line\r\nSecond line");

    // A compare source in Files mode reports srCheckFiles. A compare row holding an item takes its
    // cells from that item, while a row with only a name and a size shows that name and "(none)"
    // in column 4.
    TCompareResults results(TCompareMode::Files);
    const TReportSourceInfo compare = TReportSourceInfo::Compare(results);
    EXPECT_EQ(compare.Source(), srCheckFiles);
    EXPECT_EQ(compare.ColumnCount(), 7);
    TCompareRow found;
    found.Item = described;
    TCompareRow added;
    added.Name = "new.bin";
    added.Size = 2048;
    const std::vector<TCompareRow> list = {found, added};
    const std::vector<TReportItem> rows = ReportItemsOf(list);
    EXPECT_EQ(compare.CellText(rows[0], 6), longLine);
    EXPECT_EQ(compare.CellText(rows[1], 0), "new.bin");
    EXPECT_EQ(compare.CellText(rows[1], 4), "(none)");
}

TEST_F(ReportRows, TitlesAndTheBackItem)
{
    // The main window title depends on the node: a catalog is quoted with a prefix, a disk gives
    // its plain name, and folders and archives get "Contents of" titles.
    EXPECT_EQ(MainWindowReportTitle(home), "Catalog \"Home\"");
    EXPECT_EQ(MainWindowReportTitle(alpha), "Alpha");
    EXPECT_EQ(MainWindowReportTitle(docs), "Contents of folder \"Docs\"");
    EXPECT_EQ(MainWindowReportTitle(pack), "Contents of file \"PACK.ZIP\"");
    EXPECT_EQ(DefaultReportTitle(srSearch), "Search Results");
    EXPECT_EQ(DefaultReportTitle(srUserList), "User List Contents");
    // For compare sources, the given subtitle follows the default title after a colon.
    EXPECT_EQ(DefaultReportTitle(srCompareMedia, "New files"),
              "Compare To Media Results: New files");
    EXPECT_EQ(DefaultReportTitle(srCheckFiles, "Found"), "Compare Files to Catalog Results: Found");
    EXPECT_EQ(DefaultReportTitle(srCustom), "Custom Report");

    TBackItem back;
    back.Prepare(docs);
    // ReportItemsOf drops the back item, so two of the three records remain, with letter first.
    const auto items = ReportItemsOf(std::vector<TItemRec*>{back.Rec(), letter, pack->Data});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Item, letter);
}

TEST_F(ReportRows, OptionsFromTheStoredChoices)
{
    TReportGenSettings gen;
    // Stored numbers are one-based and negatives are left out, with order kept. For example 3
    // gives column 2, -1 is skipped, 12 is beyond 10 columns and skipped, 2 gives 1, and the final
    // 1 gives 0.
    gen.Columns[srSearch] = {3, -1, 12, 2, -4, 5, 6, 7, 8, 9, 10, 11, 1, 13, 14};
    // Numbers past the list's 10 columns are passed over.
    EXPECT_EQ(IncludedColumns(gen.Columns[srSearch], 10),
              (std::vector<int>{2, 1, 4, 5, 6, 7, 8, 9, 0}));
    gen.MainSettings = 0x20u | 0x40u | 0x100u; // by source, no catalog headings, folders on
    const TReportOptions search = ReportOptionsFrom(gen, srSearch, 10, QStringLiteral("T"));
    EXPECT_TRUE(search.SortBySource);
    EXPECT_FALSE(search.CatalogHeadings);
    EXPECT_TRUE(search.DiskHeadings);
    EXPECT_TRUE(search.FolderHeadings);
    EXPECT_EQ(search.Title, "T");
    // The main window never sorts by source. Compare-media does only when the last argument is
    // true.
    EXPECT_FALSE(ReportOptionsFrom(gen, srMainWindow, 8, {}).SortBySource);
    EXPECT_FALSE(ReportOptionsFrom(gen, srCompareMedia, 7, {}).SortBySource);
    EXPECT_TRUE(ReportOptionsFrom(gen, srCompareMedia, 7, {}, nullptr, true).SortBySource);
    // 7 has no 0x20 bit, yet a custom report still sorts by source.
    gen.MainSettings = 7;
    EXPECT_TRUE(ReportOptionsFrom(gen, srCustom, 9, {}).SortBySource);

    // With printed-section settings passed, turning off column headers leaves title and summary at
    // their defaults.
    TReportSettings settings = TReportSettings::Defaults();
    settings.Section(rsColumnHeaders).Included = false;
    const TReportOptions printed = ReportOptionsFrom(gen, srUserList, 9, {}, &settings);
    EXPECT_TRUE(printed.TitleIncluded);
    EXPECT_FALSE(printed.ColumnHeadersIncluded);
    EXPECT_TRUE(printed.SummaryIncluded);
}

TEST_F(ReportRows, AsIsIsOneSectionInListOrder)
{
    TReportOptions options;
    options.Columns = {0, 2};
    TReport report(TReportSourceInfo::Search(), options);
    ASSERT_EQ(report.Build(ReportItemsOf(Everything())), TBuildResult::Done);
    ASSERT_EQ(report.SectionCount(), 1);
    EXPECT_EQ(report.Items()[0].Item, plan);
    EXPECT_EQ(Kinds(report, 0).front(), rkTitle);
    // 13 rows: title, column headings, ten data rows and the summary, so data starts at row 2 and
    // the summary is row 12.
    EXPECT_EQ(report.RowCount(0), 13u);
    const TReportRow data = report.Row(0, 2);
    EXPECT_EQ(data.Kind, rkData);
    EXPECT_EQ(data.Item->Item, plan);
    EXPECT_EQ(data.Texts, (QStringList{"plan.xls", "300 B"}));
    EXPECT_EQ(report.Row(0, 1).Texts, (QStringList{"File, Folder or Disk", "Item Size"}));
    EXPECT_EQ(report.Row(0, 0).Texts, QStringList{"Quorvex report"});
    // Files and archives, folders, the disk: 7 files with the archive, 2 folders, 1 disk.
    const TReportTotals& t = report.Section(0).Totals;
    EXPECT_EQ(t.Files, 7);
    EXPECT_EQ(t.Folders, 2);
    EXPECT_EQ(t.Disks, 1);
    // The two 100s are the archive member and the archive itself.
    EXPECT_EQ(t.FileBytes, 300 + 1024 + 10240 + 512 + 2048 + 100 + 100);
    // 400 << 20 = 419430400 bytes, Alpha's total from the fixture's cluster counts.
    EXPECT_EQ(t.DiskBytes, int64_t(400) << 20);
    EXPECT_EQ(report.Row(0, 12).Kind, rkSummary);
    EXPECT_EQ(report.Row(0, 12).Texts.value(0), ReportTotalsLine(t));
}

// With sorting by source, each switch adds sections and heading rows. Catalogs alone give Home and
// Work. Disks alone give the lone disk item's section plus Alpha, beta and Gamma. With all three
// there are seven sections.
TEST_F(ReportRows, HeadingsBySourceFollowTheSwitches)
{
    struct Case {
        bool Catalogs, Disks, Folders;
        std::vector<std::vector<TReportRowKind>> Headings; // per section
    } cases[] = {
        {false, false, false, {{}}},
        {true, false, false, {{rkCatalogHeading}, {rkCatalogHeading}}},
        {false,
         true,
         false,
         {{},
          {rkDiskHeading, rkDiskDetails},
          {rkDiskHeading, rkDiskDetails},
          {rkDiskHeading, rkDiskDetails}}},
        {true,
         true,
         true,
         {{rkCatalogHeading},
          {rkDiskHeading, rkDiskDetails},
          {rkFolderHeading},
          {rkFolderHeading},
          {rkFolderHeading},
          {rkDiskHeading, rkDiskDetails},
          {rkCatalogHeading, rkDiskHeading, rkDiskDetails}}},
    };
    for (const Case& c : cases) {
        TReportOptions options;
        options.Columns = {0};
        options.SortBySource = true;
        options.CatalogHeadings = c.Catalogs;
        options.DiskHeadings = c.Disks;
        options.FolderHeadings = c.Folders;
        TReport report(TReportSourceInfo::Search(), options);
        report.Build(ReportItemsOf(Everything()));
        ASSERT_EQ(report.SectionCount(), int(c.Headings.size()))
            << c.Catalogs << c.Disks << c.Folders;
        size_t items = 0;
        for (int s = 0; s < report.SectionCount(); ++s) {
            std::vector<TReportRowKind> kinds;
            for (const TReportRow& row : report.Section(s).Headings)
                kinds.push_back(row.Kind);
            EXPECT_EQ(kinds, c.Headings[size_t(s)]) << s;
            // Only the first section carries the report title.
            EXPECT_EQ(report.Section(s).WithTitle, s == 0);
            items += report.Section(s).ItemCount;
        }
        // Every one of the ten items lands in exactly one section.
        EXPECT_EQ(items, 10u);
    }
}

TEST_F(ReportRows, HeadingTextsAndPerSectionTotals)
{
    TReportOptions options;
    options.Columns = {0};
    options.SortBySource = true;
    options.FolderHeadings = true;
    TReport report(TReportSourceInfo::Search(), options);
    report.Build(ReportItemsOf(Everything()));
    // Home: the disk item, then Alpha's root, Docs, Docs/PACK.ZIP, Music; beta; Work: Gamma.
    ASSERT_EQ(report.SectionCount(), 7);
    EXPECT_EQ(report.Row(0, 0).Texts.value(0), "Home");
    EXPECT_EQ(report.Section(0).ItemCount, 1u); // the disk item
    EXPECT_EQ(report.Row(1, 0).Texts.value(0), "Alpha");
    // The details row gives the media type, then total and free space from the cluster counts.
    EXPECT_EQ(report.Row(1, 1).Texts.value(0),
              "Type: " + MediaTypeText(5, ikDisk | ifInScope) + ", total 400 MB (free 100 MB)");
    const QString sep = QDir::separator();
    // A folder heading is a path from the disk root built with the platform separator, so the
    // expected text differs between systems.
    EXPECT_EQ(report.Row(3, 0).Texts.value(0), sep + "Docs" + sep + "PACK.ZIP");
    EXPECT_EQ(report.Section(1).ItemCount, 3u); // Docs, Music and README.TXT in the root
    EXPECT_EQ(report.Section(1).Totals.Folders, 2);
    EXPECT_EQ(report.Section(1).Totals.Files, 1);
    EXPECT_EQ(report.Row(6, 0).Texts.value(0), "Work");
    EXPECT_EQ(report.Row(6, 1).Texts.value(0), "Gamma");
    // Section 1 has its two headings, column headings, three data rows and its own summary, so
    // FirstDataRow is 3.
    EXPECT_EQ(Kinds(report, 1),
              (std::vector<TReportRowKind>{rkDiskHeading, rkDiskDetails, rkColumnHeadings, rkData,
                                           rkData, rkData, rkSummary}));
    EXPECT_EQ(report.FirstDataRow(1), 3u);
}

TEST_F(ReportRows, ColumnWidthsPerSectionWithTheGivenMeasure)
{
    TReportOptions options;
    options.Columns = {0, 9};
    options.SortBySource = true;
    options.CatalogHeadings = false;
    TReport report(TReportSourceInfo::Search(), options);
    report.Build(ReportItemsOf(Everything()));
    // A measure gets the text and whether it is a caption; this one counts fixed-pitch columns of
    // the longest line.
    const TMeasureText chars = [](const QString& t, bool) { return LongestLineWidth(t); };
    ASSERT_EQ(report.SectionCount(), 4);
    // Alpha: "To the bank" against the caption "Description", 11 characters each.
    EXPECT_EQ(report.ColumnWidths(1, chars), (std::vector<int>{20, 11}));
    // beta: "Second line" and "First line" are lines of one cell.
    EXPECT_EQ(report.ColumnWidths(2, chars), (std::vector<int>{20, 11}));
    // Captions measured apart from cells.
    const TMeasureText captionsDouble = [](const QString& t, bool caption) {
        return int(t.size()) * (caption ? 2 : 1) + 5;
    };
    // Gamma's section: the caption 20 * 2 + 5 = 45 beats plan.xls at 8 + 5 = 13, and "Description"
    // gives 11 * 2 + 5 = 27 against 5 for plan's empty description.
    EXPECT_EQ(report.ColumnWidths(3, captionsDouble), (std::vector<int>{45, 27}));
}
