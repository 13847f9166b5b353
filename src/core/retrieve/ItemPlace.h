#pragma once
// Where a catalogued item lies on its medium: the catalog's "\" paths turned into paths below
// the root of the drive holding the medium (catalog/SafePath.h), its names found as the scan
// catalogued them.

#include "browser/CommandStates.h"
#include "catalog/SafePath.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace quorvex
{

class IPrompt;
class TTreeNode;
struct TItemRec;
struct TFileRec;

// The (node, file) pair of a list entry: a file with the node holding it, any other item with
// its own node.
TCurrentItem CurrentOf(TItemRec* rec);
// The record a current item names.
TItemRec* RecordOf(const TCurrentItem& item);

// The item's folder path on the medium: its folders from the disk down, the virtual root in
// front, "\" for the disk's root; for a file the path of its folder, for an archive member the
// archive file's own path.
std::string MediumFolderPath(const TCurrentItem& item);

// Where a catalogued path is on the medium.
struct TFoundPath {
    // Nothing when a catalogued name cannot be used (catalog/SafePath.h); else the path, as
    // catalogued from the first part that is missing.
    std::optional<std::string> Path;
    // A part missing under its catalogued name matched several entries but for letter case
    // ("README" and "Readme" for "readme"): Path is then as catalogued, so nothing is taken
    // for another file.
    bool Ambiguous = false;
};

// As SafePathOnMedium, but a part missing under its catalogued name is looked for among the
// entries of its folder that differ from it only in letter case (older catalogs keep names
// in capitals in the case the scan gave them: "README.TXT" as "Readme.txt").
TFoundPath LocateOnMedium(const std::string& root, std::string_view catalogPath);
TFoundPath LocateOnMedium(const std::string& root, std::string_view catalogPath,
                          std::string_view name);
// The path alone.
std::optional<std::string> FindOnMedium(const std::string& root, std::string_view catalogPath);
std::optional<std::string> FindOnMedium(const std::string& root, std::string_view catalogPath,
                                        std::string_view name);
// The same below a folder of this system, for names as catalogued ("docs\Readme.txt").
TFoundPath LocateBelow(const std::string& folder, std::string_view catalogNames);
std::string FindBelow(const std::string& folder, std::string_view catalogNames);

// "File not found" for a name that matches several items but for letter case.
void ReportAmbiguousName(IPrompt& prompt, const std::string& path);

// A path for the user to read (names decoded losslessly).
QString ShownPath(const std::string& nativePath);

// The last part of a member's stored name ("docs\README.TXT" -> "README.TXT"; "/" counts too).
std::string_view StoredFileName(std::string_view stored);

} // namespace quorvex
