/*
 * Writes a report as one HTML page with its style sheet embedded, then walks each section's rows
 * in order. Non-data rows become headings, table openings, summaries and the closing of tables;
 * data rows become table cells carrying their column's alignment class. Output goes through a
 * small buffering writer that passes it to the device once 64 KiB have gathered after a text is
 * added, and that keeps the first write failure with its reason. The progress callback may cancel
 * after any data row; open elements are then closed and the end marker says the report was
 * canceled.
 */
#include "reports/ReportHtml.h"

#include "platform/Progress.h"
#include "reports/ReportRows.h"

#include <QDateTime>
#include <QIODevice>
#include <QLocale>

#include <cerrno>

namespace quorvex
{

namespace
{

const char* const PageStyle =
    "body{font-family:Arial,Helvetica,sans-serif;font-size:10pt;margin:1.5em;color:#000}"
    ".page-header{display:flex;justify-content:space-between;font-style:italic;font-size:8pt;"
    "border-bottom:1px solid #000;padding-bottom:2px}"
    "h1{text-align:center;font-family:'Times New Roman',serif;font-size:22pt}"
    "h2.catalog{text-align:center;font-style:italic;background:#ffff00;font-size:16pt;"
    "margin:1.2em 0 .4em}"
    "h3.disk{text-align:center;font-size:14pt;margin:1em 0 0}"
    "p.details{text-align:center;margin:0 0 .6em}"
    "h4.folder{text-decoration:underline;font-family:'Times New Roman',serif;margin:.8em 0 .3em}"
    "table{border-collapse:collapse;margin-bottom:.3em}"
    "th{font-style:italic;text-align:left;border:1px solid #888;padding:1px 5px}"
    "td{padding:1px 5px;vertical-align:top;white-space:pre-wrap}"
    "td.r{text-align:right}td.c{text-align:center}"
    "p.summary{font-style:italic;border-top:1px solid #000;display:inline-block;"
    "margin:0 0 1.2em}"
    "p.end{text-align:center;border-top:1px solid #000;border-bottom:1px solid #000;"
    "letter-spacing:.3em;padding:.3em}";

// Escaped for text and attribute content; control characters other than line breaks, which
// a page may not hold, become blanks.
QString Escaped(const QString& text)
{
    QString clean = text;
    for (QChar& c : clean)
        if (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return clean.toHtmlEscaped();
}

QString CellHtml(const QString& text)
{
    // The lines of a cell are joined with line breaks, which the td style's white-space:pre-wrap
    // keeps visible.
    return Escaped(CellLines(text).join(QLatin1Char('\n')));
}

const char* AlignClass(TColumnAlign align)
{
    switch (align) {
    case TColumnAlign::Right:
        return " class=\"r\"";
    case TColumnAlign::Center:
        return " class=\"c\"";
    // Left alignment gives no class attribute, so the td's default left alignment applies.
    case TColumnAlign::Left:
        break;
    }
    return "";
}

class THtmlWriter
{
public:
    explicit THtmlWriter(QIODevice& out) : m_out(out) {}
    THtmlWriter& operator<<(const QString& text)
    {
        m_buffer.append(text.toUtf8());
        // Only text added as QString is checked against the limit; plain C strings are just
        // appended and go out with the next QString or the final Flush.
        if (m_buffer.size() >= (1 << 16)) Flush();
        return *this;
    }
    THtmlWriter& operator<<(const char* text)
    {
        m_buffer.append(text);
        return *this;
    }
    bool Flush()
    {
        // errno is cleared before the write, so any value it holds afterwards was set during this
        // flush.
        errno = 0;
        // After a failure, later flushes write nothing and only drop the buffer, so the first
        // failure's reason is kept.
        if (!m_failed && !m_buffer.isEmpty() && m_out.write(m_buffer) != m_buffer.size()) {
            m_failed = true;
            m_reason = WriteFailureReason(m_out);
        }
        m_buffer.clear();
        return !m_failed;
    }
    bool Failed() const { return m_failed; }
    const QString& Reason() const { return m_reason; }

private:
    QIODevice& m_out;
    QByteArray m_buffer;
    bool m_failed = false;
    QString m_reason;
};

} // namespace

TExportResult WriteReportHtml(const TReport& report, QIODevice& out, IProgress* progress)
{
    THtmlWriter html(out);
    const TReportOptions& ro = report.Options();
    const QDateTime now = QDateTime::currentDateTime();
    const QString stamp = QLocale::system().toString(now.date(), QLocale::ShortFormat) +
                          QStringLiteral(", ") +
                          QLocale::system().toString(now.time(), QLocale::ShortFormat);
    html << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>"
         << Escaped(ro.ShownTitle()) << "</title>\n<style>" << PageStyle
         << "</style>\n</head>\n<body>\n<div class=\"page-header\"><span>Quorvex 1.00</span><span>"
         << Escaped(stamp) << "</span></div>\n";

    // One alignment class per report column, computed once for all rows.
    std::vector<const char*> aligns;
    for (int c = 0; c < report.ColumnCount(); ++c)
        aligns.push_back(AlignClass(report.Column(c).Align));
    const size_t total = report.Items().size();
    size_t done = 0;
    bool canceled = false;
    // A write failure ends the export only between sections; within a section only cancellation
    // stops the rows.
    for (int s = 0; s < report.SectionCount() && !canceled && !html.Failed(); ++s) {
        const TReportSectionInfo& section = report.Section(s);
        const size_t firstData = report.FirstDataRow(s);
        for (size_t r = 0; r < report.RowCount(s) && !canceled; ++r) {
            // A section's data rows form one run starting at FirstDataRow; the offset into that
            // run picks the item. With FirstItem 40 and firstData 3, row 5 shows item 42.
            if (r >= firstData && r < firstData + section.ItemCount) {
                if (r == firstData) html << "<tbody>\n";
                const QStringList cells =
                    report.Cells(report.Items()[section.FirstItem + (r - firstData)]);
                html << "<tr>";
                for (int c = 0; c < cells.size(); ++c)
                    html << "<td" << aligns[size_t(c)] << ">" << CellHtml(cells.at(c)) << "</td>";
                html << "</tr>\n";
                // Progress counts data rows across all sections against the report's total item
                // count.
                canceled = ExportRowDone(progress, ++done, total);
                // The tbody is closed after the section's last data row, or at once when canceled.
                if (r + 1 == firstData + section.ItemCount || canceled) html << "</tbody>\n";
                continue;
            }
            const TReportRow row = report.Row(s, r);
            const QString text = Escaped(row.Texts.value(0));
            switch (row.Kind) {
            case rkCatalogHeading:
                html << "<h2 class=\"catalog\">Catalog: " << text << "</h2>\n";
                break;
            case rkDiskHeading:
                html << "<h3 class=\"disk\">" << text << "</h3>\n";
                break;
            case rkDiskDetails:
                html << "<p class=\"details\">" << text << "</p>\n";
                break;
            case rkFolderHeading:
                html << "<h4 class=\"folder\">Folder: " << text << "</h4>\n";
                break;
            case rkTitle:
                if (ro.TitleIncluded) html << "<h1>" << text << "</h1>\n";
                break;
            case rkColumnHeadings:
                // The table is opened even when column headers are left out; the summary row
                // closes it.
                html << "<table>\n";
                if (!ro.ColumnHeadersIncluded) break;
                html << "<thead><tr>";
                for (const QString& caption : row.Texts)
                    html << "<th>" << Escaped(caption) << "</th>";
                html << "</tr></thead>\n";
                break;
            case rkSummary:
                html << "</table>\n";
                if (ro.SummaryIncluded) html << "<p class=\"summary\">" << text << "</p>\n";
                break;
            case rkData:
                break;
            }
        }
        // A canceled section never reaches its summary row, so its table is closed here.
        if (canceled) html << "</table>\n";
    }
    html << "<p class=\"end\">"
         << (canceled ? "R E P O R T &#160; C A N C E L E D !"
                      : "E N D &#160; O F &#160; R E P O R T")
         << "</p>\n</body>\n</html>\n";
    // The final flush also sends any pending C-string pieces; a write failure is reported in place
    // of cancellation.
    if (!html.Flush()) return {TExportStatus::Failed, html.Reason()};
    return {canceled ? TExportStatus::Canceled : TExportStatus::Done, QString()};
}

TExportResult ExportReportHtml(const TReport& report, const QString& fileName, IProgress* progress)
{
    return SaveReportFile(fileName,
                          [&](QIODevice& out) { return WriteReportHtml(report, out, progress); });
}

} // namespace quorvex
