// The text export byte for byte: golden files for the layouts and their edge cases, the
// sections left out, cancelling, and writing through a temporary file.
#include "ReportFixture.h"

#include "browser/ItemText.h"
#include "platform/Progress.h"
#include "reports/DisplayWidth.h"
#include "reports/ReportSource.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Sizes with decimals in the golden files are written with the C locale's point; the system
// locale is read once, on first use, so it is fixed before any test runs.
const int CLocale = (qputenv("LC_ALL", "C"), 0);

// Each test builds its items in the fixture's tree and compares the exported text with a golden
// file or with lines built in the test.
class ReportText : public ::testing::Test, public TReportFixture
{
protected:
    // Builds a report over the main window's file columns; the column numbers are given in display
    // order, so {6, 0} puts the description before the name.
    TReport MainReport(std::vector<int> columns, std::vector<TItemRec*> items,
                       const QString& title = QStringLiteral("beta"))
    {
        TReportOptions options;
        options.Title = title;
        options.Columns = std::move(columns);
        TReport report(TReportSourceInfo::MainWindow(TMainColumns::Files), options);
        report.Build(ReportItemsOf(items));
        return report;
    }
    // replace turns on the replacing of the layout's own delimiter inside cell texts.
    static TTextExportOptions Layout(TReportTextLayout layout, bool replace = false)
    {
        TTextExportOptions options;
        options.Layout = layout;
        options.ReplaceDelimiter = replace;
        return options;
    }
};

// Cancels the export the first time it reports how far it got.
class TCancelOnProgress : public TRecordingProgress
{
public:
    // Records every message but cancels only on the first "Exporting" one, so the export stops
    // right after its first progress report.
    void SetWaitText(const QString& text) override
    {
        TRecordingProgress::SetWaitText(text);
        if (text.startsWith(QLatin1String("Exporting")) && !Canceled()) PressCancel();
    }
};

// A device that takes a number of bytes and then refuses.
class TFullDevice : public QIODevice
{
public:
    // The device is opened at once, so a writer can write to it without opening it first.
    explicit TFullDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override
    {
        // A write larger than the room left is refused whole, with nothing taken, so a failure
        // shows up as a write error with this text.
        if (len > m_room) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        m_room -= len;
        return len;
    }

private:
    qint64 m_room;
};

} // namespace

// Each row has two lines because of its two-line description; the second line carries the name
// column's delimiter but writes nothing after it.
TEST_F(ReportText, CommaModeWritesNothingAfterTheLastDelimiterOnExtraLines)
{
    // Description first, name last: the name has one line, the description two.
    const TReport report = MainReport({6, 0}, {readme, notes});
    EXPECT_EQ(Text(report, Layout(tlComma)), Golden("comma-short-last-column.txt"));
}

