#pragma once
// What the add/update flow tells the user after a scan: that it failed, or what a finished
// scan could not catalogue.

#include "scan/DiskScanner.h"

#include <string>
#include <vector>

namespace quorvex
{

class IPrompt;

// The "Error" message after a failed scan.
void ReportScanFailure(IPrompt& prompt);
// After a finished scan: the folders recorded empty because they could not be read.
void ReportUnreadableFolders(IPrompt& prompt, const std::vector<std::string>& folders);
// After a finished scan: the folders left out because they were deleted while it ran.
void ReportGoneFolders(IPrompt& prompt, const std::vector<std::string>& folders);
// After a finished scan: the archives that could not be read to their end.
void ReportDamagedArchives(IPrompt& prompt, const std::vector<TDamagedArchive>& archives);

} // namespace quorvex
