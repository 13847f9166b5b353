#include "medium/MediumRoot.h"

#include "browser/DisplayText.h"
#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/Drives.h"
#include "platform/FileDialogs.h"
#include "platform/FileIo.h"
#include "platform/NativeNames.h"
#include "medium/RequestMedium.h"
#include "workspace/Workspace.h"

namespace quorvex
{

std::optional<std::string> RequestMediumRoot(TWorkspace& workspace, TTreeNode* node,
                                             bool interactive)
{
    // A medium without label or serial number cannot be told from others of its size: unless
    // its catalogued folder finds it, the user says where it is mounted.
    const TDiskRec* disk = OwningDiskRec(node);
    const bool manual = interactive && disk && !HasVolumeIdentity(*disk);
    const TRequestedMedium medium = RequestMedium(workspace, node, interactive, manual);
    if (medium.Outcome == TRequestedMedium::ManualSelect) {
        TFolderDialogRequest request;
        request.Title = "Select the folder where " +
                        DisplayText(OwningDisk(node)->Text).toStdString() + " is mounted";
        request.InitialDir = "/";
        std::optional<std::string> folder = workspace.FileDialogs().ChooseFolder(request);
        if (folder && !IsFolderPath(*folder)) return std::nullopt;
        return folder;
    }
    if (!medium.IsFound()) return std::nullopt;
    const QString root = DriveRoot(workspace.Drives(), medium.Drive);
    if (root.isEmpty()) return std::nullopt;
    return NativeString(root);
}

} // namespace quorvex
