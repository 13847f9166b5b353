#include "reports/ReportText.h"

#include "platform/Progress.h"
#include "reports/ReportRows.h"

#include <QDateTime>
#include <QIODevice>
#include <QLocale>
#include <QSaveFile>

namespace quorvex
{

namespace
{

constexpr int PageWidth = 80;
constexpr int ProgressEveryRows = 20;

// Lines collected as UTF-8 and handed to the device in large pieces.
class TLineWriter
{
public:
    explicit TLineWriter(QIODevice& out) : m_out(out) { m_buffer.reserve(BufferSize + 4096); }

    void Line(const QString& text)
    {
        m_buffer.append(text.toUtf8());
        m_buffer.append("\r\n", 2);
        if (m_buffer.size() >= BufferSize) Flush();
    }
    void Repeat(char c, int count)
    {
        m_buffer.append(QByteArray(count, c));
        m_buffer.append("\r\n", 2);
    }
    bool Flush()
    {
        if (m_failed) return false;
        if (!m_buffer.isEmpty() && m_out.write(m_buffer) != m_buffer.size()) m_failed = true;
        m_buffer.clear();
        return !m_failed;
    }
    bool Failed() const { return m_failed; }

private:
    static constexpr qsizetype BufferSize = 1 << 16;
    QIODevice& m_out;
    QByteArray m_buffer;
    bool m_failed = false;
};

QString Centred(const QString& text)
{
    if (text.size() >= PageWidth) return text;
    const qsizetype left = (PageWidth - text.size()) / 2;
    return QString(left, QLatin1Char(' ')) + text +
           QString(PageWidth - left - text.size(), QLatin1Char(' '));
}

QString ProgramLine(const TTextExportOptions& options)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    const QString date = options.DateText.isEmpty()
                             ? locale.toString(now.date(), QLocale::ShortFormat)
                             : options.DateText;
    const QString time = options.TimeText.isEmpty()
                             ? locale.toString(now.time(), QLocale::ShortFormat)
                             : options.TimeText;
    const QString left = QStringLiteral("Quorvex 1.00");
    const QString right = date + QStringLiteral(", ") + time;
    const qsizetype blanks = PageWidth - left.size() - right.size();
    return left + QString(std::max<qsizetype>(blanks, 0), QLatin1Char(' ')) + right;
}

class TTextRowWriter
{
public:
    TTextRowWriter(const TTextExportOptions& options, TLineWriter& out)
        : m_options(options), m_out(out)
    {
        if (options.Layout == tlTab) m_delimiter = QLatin1Char('\t');
        if (options.Layout == tlComma) m_delimiter = QLatin1Char(',');
    }

    void SetColumns(std::vector<int> widths, std::vector<TColumnAlign> aligns)
    {
        m_widths = std::move(widths);
        m_aligns = std::move(aligns);
    }

    void Row(const QStringList& cells, bool allLeft)
    {
        const qsizetype columns = qsizetype(m_widths.size());
        std::vector<QStringList>& lines = m_lines;
        lines.resize(static_cast<size_t>(columns));
        qsizetype height = 1;
        for (qsizetype c = 0; c < columns; ++c) {
            lines[size_t(c)] = CellLines(cells.value(c));
            height = std::max(height, lines[size_t(c)].size());
        }
        for (qsizetype l = 0; l < height; ++l) {
            m_line.clear();
            for (qsizetype c = 0; c < columns; ++c) {
                const QStringList& cell = lines[size_t(c)];
                const bool has = l < cell.size();
                if (m_options.Layout == tlSpaceAligned) {
                    const TColumnAlign align = allLeft ? TColumnAlign::Left : m_aligns[size_t(c)];
                    Aligned(has ? cell.at(l) : QString(), m_widths[size_t(c)], align);
                } else {
                    if (has) Delimited(cell.at(l));
                    if (c + 1 < columns) m_line += m_delimiter;
                }
            }
            m_out.Line(m_line);
        }
    }

    void Dashes()
    {
        m_line.clear();
        for (int width : m_widths) {
            m_line += QString(width, QLatin1Char('-'));
            m_line += m_delimiter;
        }
        m_out.Line(m_line);
    }

private:
    void Aligned(const QString& text, int width, TColumnAlign align)
    {
        const qsizetype pad = std::max<qsizetype>(width - text.size(), 0);
        qsizetype left = 0;
        if (align == TColumnAlign::Right) left = pad;
        if (align == TColumnAlign::Center) left = pad / 2;
        m_line += QString(left, QLatin1Char(' '));
        m_line += text;
        m_line += QString(pad - left + 1, QLatin1Char(' '));
    }

