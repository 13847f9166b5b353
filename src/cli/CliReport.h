#pragma once
// The report options the report and search commands share, and the one place that turns them
// into a built report and writes it in the chosen format.

#include "CliVerb.h"

#include "config/ReportStore.h"
#include "reports/ReportRows.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvex
{
class IProgress;
}

namespace quorvex::cli
{

enum class TReportFormat { Text, Html, Pdf };

struct TReportRequest {
    TReportFormat Format = TReportFormat::Text;
    std::string Out;
    std::optional<std::vector<int>> Columns; // 1-based column numbers of the source, in order
    TReportTextLayout Layout = tlSpaceAligned;
    std::optional<QString> Replacement; // given: replace the delimiter in cells with it
    bool BySource = false;
    std::optional<QString> Title;
};

// The options that shape a report: --columns, --delimiter, --replace, --by-source, --title.
std::vector<TCliOption> ReportOptions();
// The options of report naming its format and file: --text, --html and --pdf OUT.
std::vector<TCliOption> ReportFormatOptions();

// Takes the report options given into request; false after printing what is wrong with one.
bool ReadReportOptions(const TArgs& args, TReportRequest& request);
// Takes the one format the report command was given; false after printing the usage when
// there is none or more than one.
bool ReadReportFormat(const TArgs& args, TReportRequest& request);

// The report of items from source as the request asks for it; null when cancelled.
std::unique_ptr<TReport> BuildReport(const TReportSourceInfo& source,
                                     std::vector<TReportItem> items, const QString& defaultTitle,
                                     const TReportRequest& request, IProgress* progress);

// Writes the report to request.Out; prints any failure. Returns the exit status (2 when the
// report has no column).
int WriteReport(const TReport& report, const TReportRequest& request, IProgress* progress);

} // namespace quorvex::cli
