#pragma once
// Where a catalogued item lies on its medium now: the drive's root joined with the item's
// path inside the disk.

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace quorvex
{

class IDrives;

// catalogPath: "\" separated from the disk's root ("\DOCS\Readme.txt"), a virtual root in
// front where the disk has one. Names the catalog keeps with another letter case than the
// medium (the name case rule makes "README.TXT" "Readme.txt") are matched ignoring case
// when the exact name is not there, and only when one entry matches: of "README" and
// "Readme" neither is taken for "readme". The result is a mapped native path (NativeNames.h);
// empty when the drive holds no mounted medium, or when a part of the path is no safe entry
// name (catalog/SafePath.h): a damaged catalog must not lead out of the medium, nor an item
// named ".." to its folder's parent.
QString PathOnMedium(IDrives& drives, const QString& drive, std::string_view catalogPath);

// The same below a folder of this machine (the drive's root).
QString PathBelow(const QString& root, std::string_view catalogPath);

// The entries of folder whose names equal name but for letter case, at most two (two are
// enough to say the name is ambiguous).
std::vector<std::string> EntriesIgnoringCase(const std::string& folder, std::string_view name);

} // namespace quorvex