    void Delimited(const QString& text)
    {
        if (m_options.ReplaceDelimiter && text.contains(m_delimiter)) {
            QString replaced = text;
            replaced.replace(m_delimiter, m_options.Replacement);
            m_line += replaced;
        } else {
            m_line += text;
        }
    }

    const TTextExportOptions& m_options;
    TLineWriter& m_out;
    QChar m_delimiter = QLatin1Char(' ');
    std::vector<int> m_widths;
    std::vector<TColumnAlign> m_aligns;
    QString m_line;
    std::vector<QStringList> m_lines;
};

QString WriteError(const QString& fileName, const QString& reason)
{
    return QStringLiteral("The report could not be written to ") + fileName +
           QStringLiteral(".\r\n") + reason;
}

} // namespace

TTextExportOptions TextExportOptionsFrom(const TReportGenSettings& gen)
{
    TTextExportOptions options;
    options.Layout = gen.TextLayout();
    options.ReplaceDelimiter = gen.ReplaceDelimiterChecked();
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

    lines.Repeat('=', PageWidth);
    lines.Line(ProgramLine(options));
    lines.Line(empty);
    lines.Line(Centred(ro.ShownTitle()));
    lines.Line(empty);
    lines.Repeat('=', PageWidth);
    lines.Line(empty);

    std::vector<TColumnAlign> aligns;
    for (int c = 0; c < report.ColumnCount(); ++c)
        aligns.push_back(report.Column(c).Align);
    const size_t total = report.Items().size();
    size_t done = 0;
    bool canceled = false;
    const TMeasureText measure = [](const QString& text, bool) { return LongestLineLength(text); };

    for (int s = 0; s < report.SectionCount() && !canceled && !lines.Failed(); ++s) {
        const TReportSectionInfo& section = report.Section(s);
        rows.SetColumns(report.ColumnWidths(s, measure), aligns);
        const size_t firstData = report.FirstDataRow(s);
        const size_t count = report.RowCount(s);
        for (size_t r = 0; r < count; ++r) {
            if (r >= firstData && r < firstData + section.ItemCount) {
                const TReportItem& item = report.Items()[section.FirstItem + (r - firstData)];
                rows.Row(report.Cells(item), false);
                ++done;
                if (progress && done % ProgressEveryRows == 0) {
                    progress->SetWaitText(QStringLiteral("Exporting report (") +
                                          QString::number(done * 100 / total) +
                                          QStringLiteral("%)"));
                    progress->ProcessEvents();
                }
                if (progress && progress->Canceled()) {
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
                lines.Line(QString(line.size(), QLatin1Char('-')));
                break;
            }
            case rkTitle:
                if (!ro.TitleIncluded) break;
                lines.Line(Centred(row.Texts.value(0)));
                lines.Line(empty);
                break;
            case rkColumnHeadings:
                if (!ro.ColumnHeadersIncluded) break;
                rows.Row(row.Texts, true);
                rows.Dashes();
                break;
            case rkSummary:
                if (ro.SummaryIncluded) {
                    lines.Line(QStringLiteral("---"));
                    lines.Line(row.Texts.value(0));
                }
                lines.Line(empty);
                break;
            case rkData:
                break;
            }
        }
    }

    lines.Repeat('=', PageWidth);
    lines.Line(Centred(canceled ? QStringLiteral("R E P O R T   C A N C E L E D !")
                                : QStringLiteral("E N D   O F   R E P O R T")));
    lines.Repeat('=', PageWidth);
    if (!lines.Flush()) return {TExportStatus::Failed, out.errorString()};
    return {canceled ? TExportStatus::Canceled : TExportStatus::Done, QString()};
}

TExportResult SaveReportFile(const QString& fileName,
                             const std::function<TExportResult(QIODevice&)>& write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return {TExportStatus::Failed, WriteError(fileName, file.errorString())};
    const TExportResult result = write(file);
    if (result.Status == TExportStatus::Failed) {
        file.cancelWriting();
        return {TExportStatus::Failed, WriteError(fileName, result.Error)};
    }
    if (!file.commit()) return {TExportStatus::Failed, WriteError(fileName, file.errorString())};
    return result;
}

TExportResult ExportReportText(const TReport& report, const TTextExportOptions& options,
                               const QString& fileName, IProgress* progress)
{
    return SaveReportFile(
        fileName, [&](QIODevice& out) { return WriteReportText(report, options, out, progress); });
}

} // namespace quorvex
