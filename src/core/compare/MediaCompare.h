#pragma once
// "Compare to Media": which catalogued disk or folder a command compares, the texts the user
// is shown, where that folder is on the medium, and the comparison itself: the catalog side
// collected into buckets, the medium's folder walked, every file found looked up in its own
// folder, and what is left over reported deleted. Nothing in the catalog changes.

#include "compare/CompareResults.h"

#include <QString>

#include <functional>
#include <string>

namespace quorvex
{

class IDrives;
class TTreeNode;
struct TCurrentItem;

struct TCompareTarget {
    TTreeNode* Node = nullptr; // a disk or a folder that is not an archive
    QString KindText;          // "hard disk", "CD-ROM", "folder"
    QString Name;
    bool IsDisk = false;
    bool Empty() const { return !Node; }
};

// The command's item made a target: an archive member or archive stands for the folder holding
// the archive, a file for its folder; a catalog is no target.
TCompareTarget CompareTarget(const TCurrentItem& item);
TCompareTarget CompareTarget(TTreeNode* node);

QString CompareConfirmText(const TCompareTarget& target);
QString NoChangesText(const TCompareTarget& target);
// The results window's heading; drive: the drive's id as the user sees it.
QString CompareHeading(const TCompareTarget& target, const QString& drive);

// The folder on the file system that holds the target node's files, below the drive's root:
// the disk's virtual root, then the node's folders, each matched without letter case when
// the catalog spells it otherwise (the catalog keeps names in its own case). Empty when the
// drive has no root now.
std::string MediumFolderOf(IDrives& drives, const QString& drive, TTreeNode* node);
// The same below a folder standing for the node (the command line's DIR).
std::string FolderBelow(const std::string& root, std::string_view catalogPath);

enum class TCompareStage { LoadingCatalog, Comparing, Sorting };
QString CompareStageText(TCompareStage stage);

struct TCompareEvents {
    std::function<void(TCompareStage)> StageChanged;
    // Asked every few milliseconds while the medium is walked (and after each file list while
    // the catalog is read): pending work may run here; false stops the comparison.
    std::function<bool()> KeepGoing;
};

enum class TCompareOutcome { Done, Cancelled };

// Compares node (a disk or a folder) with the folder on the file system that holds its files.
// results fill while it runs (a progress window may count them). Throws what loading the
// catalog throws.
TCompareOutcome CompareToMedia(TTreeNode* node, const std::string& folder, TCompareResults& results,
                               const TCompareEvents& events = {});

} // namespace quorvex
