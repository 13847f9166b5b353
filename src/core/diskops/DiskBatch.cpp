/*
 * Runs batch operations on disk nodes: transfer or move to another catalog, delete and rename.
 * Each one first reduces the selection to distinct disk nodes in selection order. It refuses to
 * run while a search uses the catalog of the first disk. It then calls the single-disk operation
 * for each disk, with optional callbacks before or after each.
 */
#include "diskops/DiskBatch.h"

#include "catalog/CatalogContext.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "diskops/DiskEditing.h"
#include "diskops/DiskTransfer.h"
#include "platform/Prompt.h"
#include "search/SearchGuard.h"

#include <algorithm>

namespace quorvex
{

namespace
{

// The nodes that really are disks, each once: a disk named twice would be deleted twice.
std::vector<TTreeNode*> DisksOnly(const std::vector<TTreeNode*>& nodes)
{
    // The linear lookup keeps the first occurrence and the order of selection; null nodes and
    // nodes that are not disks are dropped.
    std::vector<TTreeNode*> disks;
    for (TTreeNode* node : nodes)
        if (node && AsDisk(node->Data) &&
            std::find(disks.begin(), disks.end(), node) == disks.end())
            disks.push_back(node);
    return disks;
}

} // namespace

std::vector<TTreeNode*> TransferDisks(const std::vector<TTreeNode*>& nodes,
                                      TTreeNode* targetCatalog, bool move,
                                      const std::function<void(TTreeNode* disk)>& beforeEach,
                                      const std::function<void(TTreeNode* added)>& afterEach)
{
    std::vector<TTreeNode*> added;
    const std::vector<TTreeNode*> disks = DisksOnly(nodes);
    // The target must be a catalog node; otherwise nothing is transferred.
    if (disks.empty() || !targetCatalog || !AsCatalog(targetCatalog->Data)) return added;
    // The search check uses the context of the first disk only.
    if (RefuseWhileSearching(ContextOf(disks.front()),
                             move ? TSearchBlocked::RemoveDisk : TSearchBlocked::UpdateCatalog))
        return added;
    for (TTreeNode* disk : disks) {
        // Such a disk gets no callbacks and is not added to the result.
        if (move && disk->Parent() == targetCatalog) continue; // already there
        if (beforeEach) beforeEach(disk);
        TTreeNode* node = TransferDisk(disk, targetCatalog, move);
        // Disks transferred before the failure stay transferred and are still returned.
        if (!node) break; // the reason has been shown; the next disk would most likely fail too
        added.push_back(node);
        if (afterEach) afterEach(node);
    }
    return added;
}

bool DeleteDisks(const std::vector<TTreeNode*>& nodes, bool confirm,
                 const std::function<void(TTreeNode* disk)>& beforeEach)
{
    const std::vector<TTreeNode*> disks = DisksOnly(nodes);
    if (disks.empty()) return false;
    TCatalogContext& context = ContextOf(disks.front());
    if (RefuseWhileSearching(context, TSearchBlocked::RemoveDisk)) return false;
    if (confirm &&
        context.Prompt().Ask("Delete", "Please confirm deleting selected disk(s) from catalog.",
                             pbOK | pbCancel, TPromptIcon::Warning) != pbOK)
        return false;
    // Disks are deleted from the last selected to the first.
    for (auto it = disks.rbegin(); it != disks.rend(); ++it) {
        if (beforeEach) beforeEach(*it);
        DeleteDisk(*it, false);
    }
    // Returns true once confirmed, whatever each DeleteDisk did.
    return true;
}

int RenameDisks(const std::vector<TTreeNode*>& nodes,
                const std::function<std::optional<std::string>(TTreeNode* disk)>& askName,
                const std::function<void(TTreeNode* disk)>& afterEach)
{
    const std::vector<TTreeNode*> disks = DisksOnly(nodes);
    if (disks.empty() || !askName) return 0;
    if (RefuseWhileSearching(ContextOf(disks.front()), TSearchBlocked::UpdateCatalog)) return 0;
    int renamed = 0;
    for (TTreeNode* disk : disks) {
        const std::optional<std::string> text = askName(disk);
        // No answer, or an empty one, ends the batch. Disks already renamed stay renamed and are
        // counted.
        if (!text || text->empty()) break;
        RenameDisk(disk, *text);
        ++renamed;
        if (afterEach) afterEach(disk);
    }
    return renamed;
}

} // namespace quorvex
