#pragma once
// The report as one self-contained UTF-8 HTML page: title, headings, column headings, rows
// and totals of every section, with the columns' alignment.

#include "reports/ReportText.h"

#include <QString>

class QIODevice;

namespace quorvex
{

class IProgress;
class TReport;

TExportResult WriteReportHtml(const TReport& report, QIODevice& out, IProgress* progress = nullptr);
TExportResult ExportReportHtml(const TReport& report, const QString& fileName,
                               IProgress* progress = nullptr);

} // namespace quorvex
