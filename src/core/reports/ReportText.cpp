/*
 * Writes a report as CR LF text to a QIODevice, and saves it to a named file through QSaveFile.
 * WriteReportText walks the report's sections and rows. TTextRowWriter lays out each table row,
 * padding cells to column widths or separating them with a delimiter. Both write through
 * TLineWriter, which gathers UTF-8 lines in a 64 KiB buffer and writes them to the device in bulk.
 * A failed write is latched in TLineWriter, the loops stop on it, and the last Flush reports it.
 * SaveReportFile runs any writer on a QSaveFile, and CommitSaveFile makes a failed flush or sync
 * discard the temporary instead of replacing the target.
 */
#include "reports/ReportText.h"

#include "platform/FileIo.h"
#include "platform/Progress.h"
#include "reports/DisplayWidth.h"
#include "reports/ReportRows.h"

#include <QDateTime>
#include <QIODevice>
#include <QLocale>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace quorvex
{

namespace
{

// Display columns of the frames, centred lines and program line.
constexpr int PageWidth = 80;
// ExportRowDone updates the wait text only when the running data-row count is a multiple of this.
constexpr int ProgressEveryRows = 20;

// Lines collected as UTF-8 and handed to the device in large pieces.
class TLineWriter
{
public:
    // Reserves room past the flush threshold because EndLine flushes only once the buffer has
    // reached BufferSize, so the line that crosses it still lands in reserved space.
    explicit TLineWriter(QIODevice& out) : m_out(out) { m_buffer.reserve(BufferSize + 4096); }

    void Line(const QString& text)
    {
        Append(text);
        EndLine();
    }
    void Repeat(char c, int count)
    {
        Pad(c, count);
        EndLine();
    }
    // Pieces of a line.
    void Append(QStringView text)
    {
        const char16_t* p = text.utf16();
        const qsizetype n = text.size();
        qsizetype i = 0;
        // Leading ASCII code units are copied byte for byte; only the rest, from the first
        // non-ASCII unit on, goes through toUtf8. For "abcé", three bytes are copied and "é" is
        // converted to its two UTF-8 bytes.
        while (i < n && p[i] < 0x80)
            ++i;
        const qsizetype start = m_buffer.size();
        m_buffer.resize(start + i);
        char* out = m_buffer.data() + start;
        for (qsizetype k = 0; k < i; ++k)
            out[k] = char(p[k]);
        if (i < n) m_buffer.append(text.mid(i).toUtf8());
    }
    void Pad(char c, qsizetype count)
    {
        if (count > 0) m_buffer.append(count, c);
    }
    void Char(char c) { m_buffer.append(c); }
    void EndLine()
    {
        // Lines always end in CR LF; the device is written once 65536 or more bytes have gathered.
        m_buffer.append("\r\n", 2);
        if (m_buffer.size() >= BufferSize) Flush();
    }
    bool Flush()
    {
        if (m_failed) return false;
        // Cleared so that WriteFailureReason sees only an errno set by this write.
        errno = 0;
        // A short write counts as a failure, not only an error return.
        if (!m_buffer.isEmpty() && m_out.write(m_buffer) != m_buffer.size()) {
            m_failed = true;
            m_reason = WriteFailureReason(m_out);
        }
        // The bytes of a failed write are dropped, not kept for a retry.
        m_buffer.clear();
        return !m_failed;
    }
    bool Failed() const { return m_failed; }
    const QString& Reason() const { return m_reason; }

private:
    static constexpr qsizetype BufferSize = 1 << 16;
    QIODevice& m_out;
    QByteArray m_buffer;
    bool m_failed = false;
    QString m_reason;
};

QString Centred(const QString& text)
{
    // Display width, not character count, so wide characters centre correctly.
    const int width = DisplayWidth(text);
    if (width >= PageWidth) return text;
    // The odd blank goes to the right: a width of 11 gives 34 blanks left and 35 right, exactly 80
    // in all.
    const int left = (PageWidth - width) / 2;
    return QString(left, QLatin1Char(' ')) + text +
           QString(PageWidth - left - width, QLatin1Char(' '));
}

QString ProgramLine(const TTextExportOptions& options)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    // Options' date and time win; each empty one falls back to now in the system locale's short
    // format.
    const QString date = options.DateText.isEmpty()
                             ? locale.toString(now.date(), QLocale::ShortFormat)
                             : options.DateText;
    const QString time = options.TimeText.isEmpty()
                             ? locale.toString(now.time(), QLocale::ShortFormat)
                             : options.TimeText;
    const QString left = QStringLiteral("Quorvex 1.00");
    const QString right = date + QStringLiteral(", ") + time;
    // With left and right wider than the page, no blanks are inserted and the line runs past 80
    // columns.
    const int blanks = PageWidth - DisplayWidth(left) - DisplayWidth(right);
    return left + QString(std::max(blanks, 0), QLatin1Char(' ')) + right;
}

class TTextRowWriter
{
public:
    TTextRowWriter(const TTextExportOptions& options, TLineWriter& out)
        : m_options(options), m_out(out)
    {
        // A blank delimiter remains for the space-aligned layout, where only Dashes uses it, as
        // the gap after each column.
        if (options.Layout == tlTab) m_delimiter = QLatin1Char('\t');
        if (options.Layout == tlComma) m_delimiter = QLatin1Char(',');
    }

    // Set per section. In the space-aligned layout, Row indexes aligns by column, so it needs an
    // entry for every width.
    void SetColumns(std::vector<int> widths, std::vector<TColumnAlign> aligns)
    {
        m_widths = std::move(widths);
        m_aligns = std::move(aligns);
    }

    void Row(const QStringList& cells, bool allLeft)
    {
        const size_t columns = m_widths.size();
        // Only grows, so the per-column line vectors and their capacity are reused from row to
        // row.
        if (m_lines.size() < columns) m_lines.resize(columns);
        size_t height = 1;
        for (size_t c = 0; c < columns; ++c) {
            // CellLineViews fills m_lines[c] with views of that cell's lines, so the views point
            // into cells, which must outlive this call.
            if (c < size_t(cells.size()))
                CellLineViews(cells.at(qsizetype(c)), m_lines[c]);
            else
                m_lines[c].assign(1, QStringView());
            // The row is as tall as its tallest cell. A cell of two lines next to one of one line
            // gives two output lines, the shorter cell blank on the second.
            height = std::max(height, m_lines[c].size());
        }
        // Tab, comma and blank are all ASCII, so one byte carries the delimiter.
        const char delimiter = char(m_delimiter.unicode());
        for (size_t l = 0; l < height; ++l) {
            for (size_t c = 0; c < columns; ++c) {
                const std::vector<QStringView>& cell = m_lines[c];
                const bool has = l < cell.size();
                if (m_options.Layout == tlSpaceAligned) {
                    // Heading rows are passed with allLeft, so they are left-aligned whatever the
                    // column's alignment.
                    const TColumnAlign align = allLeft ? TColumnAlign::Left : m_aligns[c];
                    Aligned(has ? cell[l] : QStringView(), m_widths[c], align);
                } else {
                    if (has) Delimited(cell[l]);
                    // Delimited layouts put the delimiter between cells but not after the last
                    // one, and still write it for an empty cell.
                    if (c + 1 < columns) m_out.Char(delimiter);
                }
            }
            m_out.EndLine();
        }
    }

    void Dashes()
    {
        for (int width : m_widths) {
            m_out.Pad('-', width);
            // Unlike Row, the delimiter also follows the last column. In the space-aligned layout,
            // this matches the one trailing blank Aligned writes.
            m_out.Char(char(m_delimiter.unicode()));
        }
        m_out.EndLine();
    }

private:
    void Aligned(QStringView text, int width, TColumnAlign align)
    {
        // Text wider than the column gets no padding and pushes later columns right.
        const qsizetype pad = std::max(width - DisplayWidth(text), 0);
        qsizetype left = 0;
        if (align == TColumnAlign::Right) left = pad;
        // Width 10 and text width 4 give pad 6: right puts 6 blanks before, centre 3 before and 4
        // after, left none before and 7 after.
        if (align == TColumnAlign::Center) left = pad / 2;
        m_out.Pad(' ', left);
        m_out.Append(text);
        // The +1 is the single blank that separates every column from the next.
        m_out.Pad(' ', pad - left + 1);
    }

    void Delimited(QStringView text)
    {
        // The delimiter inside a cell is replaced so it can't split the cell in two; the cell is
        // copied only when this happens.
        if (m_options.ReplaceDelimiter && text.contains(m_delimiter)) {
            QString replaced = text.toString();
            replaced.replace(m_delimiter, m_options.Replacement);
            m_out.Append(replaced);
        } else {
            m_out.Append(text);
        }
    }

    const TTextExportOptions& m_options;
    TLineWriter& m_out;
    QChar m_delimiter = QLatin1Char(' ');
    std::vector<int> m_widths;
    std::vector<TColumnAlign> m_aligns;
    std::vector<std::vector<QStringView>> m_lines;
};

QString WriteError(const QString& fileName, const QString& reason)
{
    return QStringLiteral("The report could not be written to ") + fileName +
           QStringLiteral(".\r\n") + reason;
}

} // namespace

