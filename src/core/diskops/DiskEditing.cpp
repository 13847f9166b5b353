/*
 * Renames a disk or a catalog, or removes a disk, through its tree node. Each function first
 * checks that the node's record is of the right kind, and the renames also refuse an empty text,
 * so nothing is changed when it returns false.
 */
#include "diskops/DiskEditing.h"

#include "catalog/CatalogContext.h"
#include "catalog/CatalogOpener.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/Prompt.h"
#include "search/SearchGuard.h"

#include <string>

namespace quorvex
{

bool RenameDisk(TTreeNode* diskNode, std::string_view text)
{
    if (!diskNode || !AsDisk(diskNode->Data) || text.empty()) return false;
    // The new name is made unique among the disks of the parent catalog, and the disk itself is
    // passed along with it.
    diskNode->Text = UniqueDiskName(text, diskNode->Parent(), diskNode);
    MarkDiskDirty(diskNode, true);
    return true;
}

bool RenameCatalog(TTreeNode* catalogNode, std::string_view text)
{
    if (!catalogNode || !AsCatalog(catalogNode->Data) || text.empty()) return false;
    // A catalog name is taken exactly as given and is not checked against other catalogs.
    catalogNode->Text = std::string(text);
    MarkCatalogModified(catalogNode, true);
    return true;
}

bool DeleteDisk(TTreeNode* diskNode, bool confirm)
{
    if (!diskNode || !AsDisk(diskNode->Data)) return false;
    TCatalogContext& context = ContextOf(diskNode);
    // The search check comes before the question, so the user is never asked about a deletion that
    // would then be refused.
    if (RefuseWhileSearching(context, TSearchBlocked::RemoveDisk)) return false;
    if (confirm &&
        context.Prompt().Ask("Delete disk",
                             QString::fromStdString("Please confirm removing all data for disk \"" +
                                                    diskNode->Text + "\" from the catalog."),
                             pbOK | pbCancel, TPromptIcon::Warning) != pbOK)
        return false;
    // The disk is marked dirty before its node goes, so its catalog still counts as modified
    // afterwards.
    MarkDiskDirty(diskNode, true);
    DeleteItemNode(diskNode);
    return true;
}

} // namespace quorvex
