#include "retrieve/ExtractTo.h"

#include "archive/ArchiveKinds.h"
#include "browser/CommandStates.h"
#include "browser/ItemText.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "extract/ExtractFiles.h"
#include "platform/NativeNames.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "retrieve/ItemPlace.h"
#include "retrieve/LaunchMessages.h"
#include "retrieve/MediumRoot.h"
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
    int Kind = 0;
    QString FileSpec = QStringLiteral("*.*");
    QStringList Members; // RAR: every member of the archive asked for, in one pass
};

// The archive node of a member or of an archive item; null for anything else or a kind no
// extractor exists for.
TTreeNode* ArchiveNodeOf(const TItemRec* rec)
{
    if (!IsArchiveMember(rec) && !IsArchiveNode(rec)) return nullptr;
    return ExtractableArchive(rec->Node) ? rec->Node : nullptr;
}

std::vector<TExtractCall> PlanCalls(const std::vector<TItemRec*>& items)
{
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
            if (!planned.insert(archive).second) continue;
            calls.push_back(call);
            continue;
        }
        // A member of an archive unpacked whole comes with it.
        if (wholeArchives.count(archive)) continue;
        const QString stored = NameFromNative(static_cast<const TFileRec*>(rec)->Name());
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
            call.FileSpec = stored;
        }
        calls.push_back(call);
    }
    return calls;
}

} // namespace

QString ExtractCaption(const std::vector<TItemRec*>& items)
{
    if (items.size() == 1)
        return QStringLiteral("Extract \"") + ItemName(items.front()) + QStringLiteral("\" to:");
    return QStringLiteral("Extract ") + QString::number(items.size()) +
           QStringLiteral(" selected items to:");
}

bool ExtractItems(TWorkspace& workspace, const std::vector<TItemRec*>& items,
                  const QString& destination, bool keepFolders, const std::string& firstRoot)
{
    const std::vector<TExtractCall> calls = PlanCalls(items);
    if (calls.empty()) return true;
    TExtraction& state = workspace.Extraction();
    IProgress& progress = workspace.Progress();
    state.Silent = false;
    const bool several = items.size() > 1;
    if (several) {
        progress.ShowWait(QStringLiteral("Extracting files"), true, false);
        progress.SetProgressMax(double(calls.size()));
        progress.ShowWaitWindow();
        progress.SetStatus(QStringLiteral("Extracting selected files, please wait"), StatusBusy);
        progress.ProcessEvents();
    }
    const TTreeNode* disk = firstRoot.empty() ? nullptr : OwningDisk(calls.front().Archive);
    std::string root = firstRoot;
    size_t done = 0;
    bool ranLast = false; // the last call itself failed, with its own message
    for (; done < calls.size(); ++done) {
        const TExtractCall& call = calls[done];
        if (OwningDisk(call.Archive) != disk) {
            disk = OwningDisk(call.Archive);
            const std::optional<std::string> next = RequestMediumRoot(workspace, call.Archive);
            if (!next) break;
            root = *next;
        }
        const std::optional<std::string> archive =
            FindOnMedium(root, ItemPath(call.Archive->Data, true, true));
        if (!archive) {
            ReportFileNotFound(workspace.Prompt());
            break;
        }
        const bool ok = ExtractFiles(
            workspace, call.Kind, NameFromNative(*archive), destination, !several, keepFolders,
            false, call.Members.isEmpty() ? nullptr : &call.Members, call.FileSpec);
        if (several) progress.Advance(1);
        if (!ok || state.LastError != 0) {
            ranLast = done + 1 == calls.size();
            break;
        }
    }
    if (several) {
        progress.CloseWait();
        progress.SetStatus(QString(), 0);
    }
    if (done >= calls.size()) return true;
    if (!ranLast)
        workspace.Prompt().Inform(
            QStringLiteral("Extract Error"),
            QStringLiteral("Extracting file(s) was NOT completed successfully!"),
            TPromptIcon::Warning);
    return false;
}

bool ExtractTo(TWorkspace& workspace, const std::vector<TItemRec*>& items,
               const TRetrieveWindows& windows)
{
    const auto first = std::find_if(items.begin(), items.end(),
                                    [](const TItemRec* rec) { return ArchiveNodeOf(rec); });
    if (first == items.end() || !windows.ChooseFolder) return false;
    const std::optional<std::string> root = RequestMediumRoot(workspace, (*first)->Node);
    if (!root) return false;
    TFolderRequest request;
    request.Caption = ExtractCaption(items);
    request.Checks = {QStringLiteral("Keep folder structure stored in compressed file")};
    request.CheckBits = workspace.Options().RestoreDirCheck() ? 1 : 0;
    request.StartFolder = workspace.TemporaryExtractFolder();
    const std::optional<TChosenFolder> chosen = windows.ChooseFolder(request);
    if (!chosen) return false;
    return ExtractItems(workspace, items, chosen->Folder, chosen->CheckBits & 1, *root);
}

} // namespace quorvex
