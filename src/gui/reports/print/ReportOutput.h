#pragma once
// A laid-out report sent to a PDF file or a printer, page by page, with a word after each page
// that can stop the output.

#include <QString>

#include <functional>

class QPrinter;

namespace quorvex
{

class TReportPages;

// Called after each page with its number; false stops the output.
using TPageDone = std::function<bool(int page)>;

enum class TOutputResult { Done, Cancelled, Failed };

// Writes the whole report to path through a temporary file, so that a failed or cancelled run
// leaves any earlier file as it was.
TOutputResult WriteReportPdf(TReportPages& pages, const QString& path, QString& error,
                             const TPageDone& pageDone = {});

// Prints on printer: collated copies are produced one after the other, otherwise the printer
// is handed the number of copies. A cancel aborts the job.
TOutputResult PrintReport(TReportPages& pages, QPrinter& printer, int copies, bool collate,
                          const TPageDone& pageDone = {},
                          const std::function<void(int copy)>& copyStarts = {});

} // namespace quorvex
