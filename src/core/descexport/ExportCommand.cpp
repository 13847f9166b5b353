/*
 * Runs the description export command. PrepareDescriptionExport turns a file into its folder and
 * asks for the medium. It then derives the native root and the folders below it, and checks the
 * target by opening it and trying to create a file. For an archive it checks the folder that holds
 * the archive. Each failure ends in a message and no target. RunDescriptionExport calls
 * ExportDescriptions under a wait window and catches exceptions. It lists the failed and skipped
 * paths, at most 20 of each kind, in one warning.
 */
#include "descexport/ExportCommand.h"

#include "catalog/CatalogErrors.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/Drives.h"
#include "platform/NativeNames.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "platform/SafeFolderFiles.h"
#include "platform/SafeOutputFile.h"
#include "medium/MediumPath.h"
#include "medium/RequestMedium.h"
#include "workspace/Workspace.h"

#include <cerrno>

namespace quorvex
{

namespace
{

// A message lists this many paths at most.
constexpr size_t MaxListedPaths = 20;

// Each path is preceded by CR LF. With 25 paths, 20 are shown followed by "(and 5 more)".
QString PathList(const std::vector<QString>& lines)
{
    QString list;
    for (size_t i = 0; i < lines.size() && i < MaxListedPaths; ++i)
        list += QStringLiteral("\r\n") + lines[i];
    if (lines.size() > MaxListedPaths)
        list += QStringLiteral("\r\n(and %1 more)").arg(lines.size() - MaxListedPaths);
    return list;
}

QString SkipLine(const std::string& path, TDescSkipReason reason)
{
    return NameFromNative(path) + QStringLiteral(" (") +
           QString::fromLatin1(SkipReasonText(reason)) + u')';
}

// path: what PathBelow made of root and a catalog path; the folders after the root.
std::string FoldersBelow(const std::string& root, std::string path)
{
    const std::string prefix = root == "/" ? std::string() : root;
    if (path.compare(0, prefix.size(), prefix) == 0) path.erase(0, prefix.size());
    while (!path.empty() && path.front() == '/')
        path.erase(0, 1);
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

void InformCantWrite(TWorkspace& workspace)
{
    workspace.Prompt().Inform(
        QStringLiteral("Can't Write to Media"),
        QStringLiteral("This media seems to be read-only, writing has failed.\r\nDescriptions "
                       "can not be exported to this media."),
        TPromptIcon::Error);
}

} // namespace

std::optional<TDescExportTarget> PrepareDescriptionExport(TWorkspace& workspace, TTreeNode* node)
{
    // A file stands for its folder's node.
    if (node && node->Data && ItemIs(node->Data, ikFile)) node = ItemNode(node->Data);
    // Only items that belong to a Disk can be exported.
    if (!node || !node->Data || !OwningDisk(node)) return std::nullopt;
    const TRequestedMedium medium = RequestMedium(workspace, node, true, false);
    if (!medium.IsFound()) return std::nullopt;
    const QString root = DriveRoot(workspace.Drives(), medium.Drive);
    // A drive without a root path is treated as a medium that cannot be written.
    if (root.isEmpty()) {
        InformCantWrite(workspace);
        return std::nullopt;
    }
    const QString path = PathBelow(root, ItemPath(node->Data, true, true));
    // PathBelow returns nothing when the catalog path cannot be used below the root.
    if (path.isEmpty()) {
        workspace.Prompt().Inform(QStringLiteral("Catalog error"),
                                  QStringLiteral("The folder's name in the catalog can not be "
                                                 "used on the media.\r\nDescriptions can not be "
                                                 "exported to this folder."),
                                  TPromptIcon::Error);
        return std::nullopt;
    }
    TDescExportTarget target;
    target.Node = node;
    target.Root = NativeString(root);
    // Trailing slashes are dropped, except for a lone "/". Then FoldersBelow and the later
    // comparison with folder.Problem() both see "/media/cd" and not "/media/cd/".
    while (target.Root.size() > 1 && target.Root.back() == '/')
        target.Root.pop_back();
    target.Folders = FoldersBelow(target.Root, NativeString(path));
    target.ShownPath = path;

    // The folder itself is probed, not the drive's root: a user may write the one and not the
    // other (a folder disk on the system volume). An archive has no folder on the medium; the
    // folder that holds it stands for it.
    TTreeNode* onMedium = node;
    // Climbs only while the parent has data, so the climb stops at the Disk at the latest.
    while (ItemIs(onMedium->Data, ifArchive) && onMedium->Parent() && onMedium->Parent()->Data)
        onMedium = onMedium->Parent();
    const QString probed =
        onMedium == node ? path : PathBelow(root, ItemPath(onMedium->Data, true, true));
    TSafeFolder folder;
    const TSafeOutcome opened =
        folder.OpenExisting(target.Root, FoldersBelow(target.Root, NativeString(probed)));
    // The root is the medium: where it cannot be entered, the medium cannot be written. A
    // folder below it that is gone, or is no folder, is the catalog's problem.
    TDescSkipReason unusable = TDescSkipReason::Unreadable;
    // A link or a non-folder always makes the folder unusable. ENOENT does so only below the root:
    // a missing root falls through to "Can't Write to Media".
    if (opened == TSafeOutcome::LinkInPath)
        unusable = TDescSkipReason::Link;
    else if (opened == TSafeOutcome::NotAFolder)
        unusable = TDescSkipReason::NotAFolder;
    else if (opened == TSafeOutcome::Failed && folder.Error() == ENOENT &&
             folder.Problem() != target.Root)
        unusable = TDescSkipReason::Missing;
    if (unusable != TDescSkipReason::Unreadable) {
        const std::string problem =
            folder.Problem().empty() ? NativeString(probed) : folder.Problem();
        workspace.Prompt().Inform(
            QStringLiteral("Exporting Descriptions"),
            QStringLiteral("This folder can not be used: %1.\r\nDescriptions can not be "
                           "exported to this folder.")
                .arg(SkipLine(problem, unusable)),
            TPromptIcon::Error);
        return std::nullopt;
    }
    // Any other failure to open, or a failed trial creation, counts as a medium that cannot be
    // written.
    if (opened != TSafeOutcome::Ok || !CanCreateFileIn(folder, "DSC")) {
        InformCantWrite(workspace);
        return std::nullopt;
    }
    return target;
}

TDescExportReport RunDescriptionExport(TWorkspace& workspace, const TDescExportTarget& target,
                                       const TDescExportOptions& options)
{
    IProgress& progress = workspace.Progress();
    progress.ShowWait(QStringLiteral("Exporting descriptions"), false, false);
    progress.ShowWaitWindow();
    progress.SetStatus(QStringLiteral("Exporting descriptions to media, please wait..."),
                       StatusBusy);
    TDescExportReport report;
    QString error;
    // If an exception is thrown, report keeps its default (empty) value, because it is assigned
    // only when the call returns.
    try {
        report = ExportDescriptions(target.Node, target.Root, target.Folders, options);
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    // The wait window is closed before any message is shown.
    progress.CloseWait();
    progress.SetStatus(QString(), 0);
    if (!error.isEmpty())
        workspace.Prompt().Inform(QStringLiteral("Catalog error"), error, TPromptIcon::Error);

    QString text;
    // Written, Unchanged and Removed files are not shown; only failures and skips are.
    if (!report.Failed.empty()) {
        std::vector<QString> lines;
        for (const std::string& f : report.Failed)
            lines.push_back(NameFromNative(f));
        text += QStringLiteral("These description files could not be written:") + PathList(lines);
    }
    if (!report.Skipped.empty()) {
        std::vector<QString> lines;
        for (const TDescExportSkip& s : report.Skipped)
            lines.push_back(SkipLine(s.Path, s.Reason));
        if (!text.isEmpty()) text += QStringLiteral("\r\n\r\n");
        text += QStringLiteral("These folders and files were left as they were:") + PathList(lines);
    }
    if (!text.isEmpty())
        workspace.Prompt().Inform(QStringLiteral("Exporting Descriptions"), text,
                                  TPromptIcon::Warning);
    return report;
}

} // namespace quorvex
