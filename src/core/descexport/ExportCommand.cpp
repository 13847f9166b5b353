#include "descexport/ExportCommand.h"

#include "catalog/CatalogErrors.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/NativeNames.h"
#include "platform/Progress.h"
#include "platform/Prompt.h"
#include "scan/MediumPath.h"
#include "scan/RequestMedium.h"
#include "workspace/Workspace.h"

#include <cstdio>

namespace quorvex
{

bool MediumWritable(const std::string& root)
{
    const std::string probe = CreateTempFile(root.empty() ? std::string("/") : root, "DSC");
    if (probe.empty()) return false;
    return std::remove(probe.c_str()) == 0;
}

std::optional<TDescExportTarget> PrepareDescriptionExport(TWorkspace& workspace, TTreeNode* node)
{
    if (node && node->Data && ItemIs(node->Data, ikFile)) node = ItemNode(node->Data);
    if (!node || !node->Data || !OwningDisk(node)) return std::nullopt;
    const TRequestedMedium medium = RequestMedium(workspace, node, true, false);
    if (!medium.IsFound()) return std::nullopt;
    const QString root = DriveRoot(workspace.Drives(), medium.Drive);
    if (root.isEmpty() || !MediumWritable(NativeString(root))) {
        workspace.Prompt().Inform(
            QStringLiteral("Can't Write to Media"),
            QStringLiteral("This media seems to be read-only, writing has failed.\r\nDescriptions "
                           "can not be exported to this media."),
            TPromptIcon::Error);
        return std::nullopt;
    }
    TDescExportTarget target;
    target.Node = node;
    const QString path = PathBelow(root, ItemPath(node->Data, true, true));
    if (path.isEmpty()) {
        workspace.Prompt().Inform(QStringLiteral("Catalog error"),
                                  QStringLiteral("The folder's name in the catalog can not be "
                                                 "used on the media.\r\nDescriptions can not be "
                                                 "exported to this folder."),
                                  TPromptIcon::Error);
        return std::nullopt;
    }
    target.FolderPath = NativeString(path);
    while (target.FolderPath.size() > 1 && target.FolderPath.back() == '/')
        target.FolderPath.pop_back();
    target.ShownPath = path;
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
    try {
        report = ExportDescriptions(target.Node, target.FolderPath, options);
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    progress.CloseWait();
    progress.SetStatus(QString(), 0);
    if (!error.isEmpty())
        workspace.Prompt().Inform(QStringLiteral("Catalog error"), error, TPromptIcon::Error);
    if (!report.Failed.empty()) {
        QString list;
        for (const std::string& f : report.Failed)
            list += QStringLiteral("\r\n") + NameFromNative(f);
        workspace.Prompt().Inform(QStringLiteral("Exporting Descriptions"),
                                  QStringLiteral("These description files could not be written:") +
                                      list,
                                  TPromptIcon::Warning);
    }
    return report;
}

} // namespace quorvex