TEST_F(ReportText, WideAndCombiningNamesKeepTheColumnsAligned)
{
    struct Row {
        const char* Name;
        int Size;
        bool Dated;
        const char* SpaceStart; // name and size as the space-aligned line begins
    } rows[] = {
        {"B.txt", 200, false, "B.txt     200 B "},
        {"名前.txt", 300, true, "名前.txt  300 B "},            // each ideograph takes two columns
        {"e\u0301te.txt", 400, true, "e\u0301te.txt   400 B "}, // the accent takes none
        {"ｆｕｌｌ", 500, true, "ｆｕｌｌ  500 B "},            // full-width Latin letters take two
        {"plain.txt", 600, true, "plain.txt 600 B "},
    };
    std::vector<TItemRec*> items;
    QStringList dates;
    for (const Row& row : rows) {
        TFileRec* file = b.File(gamma, row.Name, row.Size);
        // Modified = 0 marks the item as undated.
        if (!row.Dated) file->Modified = 0;
        items.push_back(file);
        dates << DosDateText(file->Modified);
    }
    const TReport report = MainReport({0, 2, 3}, items, QStringLiteral("目録"));
    const QStringList space =
        QString::fromStdString(Text(report, Layout(tlSpaceAligned))).split(QStringLiteral("\r\n"));
    const QStringList comma =
        QString::fromStdString(Text(report, Layout(tlComma))).split(QStringLiteral("\r\n"));

    // The title, once, centred by the columns it takes.
    EXPECT_EQ(space.count(QString(38, ' ') + "目録" + QString(38, ' ')), 1);
    // The first data row is the line right after the dashed rule line.
    const qsizetype first = space.indexOf(QRegularExpression("-+ .*")) + 1;
    ASSERT_GT(first, 0);
    // Every row must take the same display width as the first, whatever its characters are.
    const int lineWidth = DisplayWidth(space.at(first));
    for (size_t r = 0; r < std::size(rows); ++r) {
        const QString line = space.value(first + qsizetype(r));
        const QString name = QString::fromUtf8(rows[r].Name);
        const QString start = QString::fromUtf8(rows[r].SpaceStart);
        EXPECT_TRUE(line.startsWith(start)) << line.toStdString();
        EXPECT_EQ(line.mid(start.size()).trimmed(), dates.at(qsizetype(r))) << line.toStdString();
        EXPECT_EQ(DisplayWidth(line), lineWidth) << line.toStdString();
        // Delimited lines carry the texts as they are, an undated item its empty last cell.
        const QString size = QString::number(rows[r].Size) + " B";
        // Comma-delimited lines are not padded, so each row is exactly its three texts joined by
        // commas.
        EXPECT_TRUE(comma.contains(name + "," + size + "," + dates.at(qsizetype(r))))
            << name.toStdString();
    }
}

// A two-line description makes the whole row two lines high, with the other columns blank on the
// second line.
TEST_F(ReportText, TwoLineDescriptionMakesItsRowTwoLinesHighInSpaceMode)
{
    const TReport report = MainReport({0, 2, 6, 1, 5}, {readme, notes, song});
    EXPECT_EQ(Text(report, Layout(tlSpaceAligned)), Golden("space-two-line-description.txt"));
}

TEST_F(ReportText, CommaInANameIsReplacedOnlyWhenAsked)
{
    TFileRec* odd = b.File(beta, "a,b.txt", 5);
    const TReport report = MainReport({0, 1}, {odd, notes});
    // With replacing on, the comma in "a,b.txt" is written as the default replacement "_".
    const std::string replaced = Text(report, Layout(tlComma, true));
    EXPECT_EQ(replaced, Golden("comma-in-name-replaced.txt"));
    std::string kept = replaced;
    // The golden text with the name put back, 7 characters, is what the export must write when
    // replacing is off.
    kept.replace(kept.find("a_b.txt"), 7, "a,b.txt");
    EXPECT_EQ(Text(report, Layout(tlComma, false)), kept);

    // TAB mode replaces TABs, not commas; a longer replacement text is taken whole.
    TTextExportOptions tab = Layout(tlTab, true);
    tab.Replacement = QStringLiteral("<T>");
    // The name holds a TAB and a comma; in TAB mode only the TAB is replaced, by the whole
    // three-character text.
    TFileRec* tabbed = b.File(beta, "x\ty,z", 5);
    const std::string text = Text(MainReport({0, 2}, {tabbed}), tab);
    EXPECT_NE(text.find("x<T>y,z\t5 B\r\n"), std::string::npos) << text;
    // In TAB mode the dashed rule line ends with a TAB after its last column.
    EXPECT_NE(text.find("--------\t----\t\r\n"), std::string::npos) << text;
}

