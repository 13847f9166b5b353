#pragma once
// The report options the report and search commands share, and the one place that turns them
// into a built report and writes it in the chosen format.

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

inline constexpr char ReportOptionsUsage[] =
    "[--columns N,N,...] [--delimiter space|tab|comma] [--replace TEXT] [--by-source] "
    "[--title TEXT]";

// Takes the report option at argv[i] (and its value, moving i on). Returns 1 when taken, 0
// when argv[i] is none of them, -1 after printing what is wrong with it.
int ParseReportOption(int argc, char** argv, int& i, TReportRequest& request);
// Takes --text, --html or --pdf OUT at argv[i] for the report command: 1 when taken, 0 when
// argv[i] is none of them, -1 after printing what is wrong (a second format, no file name).
int ParseReportFormat(int argc, char** argv, int& i, TReportRequest& request, bool& given);

// The report of items from source as the request asks for it; null when cancelled.
std::unique_ptr<TReport> BuildReport(const TReportSourceInfo& source,
                                     std::vector<TReportItem> items, const QString& defaultTitle,
                                     const TReportRequest& request, IProgress* progress);

// Writes the report to request.Out; prints any failure. Returns the exit status (2 when the
// report has no column).
int WriteReport(const TReport& report, const TReportRequest& request, IProgress* progress);

} // namespace quorvex::cli
