/*
 * Runs one disk scan for the add/update flow and reports what it left behind. RunDiskScan resets
 * the job's flags, using a local set when the job has none. It then calls the workspace's
 * DiskScanFunction, or the scanner when that is empty, and reads the end from the Finished and
 * Abort flags. ScanWithDiskScanner builds the scan options and request from the job and copies the
 * scan result into the flags. The Report functions show warnings listing at most fifteen lines
 * each.
 */
#include "adddisk/DiskScanJob.h"

#include "base/ArchiveErrors.h"
#include "base/Errors.h"
#include "platform/Prompt.h"
#include "scan/DiskScanner.h"
#include "workspace/Workspace.h"

namespace quorvex
{

namespace
{

// The dialog's switches over the settings the scanner reads itself.
void ScanWithDiskScanner(TWorkspace& workspace, const TDiskScanJob& job)
{
    const TAddDiskSwitches& s = job.Switches;
    // A non-null OldDisk means an update, which is the flag the settings function takes.
    TScanOptions options = ScanOptionsFromSettings(workspace.Options(), job.OldDisk != nullptr);
    options.DiskName = job.DiskName;
    options.BrowseArchiveCheck = s.BrowseArchive.Checked;
    // Disabled switches count as off, as in ScanOptionsOf.
    options.ArchiveDescOnly = s.ArchiveDescOnly.Checked && s.ArchiveDescOnly.Enabled;
    options.ArchiveQuickScan = s.ArchiveQuickScan.Checked && s.ArchiveQuickScan.Enabled;
    options.EjectMediaCheck = s.EjectMedia.Checked;
    options.ImportDizCheck = s.ImportDiz.Checked;
    options.ImportBBSCheck = s.ImportBBS.Checked;
    options.Import4DOSCheck = s.Import4DOS.Checked;
    options.ImportCommentCheck = s.ImportComment.Checked;
    options.KeepCurrentCheck = s.KeepCurrent.Checked;
    options.ImportDescCombo = s.ImportDescRow;
    TScanRequest request;
    request.Catalog = job.CatalogNode;
    request.Drive = job.Drive;
    request.VirtualRoot = job.VirtualRoot;
    request.OldDisk = job.OldDisk;
    request.ChangeSerial = job.ChangeSerial;
    const TScanResult result = Scan(workspace, request, options);
    // Results are copied for every outcome, so a failed scan still carries its Error text.
    job.Flags->UnreadableFolders = result.UnreadableFolders;
    job.Flags->GoneFolders = result.GoneFolders;
    job.Flags->DamagedArchives = result.DamagedArchives;
    job.Flags->NewDisk = result.NewDisk;
    job.Flags->Error = result.Error;
    switch (result.Outcome) {
    case TScanOutcome::Finished:
        job.Flags->Finished = true;
        break;
    // Giving up at "Drive Not Ready" is the user's choice, not a failure.
    case TScanOutcome::NotReady:
        job.Flags->NotReady = job.Flags->Abort = true;
        break;
    case TScanOutcome::Aborted:
        job.Flags->Abort = true;
        break;
    // Failed sets neither Finished nor Abort, and RunDiskScan reads that as failure.
    case TScanOutcome::Failed:
        break;
    }
}

// The first lines of a long list, and how many more there are.
QString ListedLines(const QStringList& lines)
{
    // Example: 20 lines show the first 15, then "... and 5 more". Each line starts with \r\n, so
    // the list begins on a new line after the lead text.
    constexpr qsizetype listed = 15;
    QString text;
    for (qsizetype i = 0; i < lines.size() && i < listed; ++i)
        text += QStringLiteral("\r\n") + lines[i];
    if (lines.size() > listed)
        text += QStringLiteral("\r\n... and %1 more").arg(lines.size() - listed);
    return text;
}

} // namespace

void ReportScanFailure(IPrompt& prompt)
{
    prompt.Inform(QStringLiteral("Error"), ScanFailedMessage(), TPromptIcon::Error);
}

void ReportUnreadableFolders(IPrompt& prompt, const std::vector<std::string>& folders)
{
    // An empty list shows no message at all.
    if (folders.empty()) return;
    QStringList lines;
    for (const std::string& folder : folders)
        lines << QString::fromStdString(folder);
    prompt.Inform(QStringLiteral("Unreadable Folders"),
                  QStringLiteral("The disk was catalogued, but these folders could not be read "
                                 "(no permission) and are recorded as empty:\r\n") +
                      ListedLines(lines),
                  TPromptIcon::Warning);
}

void ReportGoneFolders(IPrompt& prompt, const std::vector<std::string>& folders)
{
    if (folders.empty()) return;
    QStringList lines;
    for (const std::string& folder : folders)
        lines << QString::fromStdString(folder);
    prompt.Inform(QStringLiteral("Folders Gone"),
                  QStringLiteral("The disk was catalogued, but these folders were deleted while "
                                 "the scan read them and are not in the catalog:\r\n") +
                      ListedLines(lines),
                  TPromptIcon::Warning);
}

QString DamagedArchiveLine(const TDamagedArchive& archive)
{
    QString line = QString::fromStdString(archive.Path) + QStringLiteral(": ") +
                   QString::fromLatin1(ArchiveErrorText(archive.Error));
    // Examples: 0 members kept gives "recorded as a plain file", 1 gives "1 member kept", and 3
    // gives "3 members kept".
    if (archive.MembersKept == 0) return line + QStringLiteral(", recorded as a plain file");
    return line + QStringLiteral(", %1 member%2 kept")
                      .arg(archive.MembersKept)
                      .arg(archive.MembersKept == 1 ? "" : "s");
}

void ReportDamagedArchives(IPrompt& prompt, const std::vector<TDamagedArchive>& archives)
{
    if (archives.empty()) return;
    QStringList lines;
    for (const TDamagedArchive& archive : archives)
        lines << DamagedArchiveLine(archive);
    prompt.Inform(QStringLiteral("Damaged Archives"),
                  QStringLiteral("The disk was catalogued, but these archive files are damaged or "
                                 "could not be read to their end. The members found before the "
                                 "error are in the catalog:\r\n") +
                      ListedLines(lines),
                  TPromptIcon::Warning);
}

TDiskScanEnd RunDiskScan(TWorkspace& workspace, const TDiskScanJob& job)
{
    // The local flags let callers pass no Flags pointer; run.Flags then points to them only during
    // this call.
    TScanFlags own;
    TDiskScanJob run = job;
    if (!run.Flags) run.Flags = &own;
    // Abort is not reset here; it keeps whatever the caller set before the scan.
    run.Flags->Finished = run.Flags->NotReady = false;
    run.Flags->UnreadableFolders.clear();
    run.Flags->GoneFolders.clear();
    run.Flags->DamagedArchives.clear();
    run.Flags->NewDisk = nullptr;
    run.Flags->Error.clear();
    bool escaped = false;
    try {
        if (workspace.DiskScanFunction)
            workspace.DiskScanFunction(run);
        else
            ScanWithDiskScanner(workspace, run);
    } catch (const EAbort&) {
        // EAbort is a silent abort: Abort is set and no message follows.
        run.Flags->Abort = true; // a silent abort: no message
    } catch (...) {
        // Any other exception makes the scan count as failed, whatever the flags say.
        escaped = true;
    }
    // Finished wins when both flags are set. NotReady also sets Abort, so it ends as Canceled.
    if (escaped || (!run.Flags->Finished && !run.Flags->Abort)) return TDiskScanEnd::Failed;
    return run.Flags->Finished ? TDiskScanEnd::Finished : TDiskScanEnd::Canceled;
}

} // namespace quorvex
