/*
 * Asks for the catalogued medium of a tree node through RequestMedium and returns its drive's root
 * as a native string. It returns nothing when the medium is not found or its drive has no root.
 */
#include "retrieve/MediumRoot.h"

#include "platform/Drives.h"
#include "platform/NativeNames.h"
#include "scan/RequestMedium.h"
#include "workspace/Workspace.h"

namespace quorvex
{

std::optional<std::string> RequestMediumRoot(TWorkspace& workspace, TTreeNode* node,
                                             bool interactive)
{
    const TRequestedMedium medium = RequestMedium(workspace, node, interactive, false);
    if (!medium.IsFound()) return std::nullopt;
    const QString root = DriveRoot(workspace.Drives(), medium.Drive);
    if (root.isEmpty()) return std::nullopt;
    return NativeString(root);
}

} // namespace quorvex
