#include "retrieve/ItemPlace.h"

#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/FolderReader.h"
#include "platform/NativeNames.h"
#include "platform/SafeOutputFile.h"
#include "scan/NameCase.h"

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

namespace
{

// The entry of folder the scan would have catalogued as name; empty when there is none.
std::string EntryNamedAs(const std::string& folder, std::string_view name)
{
    TFolderReader reader(folder, true);
    if (reader.Result() != TFolderReader::Opened) return {};
    try {
        for (TFolderEntry entry; reader.Next(entry);) {
            std::string ruled = entry.Name;
            ApplyNameCaseRule(ruled);
            if (ruled == name) return entry.Name;
        }
    } catch (const EFolderReadError&) {
    }
    return {};
}

} // namespace

std::string FindBelow(const std::string& folder, std::string_view catalogNames)
{
    std::string path = folder;
    bool found = true; // once a part is missing, the rest is taken as catalogued
    for (std::string_view part : CatalogPathParts(catalogNames)) {
        std::string next = JoinedPath(path, part);
        if (found && !EntryExists(next)) {
            const std::string real = EntryNamedAs(path, part);
            if (real.empty())
                found = false;
            else
                next = JoinedPath(path, real);
        }
        path = std::move(next);
    }
    return path;
}

std::optional<std::string> FindOnMedium(const std::string& root, std::string_view catalogPath)
{
    const std::optional<std::string> exact = SafePathOnMedium(root, catalogPath);
    if (!exact || EntryExists(*exact)) return exact;
    return FindBelow(*SafePathOnMedium(root, ""), catalogPath);
}

std::optional<std::string> FindOnMedium(const std::string& root, std::string_view catalogPath,
                                        std::string_view name)
{
    const std::optional<std::string> exact = SafePathOnMedium(root, catalogPath, name);
    if (!exact || EntryExists(*exact)) return exact;
    return FindBelow(*SafePathOnMedium(root, ""),
                     std::string(catalogPath) + "\\" + std::string(name));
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
