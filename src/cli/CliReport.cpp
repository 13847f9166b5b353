/*
 * Turns command-line report options into a TReportRequest, and the request into a built report
 * written as text, HTML or PDF. ReadReportOptions and ReadReportFormat fill the request from the
 * parsed arguments, each printing a usage error and returning false on the first bad value.
 * BuildReport maps the requested column order onto the generator's column slots and builds the
 * rows. WriteReport picks the exporter, sends PDF to WriteReportPdfFile, and turns the outcome
 * into an exit status.
 */
#include "CliReport.h"
#include "CliReportPdf.h"

#include "reports/ReportHtml.h"
#include "reports/ReportText.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace quorvex::cli
{

namespace
{

// Comma-separated decimal numbers within 1..ReportColumnSlotCount, in the order given: "1,3,2"
// gives {1,3,2}. Duplicates pass, a trailing comma is accepted ("1," gives {1}), and "1,,2",
// letters or an empty text fail.
bool ReadColumns(const char* text, std::vector<int>& columns)
{
    columns.clear();
    const char* p = text;
    while (*p) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        // end == p means no digits were found at p.
        if (end == p || n < 1 || n > ReportColumnSlotCount) return false;
        columns.push_back(int(n));
        p = end;
        if (*p == ',')
            ++p;
        else if (*p)
            return false;
    }
    return !columns.empty();
}

} // namespace

std::vector<TCliOption> ReportOptions()
{
    return {
        {"--columns", "N,N,...", "the columns by number (1 the first), in this order"},
        {"--delimiter", "space|tab|comma", "text reports: align with blanks, or delimit"},
        {"--replace", "TEXT",
         "text reports: put TEXT (5 characters at most) for the delimiter "
         "inside cells"},
        {"--by-source", nullptr, "sort by catalog, disk and folder, with headings and totals"},
        {"--title", "TEXT", "the report's title instead of the one proposed"},
    };
}

std::vector<TCliOption> ReportFormatOptions()
{
    return {
        {"--text", "OUT", "write a text report to OUT", 1, true},
        {"--html", "OUT", "write an HTML page to OUT", 1, true},
        {"--pdf", "OUT", "write the printed pages as PDF to OUT", 1, true},
    };
}

bool ReadReportOptions(const TArgs& args, TReportRequest& request)
{
    // Option names not handled here are passed over; the first bad value stops the loop.
    for (const auto& [name, value] : args.Given) {
        const char* wrong = nullptr;
        if (name == "--columns") {
            std::vector<int> columns;
            if (ReadColumns(value.c_str(), columns))
                request.Columns = columns;
            else
                wrong = "--columns is a list of column numbers 1..15, such as 1,3,2";
        } else if (name == "--delimiter") {
            if (value == "space")
                request.Layout = tlSpaceAligned;
            else if (value == "tab")
                request.Layout = tlTab;
            else if (value == "comma")
                request.Layout = tlComma;
            else
                wrong = "--delimiter is space, tab or comma";
        } else if (name == "--replace") {
            const QString text = QString::fromUtf8(value);
            // size() counts UTF-16 code units, not bytes of the UTF-8 argument.
            if (text.size() > MaxReplaceDelimiterLength)
                wrong = "--replace takes at most 5 characters";
            else
                request.Replacement = text;
        } else if (name == "--title") {
            request.Title = QString::fromUtf8(value);
        } else if (name == "--by-source") {
            request.BySource = true;
        }
        if (wrong) {
            UsageError(args.Verb(), wrong);
            return false;
        }
    }
    return true;
}

bool ReadReportFormat(const TArgs& args, TReportRequest& request)
{
    int given = 0;
    // Each format option given overwrites Format and Out, but more than one is refused below
    // anyway.
    for (const auto& [name, value] : args.Given) {
        if (name != "--text" && name != "--html" && name != "--pdf") continue;
        ++given;
        request.Format = name == "--text"   ? TReportFormat::Text
                         : name == "--html" ? TReportFormat::Html
                                            : TReportFormat::Pdf;
        request.Out = value;
    }
    if (given == 1) return true;
    // With no format given, the usage error carries an empty message.
    UsageError(args.Verb(), given ? "give one of --text, --html and --pdf" : "");
    return false;
}

std::unique_ptr<TReport> BuildReport(const TReportSourceInfo& source,
                                     std::vector<TReportItem> items, const QString& defaultTitle,
                                     const TReportRequest& request, IProgress* progress)
{
    TReportGenSettings gen;
    if (request.Columns) {
        // Only the slots for this source's kind are rewritten; other kinds keep their defaults.
        TReportColumnSlots& columnSlots = gen.Columns[size_t(source.Source())];
        // The columns asked for first, in their order, then the others left out.
        std::vector<int> order = *request.Columns;
        // With 15 slots and --columns 3,1 the order becomes 3, 1, -2, -4, …, -15: each column left
        // out follows, negated.
        for (int c = 1; c <= ReportColumnSlotCount; ++c)
            if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(-c);
        for (size_t k = 0; k < columnSlots.size() && k < order.size(); ++k)
            columnSlots[k] = int8_t(order[k]);
    }
    // --by-source reaches the options twice: as this bit in MainSettings and as the last argument
    // below.
    if (request.BySource) gen.MainSettings |= 0x20u;
    TReportOptions options =
        ReportOptionsFrom(gen, source.Source(), source.ColumnCount(),
                          request.Title.value_or(defaultTitle), nullptr, request.BySource);
    auto report = std::make_unique<TReport>(source, std::move(options));
    // A cancelled build gives null, which the caller has to check before writing.
    if (report->Build(std::move(items), progress) == TBuildResult::Canceled) return nullptr;
    return report;
}

int WriteReport(const TReport& report, const TReportRequest& request, IProgress* progress)
{
    // The generator refuses to export without a column; so does the command.
    if (report.ColumnCount() == 0) {
        std::fprintf(stderr, "quorvex-cli: no column to report: this list has columns 1 to %d\n",
                     report.Source().ColumnCount());
        // Status 2 sets a missing column apart from a failed write, which gives 1.
        return 2;
    }
    const QString out = QString::fromStdString(request.Out);
    TExportResult result;
    switch (request.Format) {
    case TReportFormat::Text: {
        TTextExportOptions options;
        options.Layout = request.Layout;
        // Replacement is switched on whenever --replace was given, even with an empty text.
        options.ReplaceDelimiter = request.Replacement.has_value();
        options.Replacement = request.Replacement.value_or(QString());
        result = ExportReportText(report, options, out, progress);
        break;
    }
    case TReportFormat::Html:
        result = ExportReportHtml(report, out, progress);
        break;
    case TReportFormat::Pdf:
        // PDF returns at once: WriteReportPdfFile prints its own failures and gives its own
        // status.
        return WriteReportPdfFile(report, out);
    }
    if (result.Status == TExportStatus::Failed) {
        // Line breaks in the error are turned into blanks so it prints as a single line.
        std::fprintf(stderr, "%s\n",
                     QString(result.Error)
                         .replace(QLatin1String("\r\n"), QLatin1String(" "))
                         .toUtf8()
                         .constData());
        return 1;
    }
    return 0;
}

} // namespace quorvex::cli
