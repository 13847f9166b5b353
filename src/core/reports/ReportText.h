#pragma once
// The report as a text file: CR LF lines, 80-column frames, centred titles and headings,
// columns aligned with blanks or delimited by TAB or comma, and the end or cancel line.

#include "config/ReportStore.h"

#include <QString>

#include <cstddef>
#include <functional>

class QIODevice;
class QSaveFile;

namespace quorvex
{

class IProgress;
class TReport;

struct TTextExportOptions {
    TReportTextLayout Layout = tlSpaceAligned;
    bool ReplaceDelimiter = false;
    QString Replacement = QStringLiteral("_");
    // The date and time of line 2; empty: now, in the system's short formats.
    QString DateText;
    QString TimeText;
};

TTextExportOptions TextExportOptionsFrom(const TReportGenSettings& gen);

enum class TExportStatus { Done, Canceled, Failed };

struct TExportResult {
    TExportStatus Status = TExportStatus::Done;
    QString Error; // Failed: what went wrong, for a message box
};

// Why a write to out just failed: the system's reason when it gave one (errno cleared before
// the write), otherwise the device's.
QString WriteFailureReason(const QIODevice& out);

// After each data row: every 20 rows the wait text "Exporting report (n%)" and a chance for
// pending work to run. True when the user cancelled.
bool ExportRowDone(IProgress* progress, size_t done, size_t total);

// Writes the report; progress gets "Exporting report (n%)" every 20 data rows and its
// Cancel ends the report with the cancel line.
TExportResult WriteReportText(const TReport& report, const TTextExportOptions& options,
                              QIODevice& out, IProgress* progress = nullptr);
// Writes through a temporary file that replaces fileName only when everything was written
// (a cancelled report too, ending with its cancel line).
TExportResult ExportReportText(const TReport& report, const TTextExportOptions& options,
                               const QString& fileName, IProgress* progress = nullptr);

// Runs write on a temporary file that takes fileName's place only when write succeeded; a
// failure leaves whatever had the name untouched and says why, naming the file.
TExportResult SaveReportFile(const QString& fileName,
                             const std::function<TExportResult(QIODevice&)>& write);

// Puts a completely written save file in its name's place, its last buffered bytes written and
// everything on the disk first: QSaveFile's own commit ignores a failure of either, and would
// put a cut-off file over a good one. False (the file discarded, error saying why) on failure.
bool CommitSaveFile(QSaveFile& file, QString& error);

} // namespace quorvex
