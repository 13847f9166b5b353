#pragma once
// Catalog paths ("\" separated, as ItemPath gives them) turned into paths below the root of
// the drive holding the medium. Names come from the catalog file and are not trusted: a part
// that could lead anywhere else ("..", ".", a "/" inside a name) makes the item unreachable
// instead.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex
{

// A name usable as one entry of a folder: not empty, not "." or "..", no "/" and no zero byte.
bool SafeEntryName(std::string_view name);

// The names of a catalog path: "\a\b\" gives a and b, "\" none.
std::vector<std::string_view> CatalogPathParts(std::string_view catalogPath);

// folder + "/" + name, with one "/" between them.
std::string JoinedPath(const std::string& folder, std::string_view name);

// root (a drive's mount point) followed by the catalog path ("\a\b", "\" for the root itself)
// in this system's form; nothing when a part of the path is not a safe entry name.
std::optional<std::string> SafePathOnMedium(const std::string& root, std::string_view catalogPath);
// The same with one more entry, name.
std::optional<std::string> SafePathOnMedium(const std::string& root, std::string_view catalogPath,
                                            std::string_view name);

} // namespace quorvex
