/*
 * Carries out Extract To: the selection is planned into calls of the extraction driver, each
 * archive's medium is located, and each call unpacks into the chosen folder. PlanCalls gives every
 * whole archive one call, folds members of kinds that take a member list into one call per
 * archive, and gives every other member its own call naming it as the file spec. ExtractItems
 * works through those calls in order, asking the medium source for a root whenever the owning disk
 * changes. It either stops at the first failure or, unattended, names what failed and goes on.
 * ExtractTo wraps this in the medium prompt, the folder browser and the closing report.
 */
#include "retrieve/ExtractTo.h"

#include "archive/ArchiveKinds.h"
#include "browser/CommandStates.h"
#include "browser/DisplayText.h"
#include "browser/ItemText.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "extract/ExtractFiles.h"
#include "platform/NativeNames.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "retrieve/ItemPlace.h"
#include "retrieve/LaunchMessages.h"
#include "medium/MediumSource.h"
#include "retrieve/TargetFolder.h"
#include "workspace/Workspace.h"

#include <algorithm>
#include <set>

namespace quorvex
{

namespace
{

// One call of the extraction driver.
struct TExtractCall {
    TTreeNode* Archive = nullptr;
    // Read from the archive's name; it is handed to the driver as ArchiveKind and decides whether
    // members go as a list.
    int Kind = 0;
    // "*.*" stands for the whole archive; a member of a kind without member lists puts its stored
    // name here instead.
    QString FileSpec = QStringLiteral("*.*");
    QStringList Members; // RAR: every member of the archive asked for, in one pass
};

// The archive node of a member or of an archive item; null for anything else or a kind no
// extractor exists for.
TTreeNode* ArchiveNodeOf(const TItemRec* rec)
{
    // Members and archive items alike yield their own rec->Node, and only when ExtractableArchive
    // accepts it.
    if (!IsArchiveMember(rec) && !IsArchiveNode(rec)) return nullptr;
    return ExtractableArchive(rec->Node) ? rec->Node : nullptr;
}

std::vector<TExtractCall> PlanCalls(const std::vector<TItemRec*>& items)
{
    // Archives selected whole are gathered first, so a member drops out even when it comes before
    // its archive in the selection.
    std::set<const TTreeNode*> wholeArchives;
    for (const TItemRec* rec : items)
        if (IsArchiveNode(rec) && ArchiveNodeOf(rec)) wholeArchives.insert(rec->Node);
    std::vector<TExtractCall> calls;
    std::set<const TTreeNode*> planned;
    for (const TItemRec* rec : items) {
        TTreeNode* archive = ArchiveNodeOf(rec);
        if (!archive) continue;
        TExtractCall call;
        call.Archive = archive;
        call.Kind = ArchiveKindOfName(NameFromNative(archive->Text));
        if (IsArchiveNode(rec)) {
            // An archive selected twice still gets a single call.
            if (!planned.insert(archive).second) continue;
            calls.push_back(call);
            continue;
        }
        // A member of an archive unpacked whole comes with it.
        if (wholeArchives.count(archive)) continue;
        const QString stored = NameFromNative(AsFile(rec)->Name());
        // Members of a kind that takes a member list join the call already made for their archive;
        // the first such member starts that call at its own place in the selection order.
        if (ArchiveKindRow(call.Kind).MemberListExtraction) {
            const auto same = std::find_if(calls.begin(), calls.end(), [&](const TExtractCall& c) {
                return c.Archive == archive && !c.Members.isEmpty();
            });
            if (same != calls.end()) {
                same->Members << stored;
                continue;
            }
            call.Members << stored;
        } else {
            // Any other kind gets one call per member, with the member's stored name as the file
            // spec.
            call.FileSpec = stored;
        }
        calls.push_back(call);
    }
    return calls;
}

// The members a call asks for, as the user reads them: below the archive on the medium, or
// below its catalogued path when the archive was not reached.
QStringList CallPaths(const TExtractCall& call, const std::optional<std::string>& archive)
{
    // For example, a call with FileSpec "docs\readme.txt" under base B yields "B/docs/readme.txt",
    // and a whole-archive call yields B alone; an archive not reached uses the disk's displayed
    // name followed by its catalogued path as B.
    const QString base = archive ? ShownPath(*archive)
                                 : DisplayText(OwningDisk(call.Archive)->Text) +
                                       PathText(ItemPath(call.Archive->Data, true, false));
    QStringList names = call.Members;
    if (names.isEmpty() && call.FileSpec != QStringLiteral("*.*")) names << call.FileSpec;
    if (names.isEmpty()) return {base};
    QStringList paths;
    for (QString name : names)
        paths << base + u'/' + name.replace(u'\\', u'/');
    return paths;
}

// What an extraction that went well did: the archive (or the count of items), the files
// unpacked and where they went.
void ReportExtracted(IPrompt& prompt, const std::vector<TItemRec*>& items, int files,
                     const QString& folder)
{
    // The subject is the single item's quoted name or the item count; "\r" breaks the message, and
    // files == 1 picks the singular.
    const QString what = items.size() == 1
                             ? QStringLiteral("\"") + ItemName(items.front()) + u'"'
                             : QString::number(items.size()) + QStringLiteral(" selected items");
    prompt.Inform(QStringLiteral("Extract Complete"),
                  QStringLiteral("Extracting ") + what +
                      QStringLiteral(" was completed successfully.\r") + QString::number(files) +
                      (files == 1 ? QStringLiteral(" file was") : QStringLiteral(" files were")) +
                      QStringLiteral(" extracted to \"") + folder + QStringLiteral("\"."),
                  TPromptIcon::Information);
}

} // namespace

QString ExtractCaption(const std::vector<TItemRec*>& items)
{
    if (items.size() == 1)
        return QStringLiteral("Extract \"") + ItemName(items.front()) + QStringLiteral("\" to:");
    return QStringLiteral("Extract ") + QString::number(items.size()) +
           QStringLiteral(" selected items to:");
}

bool ExtractItems(TWorkspace& workspace, const TExtractItemsRequest& request)
{
    const std::vector<TExtractCall> calls = PlanCalls(request.Items);
    // A selection with nothing extractable counts as success, with no window and no message.
    if (calls.empty()) return true;
    TExtraction& state = workspace.Extraction();
    IProgress& progress = workspace.Progress();
    TAskForMedium askUser(workspace);
    // Without a source in the request, the local TAskForMedium asks the user; it lives for the
    // whole function because media may refer to it.
    IMediumSource& media = request.Media ? *request.Media : askUser;
    // Unattended exactly when ItemFailed is set; this decides between going on after a failure and
    // stopping with a message.
    const bool unattended = bool(request.ItemFailed);
    // Whether a call told of any file of its own (unpacked or kept), so that its failure is
    // not told twice.
    int told = 0;
    TExtractRequest unpack;
    unpack.Destination = request.Destination;
    unpack.KeepFolders = request.KeepFolders;
    // Each member the driver reports at its end counts as told and is passed on to the request's
    // MemberEnd, if there is one.
    unpack.MemberEnd = [&told, &request](const QString& name, bool pass) {
        ++told;
        if (request.MemberEnd) request.MemberEnd(name, pass);
    };
    // A declined replacement counts as told as well, because the user already heard of that file;
    // without a request handler unpack.FileExists keeps its default.
    if (request.FileExists)
        unpack.FileExists = [&told, &request](const QString& name, bool& accept) {
            request.FileExists(name, accept);
            if (!accept) ++told;
        };
    // Several items share one wait window, stepped once per call, with the driver's own progress
    // turned off; a single item leaves progress to the driver.
    const bool several = request.Items.size() > 1;
    unpack.ShowProgress = !several;
    if (several) {
        progress.ShowWait(QStringLiteral("Extracting files"), true, false);
        progress.SetProgressMax(double(calls.size()));
        progress.ShowWaitWindow();
        progress.SetStatus(QStringLiteral("Extracting selected files, please wait"), StatusBusy);
        progress.ProcessEvents();
    }
    // With FirstRoot given, the first call's disk counts as already found, so that root is used
    // without asking; otherwise disk starts null and the first call asks.
    const TTreeNode* disk = request.FirstRoot.empty() ? nullptr : OwningDisk(calls.front().Archive);
    std::optional<std::string> root;
    if (!request.FirstRoot.empty()) root = request.FirstRoot;
    size_t done = 0;
    bool failed = false;
    bool ranLast = false; // the last call itself failed, with its own message
    for (; done < calls.size(); ++done) {
        const TExtractCall& call = calls[done];
        // Calls follow selection order, not disk order, so a disk that comes up again after
        // another one is asked for again.
        if (OwningDisk(call.Archive) != disk) {
            disk = OwningDisk(call.Archive);
            root = media.RootOf(call.Archive);
        }
        std::optional<std::string> archive;
        // Without a root the archive stays unset and the call fails with no message of its own
        // here; an ambiguous or unusable name is reported through the prompt, even when
        // unattended.
        if (root) {
            const TFoundPath found =
                LocateOnMedium(*root, ItemPath(call.Archive->Data, true, true));
            if (found.Ambiguous)
                ReportAmbiguousName(workspace.Prompt(), *found.Path);
            else if (!found.Path)
                ReportFileNotFound(workspace.Prompt());
            else
                archive = found.Path;
        }
        // Reset per call so the unattended report below counts only this call's files.
        told = 0;
        bool ok = false;
        if (archive) {
            unpack.ArchiveKind = call.Kind;
            unpack.Archive = NameFromNative(*archive);
            unpack.FileSpec = call.FileSpec;
            unpack.Members = call.Members;
            // A call succeeds only when the driver returns true and the extraction state records
            // no error.
            ok = ExtractFiles(workspace, unpack) && state.LastError == 0;
        }
        if (several) progress.Advance(1);
        if (ok) continue;
        failed = true;
        if (unattended) {
            // Paths are named only when the call told of no file at all; a call that unpacked or
            // kept some files is left to those reports.
            if (told == 0)
                for (const QString& path : CallPaths(call, archive))
                    request.ItemFailed(path);
            continue;
        }
        // Marks a failure of the final call after its archive was reached; in that case the
        // generic message below is left out.
        ranLast = archive && done + 1 == calls.size();
        break;
    }
    if (several) {
        // The wait window closes on every path, before any message is shown.
        progress.CloseWait();
        progress.SetStatus(QString(), 0);
    }
    if (!failed) return true;
    if (!unattended && !ranLast)
        workspace.Prompt().Inform(
            QStringLiteral("Extract Error"),
            QStringLiteral("Extracting file(s) was NOT completed successfully!"),
            TPromptIcon::Warning);
    return false;
}

bool ExtractTo(TWorkspace& workspace, const std::vector<TItemRec*>& items,
               const TRetrieveWindows& windows)
{
    // The first extractable item decides which medium is asked for before the folder browser
    // opens; with no such item or no folder window, the result is false and nothing happens.
    const auto first = std::find_if(items.begin(), items.end(),
                                    [](const TItemRec* rec) { return ArchiveNodeOf(rec); });
    if (first == items.end() || !windows.ChooseFolder) return false;
    // A cancelled medium prompt ends the command with false before any folder is chosen.
    const std::optional<std::string> root = TAskForMedium(workspace).RootOf((*first)->Node);
    if (!root) return false;
    TFolderRequest request;
    request.Caption = ExtractCaption(items);
    request.Checks = {QStringLiteral("Keep folder structure stored in compressed file")};
    // The keep-folders box starts from the RestoreDirCheck option, and its final state reaches the
    // unpacking through bit 0.
    request.CheckBits = workspace.Options().RestoreDirCheck() ? 1 : 0;
    request.StartFolder = ProposedTargetFolder(workspace.Options());
    const std::optional<TChosenFolder> chosen = windows.ChooseFolder(request);
    if (!chosen) return false;
    // The folder is remembered as soon as it is chosen, whatever the unpacking later does.
    RememberTargetFolder(workspace.Options(), chosen->Folder);
    int unpacked = 0;
    // FirstRoot hands over the root just found so the first medium is not asked for twice; no
    // FileExists is given, so existing files are replaced, and every member reported at its end is
    // counted, whether its check passed or not.
    const bool ok =
        ExtractItems(workspace, {.Items = items,
                                 .Destination = chosen->Folder,
                                 .KeepFolders = (chosen->CheckBits & 1) != 0,
                                 .FirstRoot = *root,
                                 .MemberEnd = [&unpacked](const QString&, bool) { ++unpacked; }});
    // A whole archive gives no sign of its own that everything arrived; members do, as the
    // user picked them one by one.
    const bool wholeArchive = std::any_of(items.begin(), items.end(), [](const TItemRec* rec) {
        return IsArchiveNode(rec) && ArchiveNodeOf(rec);
    });
    // The summary appears only after full success with a whole archive among the items.
    if (ok && wholeArchive) ReportExtracted(workspace.Prompt(), items, unpacked, chosen->Folder);
    return ok;
}

} // namespace quorvex
