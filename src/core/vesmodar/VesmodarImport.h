#pragma once
// Turning a database of the older DOS cataloguer into a new, unsaved catalog at the end of
// the tree: one Disk per disk record, folders, files, archive nodes with their members, the
// disk comments and the item descriptions.

#include <string>

namespace quorvex
{

class TTreeNode;
class TWorkspace;

// base: the database's path without extension. Shows the wait window and status while it
// works and its messages through the workspace's prompt. Returns the new catalog, or null
// when nothing could be imported (a damaged database leaves nothing behind).
TTreeNode* ImportVesmodar(TWorkspace& workspace, const std::string& base);

// The question asked before the selection dialog opens.
struct TPromptMessage;
TPromptMessage VesmodarImportQuestion();

} // namespace quorvex