QString WriteFailureReason(const QIODevice& out)
{
    // Qt's own text for a short write is "Unknown error"; the system knows better.
    if (errno != 0) return QString::fromLocal8Bit(std::strerror(errno));
    return out.errorString();
}

bool ExportRowDone(IProgress* progress, size_t done, size_t total)
{
    // Without a progress object, there is no wait text and no cancel.
    if (!progress) return false;
    if (done % ProgressEveryRows == 0) {
        // The percentage is done*100/total, with total 0 taken as 1: row 40 of 200 shows 20%.
        progress->SetWaitText(QStringLiteral("Exporting report (") +
                              QString::number(done * 100 / std::max<size_t>(total, 1)) +
                              QStringLiteral("%)"));
        progress->ProcessEvents();
    }
    // Cancel is checked after every row, not only on the rows that update the text.
    return progress->Canceled();
}

TTextExportOptions TextExportOptionsFrom(const TReportGenSettings& gen)
{
    TTextExportOptions options;
    options.Layout = gen.TextLayout();
    options.ReplaceDelimiter = gen.ReplaceDelimiterChecked();
    // The replacement is cut to MaxReplaceDelimiterLength characters.
    options.Replacement = gen.ReplaceDelimiter.left(MaxReplaceDelimiterLength);
    return options;
}

