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

// The catalog keeps names written all in capitals in the case the scan gave them ("README.TXT"
// is catalogued as "Readme.txt"). As SafePathOnMedium, but a part missing under its catalogued
// name is looked for among the entries of its folder that the scan would have named so; the
// path as catalogued when nothing matches (the caller then finds it missing).
std::optional<std::string> FindOnMedium(const std::string& root, std::string_view catalogPath);
std::optional<std::string> FindOnMedium(const std::string& root, std::string_view catalogPath,
                                        std::string_view name);
// The same below a folder of this system, for names as catalogued ("docs\Readme.txt").
std::string FindBelow(const std::string& folder, std::string_view catalogNames);

// A path for the user to read (names decoded losslessly).
QString ShownPath(const std::string& nativePath);

// The last part of a member's stored name ("docs\README.TXT" -> "README.TXT"; "/" counts too).
std::string_view StoredFileName(std::string_view stored);

} // namespace quorvex
