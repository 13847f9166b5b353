#pragma once
// "Compare Files to Catalog": which files of a folder (and its sub-folders) some chosen disk
// already holds. Every file is looked up by name among all catalogued files of the disks; a
// name found is the same file when the ticked properties agree, else found but changed. The
// catalog is not changed; its file lists are read as needed.

#include "compare/CompareResults.h"

#include <QString>

#include <string>
#include <vector>

namespace quorvex
{

class IProgress;
class TTreeNode;

struct TCheckFilesRequest {
    std::vector<TTreeNode*> Disks; // in the order they are to be read
    std::string Folder;            // on the file system
    bool Subfolders = true;
    bool SameSize = true;
    bool SameDate = true;
    bool SameAttr = false;
};

enum class TCheckOutcome { Done, Cancelled };

// Shows its stages in the wait window of progress, whose Cancel ends it without results.
// Throws what loading the catalog throws (the wait window is closed first).
TCheckOutcome CheckFilesAgainstCatalog(IProgress& progress, const TCheckFilesRequest& request,
                                       TCompareResults& results);

// The folder the user typed with its separator at the end.
QString FolderWithSeparator(const QString& folder);
QString MissingFolderText(const QString& folder);
QString NoFilesFoundText(const QString& folder);
QString CheckFilesHeading(const QString& folder);

} // namespace quorvex
