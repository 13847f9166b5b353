/*
 * Runs one scan job through the workspace's DiskScanFunction when one is set, else through Scan,
 * and turns any exception that escapes into an outcome. It also words the report line for a
 * damaged archive.
 */
#include "scan/DiskScanJob.h"

#include "base/ArchiveErrors.h"
#include "base/Errors.h"
#include "workspace/Workspace.h"

namespace quorvex
{

TScanResult RunDiskScan(TWorkspace& workspace, const TDiskScanJob& job)
{
    TScanResult result;
    try {
        result = workspace.DiskScanFunction ? workspace.DiskScanFunction(job)
                                            : Scan(workspace, job.Request, job.Options);
    } catch (const EAbort&) {
        // The result is reset, so partial findings are dropped; neither catch sets Error.
        result = {};
        result.Outcome = TScanOutcome::Aborted; // a silent abort: no message
    } catch (...) {
        result = {};
        result.Outcome = TScanOutcome::Failed;
    }
    return result;
}

QString DamagedArchiveLine(const TDamagedArchive& archive)
{
    QString line = QString::fromStdString(archive.Path) + QStringLiteral(": ") +
                   QString::fromLatin1(ArchiveErrorText(archive.Error));
    // Other counts read e.g. ", 1 member kept" or ", 3 members kept".
    if (archive.MembersKept == 0) return line + QStringLiteral(", recorded as a plain file");
    return line + QStringLiteral(", %1 member%2 kept")
                      .arg(archive.MembersKept)
                      .arg(archive.MembersKept == 1 ? "" : "s");
}

} // namespace quorvex