// The search source, sorted by source with folder headings, prints every heading type before its
// items.
TEST_F(ReportText, SearchResultsBySourceWithEveryHeading)
{
    TReportOptions options;
    options.Title = QStringLiteral("Search Results");
    options.Columns = {0, 1, 2, 7, 9};
    options.SortBySource = true;
    options.FolderHeadings = true;
    TReport report(TReportSourceInfo::Search(), options);
    std::vector<TItemRec*> items = {plan,   song,   notes,      alpha->Data, readme,
                                    letter, member, pack->Data, docs->Data};
    report.Build(ReportItemsOf(items));
    EXPECT_EQ(Text(report, Layout(tlSpaceAligned)), Golden("search-by-source.txt"));
}

TEST_F(ReportText, SectionsLeftOutAndEmptyTitle)
{
    TReportOptions options;
    options.Columns = {0};
    options.TitleIncluded = false;
    options.ColumnHeadersIncluded = false;
    options.SummaryIncluded = false;
    TReport report(TReportSourceInfo::MainWindow(TMainColumns::Files), options);
    report.Build(ReportItemsOf(std::vector<TItemRec*>{readme}));
    const std::string text = Text(report, Layout(tlSpaceAligned));
    const std::string frame(80, '=');
    // The extra blank of an odd difference goes to the right: the 25-character end line gets 27
    // blanks on the left and 28 on the right.
    const auto centred = [](const std::string& s) {
        const size_t left = (80 - s.size()) / 2;
        return std::string(left, ' ') + s + std::string(80 - left - s.size(), ' ');
    };
    // The program name takes 12 characters and the date and time text 17, so 51 blanks fill the
    // 80-column line between them.
    const std::string programLine =
        "Quorvex 1.00" + std::string(80 - 12 - 17, ' ') + "2026-12-13, 11:50";
    // With the title, column headers and summary left out, only the frames, the program line, the
    // one row and the end line remain.
    EXPECT_EQ(text, frame + "\r\n" + programLine + "\r\n\r\n" + frame + "\r\n\r\n" +
                        "README.TXT \r\n\r\n" + frame + "\r\n" +
                        centred("E N D   O F   R E P O R T") + "\r\n" + frame + "\r\n");

    // An empty title, included, stands in the frame as the program's words, once.
    options.TitleIncluded = true;
    // The same options with the title included, but the title still empty.
    TReport titled(TReportSourceInfo::MainWindow(TMainColumns::Files), options);
    titled.Build(ReportItemsOf(std::vector<TItemRec*>{readme}));
    const std::string withTitle = Text(titled, Layout(tlSpaceAligned));
    EXPECT_EQ(withTitle.find(frame + "\r\n" + programLine + "\r\n\r\n" + centred("Quorvex report") +
                             "\r\n\r\n" + frame + "\r\n\r\nREADME.TXT \r\n"),
              0u);
    // find and rfind agree only if the words appear exactly once.
    EXPECT_EQ(withTitle.find("Quorvex report"), withTitle.rfind("Quorvex report"));
}

// In TAB mode a title longer than 80 columns is written whole, not cut or wrapped.
TEST_F(ReportText, LongTextsAreWrittenAsTheyAre)
{
    const QString longTitle(90, QLatin1Char('T'));
    TTextExportOptions options = Layout(tlTab);
    const std::string text = Text(MainReport({0}, {readme}, longTitle), options);
    EXPECT_NE(text.find("\r\n" + std::string(90, 'T') + "\r\n"), std::string::npos);
    // A date and time too long for the line leave no blanks between.
    options.DateText = QString(70, QLatin1Char('d'));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteReportText(MainReport({0}, {readme}), options, buffer);
    EXPECT_TRUE(buffer.data().contains("Quorvex 1.00" + QByteArray(70, 'd') + ", "));
}

