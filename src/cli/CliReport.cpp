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

int Complain(const char* what)
{
    std::fprintf(stderr, "quorvex-cli: %s\n", what);
    return -1;
}

bool ReadColumns(const char* text, std::vector<int>& columns)
{
    columns.clear();
    const char* p = text;
    while (*p) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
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

int ParseReportOption(int argc, char** argv, int& i, TReportRequest& request)
{
    const std::string a = argv[i];
    const char* value = nullptr;
    const bool takesValue =
        a == "--columns" || a == "--delimiter" || a == "--replace" || a == "--title";
    if (takesValue) {
        if (i + 1 >= argc) return Complain((a + " needs a value").c_str());
        value = argv[++i];
    }
    if (a == "--columns") {
        std::vector<int> columns;
        if (!ReadColumns(value, columns))
            return Complain("--columns is a list of column numbers 1..15, such as 1,3,2");
        request.Columns = columns;
    } else if (a == "--delimiter") {
        const std::string d = value;
        if (d == "space")
            request.Layout = tlSpaceAligned;
        else if (d == "tab")
            request.Layout = tlTab;
        else if (d == "comma")
            request.Layout = tlComma;
        else
            return Complain("--delimiter is space, tab or comma");
    } else if (a == "--replace") {
        const QString text = QString::fromUtf8(value);
        if (text.size() > MaxReplaceDelimiterLength)
            return Complain("--replace takes at most 5 characters");
        request.Replacement = text;
    } else if (a == "--title") {
        request.Title = QString::fromUtf8(value);
    } else if (a == "--by-source") {
        request.BySource = true;
    } else {
        return 0;
    }
    return 1;
}

int ParseReportFormat(int argc, char** argv, int& i, TReportRequest& request, bool& given)
{
    const std::string a = argv[i];
    if (a != "--text" && a != "--html" && a != "--pdf") return 0;
    const char* wrong = nullptr;
    const std::string noFile = a + " needs a file name";
    if (given)
        wrong = "give one of --text, --html and --pdf";
    else if (i + 1 >= argc)
        wrong = noFile.c_str();
    if (wrong) {
        std::fprintf(stderr, "quorvex-cli report: %s\n", wrong);
        return -1;
    }
    request.Format = a == "--text"   ? TReportFormat::Text
                     : a == "--html" ? TReportFormat::Html
                                     : TReportFormat::Pdf;
    request.Out = argv[++i];
    given = true;
    return 1;
}

std::unique_ptr<TReport> BuildReport(const TReportSourceInfo& source,
                                     std::vector<TReportItem> items, const QString& defaultTitle,
                                     const TReportRequest& request, IProgress* progress)
{
    TReportGenSettings gen;
    if (request.Columns) {
        TReportColumnSlots& columnSlots = gen.Columns[size_t(source.Source())];
        // The columns asked for first, in their order, then the others left out.
        std::vector<int> order = *request.Columns;
        for (int c = 1; c <= ReportColumnSlotCount; ++c)
            if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(-c);
        for (size_t k = 0; k < columnSlots.size() && k < order.size(); ++k)
            columnSlots[k] = int8_t(order[k]);
    }
    if (request.BySource) gen.MainSettings |= 0x20u;
    TReportOptions options =
        ReportOptionsFrom(gen, source.Source(), source.ColumnCount(),
                          request.Title.value_or(defaultTitle), nullptr, request.BySource);
    auto report = std::make_unique<TReport>(source, std::move(options));
    if (report->Build(std::move(items), progress) == TBuildResult::Canceled) return nullptr;
    return report;
}

int WriteReport(const TReport& report, const TReportRequest& request, IProgress* progress)
{
    // The generator refuses to export without a column; so does the command.
    if (report.ColumnCount() == 0) {
        std::fprintf(stderr, "quorvex-cli: no column to report: this list has columns 1 to %d\n",
                     report.Source().ColumnCount());
        return 2;
    }
    const QString out = QString::fromStdString(request.Out);
    TExportResult result;
    switch (request.Format) {
    case TReportFormat::Text: {
        TTextExportOptions options;
        options.Layout = request.Layout;
        options.ReplaceDelimiter = request.Replacement.has_value();
        options.Replacement = request.Replacement.value_or(QString());
        result = ExportReportText(report, options, out, progress);
        break;
    }
    case TReportFormat::Html:
        result = ExportReportHtml(report, out, progress);
        break;
    case TReportFormat::Pdf:
        return WriteReportPdfFile(report, out);
    }
    if (result.Status == TExportStatus::Failed) {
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
