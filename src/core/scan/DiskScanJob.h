#pragma once
// One disk scan as a caller asks for it, and the one place it runs (tests may put another
// scanner in the workspace's DiskScanFunction). The options come from the settings
// (ScanOptionsFromSettings) with the caller's own choices over them: the add/update dialog's
// switches, or the command line's arguments.

#include "scan/DiskScanner.h"

#include <QString>

namespace quorvex
{

class TWorkspace;

struct TDiskScanJob {
    TScanRequest Request;
    TScanOptions Options;
};

// Runs the scan. An error escaping the scanner ends it as Failed, a silent abort as Aborted.
TScanResult RunDiskScan(TWorkspace& workspace, const TDiskScanJob& job);
// One line about an archive the scan could not read to its end: the file, what went wrong,
// what the catalog holds of it.
QString DamagedArchiveLine(const TDamagedArchive& archive);

} // namespace quorvex
