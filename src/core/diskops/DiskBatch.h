#pragma once
// Commands on several disks at once, as the catalog manager gives them: one refusal while a
// search runs and at most one question for all of them, then the disks one by one.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvex
{

class TTreeNode;

// Copies or moves the disks, in order, to the end of targetCatalog, each under a name made
// unique there (TransferDisk). beforeEach sees each disk before it goes, afterEach its new
// node. Stops at the first disk that fails: its message has been shown, and it and the disks
// after it stay where they were. Returns the new disk nodes.
std::vector<TTreeNode*> TransferDisks(const std::vector<TTreeNode*>& disks,
                                      TTreeNode* targetCatalog, bool move,
                                      const std::function<void(TTreeNode* disk)>& beforeEach = {},
                                      const std::function<void(TTreeNode* added)>& afterEach = {});

// With confirm, asks once for all the disks; then deletes them from the last to the first,
// each marked dirty first so its catalog counts as modified. beforeEach sees each disk just
// before it goes. False when refused (a search runs), cancelled or there was nothing to do.
bool DeleteDisks(const std::vector<TTreeNode*>& disks, bool confirm,
                 const std::function<void(TTreeNode* disk)>& beforeEach = {});

// Asks a new name for each disk in turn; askName gives nothing for Cancel. Cancel or an empty
// text stops the whole command, keeping the renames made so far. Each disk takes the unique
// disk name for its text and becomes dirty; afterEach sees it renamed. Refused while a search
// runs, since the search reads the disks' names. Returns the number of disks renamed.
int RenameDisks(const std::vector<TTreeNode*>& disks,
                const std::function<std::optional<std::string>(TTreeNode* disk)>& askName,
                const std::function<void(TTreeNode* disk)>& afterEach = {});

} // namespace quorvex
