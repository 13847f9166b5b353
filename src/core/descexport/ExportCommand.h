#pragma once
// The command that writes descriptions back to a medium: finding the medium, making sure the
// folder can be written, and the export itself under the wait window. The dialog in between
// is the caller's.

#include "descexport/DescExport.h"

#include <QString>

#include <optional>
#include <string>

namespace quorvex
{

class TTreeNode;
class TWorkspace;

struct TDescExportTarget {
    TTreeNode* Node = nullptr; // the folder, archive or Disk whose descriptions go out
    std::string Root;          // the medium's root folder (native path)
    std::string Folders;       // where the node lies below it, "/"-separated, empty for the root
    QString ShownPath;         // the same as the dialog shows it
};

// node: the item the command refers to (a file stands for its folder). Asks for the medium
// (no manual selection) and checks that a file can be made in the folder to be written,
// showing "Can't Write to Media" when it cannot. Nothing: stop.
std::optional<TDescExportTarget> PrepareDescriptionExport(TWorkspace& workspace, TTreeNode* node);

// The export with the wait window and status text; files that could not be written, and
// folders and files left alone, are reported in a message at the end.
TDescExportReport RunDescriptionExport(TWorkspace& workspace, const TDescExportTarget& target,
                                       const TDescExportOptions& options);

} // namespace quorvex
