#include "retrieve/ItemPlace.h"

#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/NativeNames.h"

namespace quorvex
{

TCurrentItem CurrentOf(TItemRec* rec)
{
    if (!rec) return {};
    if (TFileRec* file = AsFile(rec)) return {file->Node, file};
    return {rec->Node, nullptr};
}

TItemRec* RecordOf(const TCurrentItem& item)
{
    if (item.File) return item.File;
    return item.Node ? item.Node->Data : nullptr;
}

std::string MediumFolderPath(const TCurrentItem& item)
{
    if (item.File) return ItemPath(item.File, true, true);
    return item.Node && item.Node->Data ? ItemPath(item.Node->Data, true, true) : std::string();
}

bool SafeEntryName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::optional<std::string> PathOnMedium(const std::string& root, std::string_view catalogPath)
{
    std::string path = root;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    size_t start = 0;
    while (start <= catalogPath.size()) {
        size_t end = catalogPath.find('\\', start);
        if (end == std::string_view::npos) end = catalogPath.size();
        const std::string_view part = catalogPath.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue; // the leading and trailing "\"
        if (!SafeEntryName(part)) return std::nullopt;
        if (path.empty() || path.back() != '/') path += '/';
        path += part;
    }
    return path;
}

std::optional<std::string> PathOnMedium(const std::string& root, std::string_view catalogPath,
                                        std::string_view name)
{
    if (!SafeEntryName(name)) return std::nullopt;
    std::optional<std::string> path = PathOnMedium(root, catalogPath);
    if (!path) return std::nullopt;
    if (path->empty() || path->back() != '/') *path += '/';
    *path += name;
    return path;
}

QString ShownPath(const std::string& nativePath)
{
    return NameFromNative(nativePath);
}

std::string_view StoredFileName(std::string_view stored)
{
    const size_t slash = stored.find_last_of("\\/");
    return slash == std::string_view::npos ? stored : stored.substr(slash + 1);
}

} // namespace quorvex
