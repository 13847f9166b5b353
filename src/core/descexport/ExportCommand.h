#pragma once
// The command that writes descriptions back to a medium: finding the medium, making sure it
// can be written, and the export itself under the wait window. The dialog in between is the
// caller's.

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
    std::string FolderPath;    // where it is on the mounted medium (native path)
    QString ShownPath;         // the same as the dialog shows it
};

// node: the item the command refers to (a file stands for its folder). Asks for the medium
// (no manual selection) and checks that it can be written, showing "Can't Write to Media"
// when it cannot. Nothing: stop.
std::optional<TDescExportTarget> PrepareDescriptionExport(TWorkspace& workspace, TTreeNode* node);

// Whether a file can be created (and removed again) in the root of the medium.
bool MediumWritable(const std::string& root);

// The export with the wait window and status text; a file that could not be written is
// reported in a message at the end.
TDescExportReport RunDescriptionExport(TWorkspace& workspace, const TDescExportTarget& target,
                                       const TDescExportOptions& options);

} // namespace quorvex