TExportResult WriteReportText(const TReport& report, const TTextExportOptions& options,
                              QIODevice& out, IProgress* progress)
{
    TLineWriter lines(out);
    TTextRowWriter rows(options, lines);
    const TReportOptions& ro = report.Options();
    const QString empty;

    // The title stands in this frame, above any catalog heading, in place of the title row.
    lines.Repeat('=', PageWidth);
    lines.Line(ProgramLine(options));
    lines.Line(empty);
    if (ro.TitleIncluded) {
        lines.Line(Centred(ro.ShownTitle()));
        lines.Line(empty);
    }
    lines.Repeat('=', PageWidth);
    lines.Line(empty);

    // Alignments come from the report's columns once, while widths are measured again for each
    // section.
    std::vector<TColumnAlign> aligns;
    for (int c = 0; c < report.ColumnCount(); ++c)
        aligns.push_back(report.Column(c).Align);
    const size_t total = report.Items().size();
    size_t done = 0;
    bool canceled = false;
    // A cell's width is the display width of its longest line; the second argument is ignored.
    const TMeasureText measure = [](const QString& text, bool) { return LongestLineWidth(text); };

    // Sections stop on cancel or once the line writer has latched a write failure.
    for (int s = 0; s < report.SectionCount() && !canceled && !lines.Failed(); ++s) {
        const TReportSectionInfo& section = report.Section(s);
        rows.SetColumns(report.ColumnWidths(s, measure), aligns);
        const size_t firstData = report.FirstDataRow(s);
        const size_t count = report.RowCount(s);
        for (size_t r = 0; r < count; ++r) {
            // Rows from firstData up to firstData+ItemCount are the section's items in order. With
            // firstData 3 and ItemCount 5, rows 3 to 7 are items FirstItem to FirstItem+4, and
            // every other row is fetched and handled by its kind.
            if (r >= firstData && r < firstData + section.ItemCount) {
                const TReportItem& item = report.Items()[section.FirstItem + (r - firstData)];
                rows.Row(report.Cells(item), false);
                // done runs across all sections, so the percentage covers the whole report.
                if (ExportRowDone(progress, ++done, total)) {
                    canceled = true;
                    break;
                }
                if (lines.Failed()) break;
                continue;
            }
            const TReportRow row = report.Row(s, r);
            switch (row.Kind) {
            case rkCatalogHeading:
                lines.Repeat('*', PageWidth);
                lines.Line(Centred(row.Texts.value(0)));
                lines.Repeat('*', PageWidth);
                lines.Line(empty);
                break;
            case rkDiskHeading:
                lines.Repeat('=', PageWidth);
                lines.Line(Centred(row.Texts.value(0)));
                break;
            case rkDiskDetails:
                lines.Line(Centred(row.Texts.value(0)));
                lines.Repeat('=', PageWidth);
                lines.Line(empty);
                break;
            case rkFolderHeading: {
                const QString line = QStringLiteral("Folder: ") + row.Texts.value(0);
                lines.Line(line);
                // The underline is as wide as the heading's display width.
                lines.Line(QString(DisplayWidth(line), QLatin1Char('-')));
                break;
            }
            case rkColumnHeadings:
                // Headings are left-aligned whatever the columns' alignment, and underlined with
                // each column's dashes.
                if (!ro.ColumnHeadersIncluded) break;
                rows.Row(row.Texts, true);
                rows.Dashes();
                break;
            case rkSummary:
                if (ro.SummaryIncluded) {
                    lines.Line(QStringLiteral("---"));
                    lines.Line(row.Texts.value(0));
                }
                // The blank line after a summary is written even when the summary itself is left
                // out.
                lines.Line(empty);
                break;
            // The title is already in the top frame, and data rows are written above.
            case rkTitle:
            case rkData:
                break;
            }
        }
    }

    // The closing frame is written after a cancel too, so a cancelled file still ends cleanly.
    lines.Repeat('=', PageWidth);
    lines.Line(Centred(canceled ? QStringLiteral("R E P O R T   C A N C E L E D !")
                                : QStringLiteral("E N D   O F   R E P O R T")));
    lines.Repeat('=', PageWidth);
    // Writes what is left and reports a failure from this or any earlier flush.
    if (!lines.Flush()) return {TExportStatus::Failed, lines.Reason()};
    return {canceled ? TExportStatus::Canceled : TExportStatus::Done, QString()};
}