TEST_F(ReportText, CancelEndsTheFileWithTheCancelLine)
{
    std::vector<TItemRec*> items;
    // 45 rows: the first progress report comes after 20 of them, 20 / 45 = 44%, which cancels the
    // export.
    for (int i = 0; i < 45; ++i)
        items.push_back(b.File(gamma, "f" + std::to_string(100 + i), i));
    const TReport report = MainReport({0}, items);
    TCancelOnProgress progress;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const TExportResult result = WriteReportText(report, Layout(tlComma), buffer, &progress);
    EXPECT_EQ(result.Status, TExportStatus::Canceled);
    const QByteArray text = buffer.data();
    // The rows f100 to f119 are written before the cancel; f120 and the summary are not.
    EXPECT_TRUE(text.contains("f119\r\n"));
    EXPECT_FALSE(text.contains("f120"));
    EXPECT_FALSE(text.contains("Total of"));
    // The cancel line is centred like the end line: 31 characters, 24 blanks on the left and 25 on
    // the right, followed by the closing frame.
    EXPECT_TRUE(text.endsWith("R E P O R T   C A N C E L E D !" + QByteArray(25, ' ') + "\r\n" +
                              QByteArray(80, '=') + "\r\n"));
    EXPECT_EQ(progress.Log.back(), "wait:Exporting report (44%)");
}

// 40 rows report at rows 20 and 40, giving 50% and 100%, and never in between.
TEST_F(ReportText, ProgressEveryTwentyRows)
{
    std::vector<TItemRec*> items;
    for (int i = 0; i < 40; ++i)
        items.push_back(b.File(gamma, "g" + std::to_string(i), i));
    TRecordingProgress progress;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(WriteReportText(MainReport({0}, items), Layout(tlTab), buffer, &progress).Status,
              TExportStatus::Done);
    EXPECT_EQ(progress.Log, (std::vector<QString>{"wait:Exporting report (50%)",
                                                  "wait:Exporting report (100%)"}));
}

TEST_F(ReportText, AFailedWriteIsAnErrorAndLeavesNoFile)
{
    const TReport report = MainReport({0, 6}, {readme, notes});
    // 300 bytes is less than the space-aligned text needs, so one write is refused and the
    // device's error text becomes the result's error.
    TFullDevice full(300);
    const TExportResult result = WriteReportText(report, Layout(tlSpaceAligned), full);
    EXPECT_EQ(result.Status, TExportStatus::Failed);
    EXPECT_EQ(result.Error, "No space left on device");

    TTempDir dir;
    const QString target = QString::fromStdString(dir.Path("report.txt"));
    WriteFileBytes(target.toStdString(), "old report");
    // SaveReportFile writes to a temporary file first: when the writer fails, the target keeps its
    // old bytes, no other file is left in the folder, and the error names the target and carries
    // the writer's message.
    const TExportResult failed = SaveReportFile(target, [&](QIODevice& out) {
        out.write("half a report");
        return TExportResult{TExportStatus::Failed, QStringLiteral("disk full")};
    });
    EXPECT_EQ(failed.Status, TExportStatus::Failed);
    EXPECT_TRUE(failed.Error.contains(target));
    EXPECT_TRUE(failed.Error.contains(QLatin1String("disk full")));
    EXPECT_EQ(ReadFileBytes(target.toStdString()), "old report");
    EXPECT_EQ(QDir(QString::fromStdString(dir.Path(""))).entryList(QDir::Files),
              QStringList{"report.txt"});

    // No folder of that name, or a folder in the file's place.
    for (const std::string& bad : {dir.Path("missing/report.txt"), dir.Path("")}) {
        // A target in a missing folder, and a target that is the folder itself, must both fail
        // with an error text.
        const TExportResult r =
            ExportReportText(report, Layout(tlTab), QString::fromStdString(bad));
        EXPECT_EQ(r.Status, TExportStatus::Failed) << bad;
        EXPECT_FALSE(r.Error.isEmpty());
    }

    // A successful export replaces the old file with the TAB-delimited text of the report.
    EXPECT_EQ(ExportReportText(report, Layout(tlTab), target).Status, TExportStatus::Done);
    EXPECT_NE(ReadFileBytes(target.toStdString()).find("README.TXT\tRead me\r\n"),
              std::string::npos);
}
