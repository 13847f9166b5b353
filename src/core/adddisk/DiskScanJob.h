#pragma once
// What the add/update flow hands to the disk scanner, and the one place the flow calls it
// (tests may put another scanner in the workspace's DiskScanFunction).

#include "adddisk/AddDiskSwitches.h"
#include "scan/DiskScanner.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace quorvex
{

class IPrompt;
class TTreeNode;
class TWorkspace;

struct TScanFlags {
    bool Abort = false;    // set by the scan window's Cancel (after its question)
    bool Finished = false; // set by the scanner when the new Disk is in place
    bool NotReady = false; // the drive did not answer and the user gave up (Abort is set too)
    // Folders the scan was not allowed to read, recorded as empty.
    std::vector<std::string> UnreadableFolders;
    std::vector<std::string> GoneFolders;         // deleted while the scan read them, not recorded
    std::vector<TDamagedArchive> DamagedArchives; // listings that ended with an error
    TTreeNode* NewDisk = nullptr;                 // set when finished
    std::string Error;                            // what went wrong, when failed
};

struct TDiskScanJob {
    TTreeNode* CatalogNode = nullptr;
    QString Drive;
    QString VirtualRoot;          // "\dir\sub\" inside the drive; empty: the whole drive
    TTreeNode* OldDisk = nullptr; // the Disk to replace, or none
    std::string DiskName;         // empty: the scanner names it after the drive
    bool ChangeSerial = false;
    TAddDiskSwitches Switches;
    TScanFlags* Flags = nullptr;
};

enum class TDiskScanEnd { Finished, Canceled, Failed };

// Runs the scan. Failed: neither flag set afterwards, or an error escaped the scanner; a silent
// abort counts as cancelled.
TDiskScanEnd RunDiskScan(TWorkspace& workspace, const TDiskScanJob& job);
// The "Error" message after a failed scan.
void ReportScanFailure(IPrompt& prompt);
// After a finished scan: the folders recorded empty because they could not be read.
void ReportUnreadableFolders(IPrompt& prompt, const std::vector<std::string>& folders);
// After a finished scan: the folders left out because they were deleted while it ran.
void ReportGoneFolders(IPrompt& prompt, const std::vector<std::string>& folders);
// After a finished scan: the archives that could not be read to their end.
void ReportDamagedArchives(IPrompt& prompt, const std::vector<TDamagedArchive>& archives);
// One line of that message: the file, what went wrong, what the catalog holds of it.
QString DamagedArchiveLine(const TDamagedArchive& archive);

} // namespace quorvex