TExportResult SaveReportFile(const QString& fileName,
                             const std::function<TExportResult(QIODevice&)>& write)
{
    QSaveFile file(fileName);
    // The target is not touched until commit, so an open failure leaves any existing file as it
    // was.
    if (!file.open(QIODevice::WriteOnly))
        return {TExportStatus::Failed, WriteError(fileName, file.errorString())};
    const TExportResult result = write(file);
    if (result.Status == TExportStatus::Failed) {
        // Drops the temporary so a partly written report never takes the name.
        file.cancelWriting();
        return {TExportStatus::Failed, WriteError(fileName, result.Error)};
    }
    QString error;
    if (!CommitSaveFile(file, error)) return {TExportStatus::Failed, WriteError(fileName, error)};
    // Write's own result passes through, so a Canceled report is committed and still reported as
    // cancelled.
    return result;
}

bool CommitSaveFile(QSaveFile& file, QString& error)
{
    // Cleared so WriteFailureReason reports only an errno set by this flush.
    errno = 0;
    // The file's error state is checked as well as flush, because an earlier write into the file
    // may already have failed.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        error = WriteFailureReason(file);
        file.cancelWriting();
        return false;
    }
    // Syncs the data to disk before the rename, so the committed file holds everything written.
    if (SyncFile(file.handle()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        // After a failed commit, QSaveFile has no temporary left to cancel, so only the reason is
        // kept.
        error = file.errorString();
        return false;
    }
    return true;
}

TExportResult ExportReportText(const TReport& report, const TTextExportOptions& options,
                               const QString& fileName, IProgress* progress)
{
    return SaveReportFile(
        fileName, [&](QIODevice& out) { return WriteReportText(report, options, out, progress); });
}

} // namespace quorvex
