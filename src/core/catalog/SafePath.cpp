/*
 * Splits a backslash-separated catalog path into names, checks that each name can only ever be one
 * entry of a folder, and appends the names to a root with single slashes. One unsafe name makes
 * the whole result empty, so a path either stays below the root or is not given at all.
 */
#include "catalog/SafePath.h"

namespace quorvex
{

bool SafeEntryName(std::string_view name)
{
    // The pattern is built with an explicit length of 2 because a plain literal would end at the
    // zero byte and leave only "/" to search for.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::vector<std::string_view> CatalogPathParts(std::string_view catalogPath)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Empty pieces are skipped, so leading, trailing or doubled separators add nothing: "\a\\b\"
    // gives a and b. An empty path gives no parts and leaves the loop after one round.
    while (start <= catalogPath.size()) {
        size_t end = catalogPath.find('\\', start);
        if (end == std::string_view::npos) end = catalogPath.size();
        if (end > start) parts.push_back(catalogPath.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string JoinedPath(const std::string& folder, std::string_view name)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/') path += '/';
    path += name;
    return path;
}

std::optional<std::string> SafePathOnMedium(const std::string& root, std::string_view catalogPath)
{
    std::string path = root;
    // Trailing slashes go, but a lone "/" stays; JoinedPath then adds no second slash, so root "/"
    // with "\a" gives "/a", and "/mnt/x/" with "\a" gives "/mnt/x/a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    for (std::string_view part : CatalogPathParts(catalogPath)) {
        if (!SafeEntryName(part)) return std::nullopt;
        path = JoinedPath(path, part);
    }
    return path;
}

std::optional<std::string> SafePathOnMedium(const std::string& root, std::string_view catalogPath,
                                            std::string_view name)
{
    // The extra name is checked before the path, so a bad name refuses even when the path itself
    // is fine.
    if (!SafeEntryName(name)) return std::nullopt;
    std::optional<std::string> path = SafePathOnMedium(root, catalogPath);
    if (path) *path = JoinedPath(*path, name);
    return path;
}

} // namespace quorvex
