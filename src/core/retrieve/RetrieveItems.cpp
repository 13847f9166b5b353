/*
 * Retrieves a list of catalog items into one folder without asking the user anything.
 * RetrieveItems first checks the medium of every owning disk through the medium source. It then
 * copies plain items with a TCopyJob whose window is TUnattendedCopyView, and unpacks archive
 * members with ExtractItems. Both paths report each file's outcome as a TRetrieveEvent through
 * Tell. AllRetrieved is false when either path had any failure.
 */
#include "retrieve/RetrieveItems.h"

#include "browser/CommandStates.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "medium/MediumSource.h"
#include "platform/NativeNames.h"
#include "platform/Progress.h"
#include "retrieve/CopyJob.h"
#include "retrieve/ExtractTo.h"
#include "workspace/Workspace.h"

#include <algorithm>

namespace quorvex
{

namespace
{

void Tell(const TRetrieveRequest& request, TRetrieveEvent event, const QString& path)
{
    // The path is converted to its native form before it is reported; when no Report is set,
    // nothing happens.
    if (request.Report) request.Report(event, NativeFromName(path).toStdString());
}

// The copy job's window when nobody watches: the questions are decided by the request, the
// files told through its report.
class TUnattendedCopyView : public ICopyView
{
public:
    TUnattendedCopyView(TWorkspace& workspace, const TRetrieveRequest& request)
        : m_workspace(workspace), m_request(request)
    {
    }
    void ShowMedium(const QString&) override {}
    void ShowStatus(const QString&) override {}
    void ShowCopied(int64_t, int64_t) override {}
    void ShowProgress(int64_t, int64_t) override {}
    void SetAnimation(bool) override {}
    // Each missing item has been told already; the others are still copied.
    bool ContinueWithoutMissing(const QStringList&) override { return true; }
    // Asked only when the request keeps what exists.
    TOverwriteReply AskOverwrite(const TOverwriteItem&, bool, const TOverwriteItem&) override
    {
        // The answer is always No, so each existing target is kept.
        return {TOverwriteReply::No, false};
    }
    bool ReportsFiles() const override { return true; }
    void FileCopied(const QString&, const QString& target) override
    {
        Tell(TRetrieveEvent::Copied, target);
    }
    void ItemSkipped(const QString& path, TSkipReason reason) override
    {
        // An existing target is told but does not count as a failure; missing, failed and
        // ambiguous items do count.
        switch (reason) {
        case TSkipReason::Missing:
            Failed = true;
            Tell(TRetrieveEvent::Missing, path);
            break;
        case TSkipReason::Existing:
            Tell(TRetrieveEvent::Exists, path);
            break;
        case TSkipReason::Failed:
            Failed = true;
            Tell(TRetrieveEvent::Failed, path);
            break;
        case TSkipReason::Ambiguous:
            Failed = true;
            Tell(TRetrieveEvent::Ambiguous, path);
            break;
        }
    }
    void ProcessEvents() override { m_workspace.Progress().ProcessEvents(); }
    // RetrieveItems reads Aborted as the request having been cancelled.
    void Finished(const QString&, bool aborted) override { Aborted = aborted; }

    bool Failed = false;
    bool Aborted = false;

private:
    void Tell(TRetrieveEvent event, const QString& path) { quorvex::Tell(m_request, event, path); }

    TWorkspace& m_workspace;
    const TRetrieveRequest& m_request;
};

std::vector<TTreeNode*> DisksOf(const std::vector<TItemRec*>& items)
{
    std::vector<TTreeNode*> disks;
    for (TItemRec* rec : items) {
        // Items on the same disk share one entry, so each medium is looked up once, in order of
        // first appearance.
        TTreeNode* disk = OwningDisk(rec->Node);
        if (std::find(disks.begin(), disks.end(), disk) == disks.end()) disks.push_back(disk);
    }
    return disks;
}

} // namespace

bool CanRetrieve(const TItemRec* item)
{
    return !IsArchiveMember(item) || ExtractableArchive(item->Node);
}

TRetrieveOutcome RetrieveItems(TWorkspace& workspace, IMediumSource& media,
                               const TRetrieveRequest& request)
{
    TRetrieveOutcome outcome;
    // All missing media are collected, and any one of them stops the retrieval before a single
    // file is written.
    for (TTreeNode* disk : DisksOf(request.Items))
        if (!media.RootOf(disk)) outcome.MissingMedia.push_back(disk);
    if (!outcome.MissingMedia.empty()) return outcome;

    std::vector<TItemRec*> copies;
    std::vector<TItemRec*> members;
    for (TItemRec* rec : request.Items)
        (IsArchiveMember(rec) ? members : copies).push_back(rec);

    bool ok = true;
    if (!copies.empty()) {
        TUnattendedCopyView view(workspace, request);
        TCopyOptions options;
        // With Overwrite off the job asks about existing targets, and the unattended view always
        // answers No.
        options.AskOverwrite = !request.Overwrite;
        TCopyJob job(workspace, view, BuildCopyList(copies, true), request.Destination, options);
        job.Media = &media;
        // A Cancel stops the copy; the file being written goes.
        IProgress& progress = workspace.Progress();
        // The callback holds the job by reference, so it is cleared right after Run, before the
        // job goes out of scope.
        progress.SetScanAbortCallback([&job] { job.Abort(); });
        job.Run();
        progress.SetScanAbortCallback({});
        ok = !view.Failed && !view.Aborted;
        outcome.Cancelled = view.Aborted;
    }
    // A cancelled copy also skips the extraction.
    if (!outcome.Cancelled && !members.empty()) {
        TExtractItemsRequest extract;
        extract.Items = members;
        extract.Destination = request.Destination;
        extract.KeepFolders = request.KeepFolders;
        extract.Media = &media;
        extract.ItemFailed = [&request](const QString& path) {
            Tell(request, TRetrieveEvent::Failed, path);
        };
        extract.MemberEnd = [&request](const QString& name, bool pass) {
            Tell(request, pass ? TRetrieveEvent::Extracted : TRetrieveEvent::CrcFailed, name);
        };
        // With Overwrite off, each existing file is refused and told as Exists. Otherwise
        // FileExists stays unset and ExtractItems handles existing files itself.
        if (!request.Overwrite)
            extract.FileExists = [&request](const QString& name, bool& accept) {
                accept = false;
                Tell(request, TRetrieveEvent::Exists, name);
            };
        // ExtractItems comes before the && so that it runs even when the copy already failed.
        ok = ExtractItems(workspace, extract) && ok;
    }
    outcome.AllRetrieved = ok;
    return outcome;
}

} // namespace quorvex
