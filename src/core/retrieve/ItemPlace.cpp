/*
 * Maps catalog items onto paths on a mounted medium and turns such paths into text the user reads.
 * The locate functions first try the exact path from SafePathOnMedium. When that path is missing,
 * they walk the catalog path part by part from the medium's root and take a case-insensitive match
 * only when exactly one entry fits. The Find forms keep only the path and drop the ambiguity flag.
 */
#include "retrieve/ItemPlace.h"

#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/FolderReader.h"
#include "platform/NativeNames.h"
#include "platform/SafeOutputFile.h"
#include "platform/Prompt.h"
#include "medium/MediumPath.h"

namespace quorvex
{

// A file pairs its own node with itself, any other record pairs its node with no file, and null
// gives an empty item.
TCurrentItem CurrentOf(TItemRec* rec)
{
    if (!rec) return {};
    if (TFileRec* file = AsFile(rec)) return {file->Node, file};
    return {rec->Node, nullptr};
}

// The inverse of CurrentOf: the file when set, else the node's record, and null when neither is
// there.
TItemRec* RecordOf(const TCurrentItem& item)
{
    if (item.File) return item.File;
    return item.Node ? item.Node->Data : nullptr;
}

std::string MediumFolderPath(const TCurrentItem& item)
{
    if (item.File) return ItemPath(item.File, true, true);
    // No node, or a node without a record, gives an empty string.
    return item.Node && item.Node->Data ? ItemPath(item.Node->Data, true, true) : std::string();
}

TFoundPath LocateBelow(const std::string& folder, std::string_view catalogNames)
{
    TFoundPath found;
    std::string path = folder;
    bool present = true; // once a part is missing, the rest is taken as catalogued
    for (std::string_view part : CatalogPathParts(catalogNames)) {
        std::string next = JoinedPath(path, part);
        // A part is checked only while every earlier part was present: one case-insensitive match
        // takes its place, several set Ambiguous, and none keeps the catalogued name; in the last
        // two cases every later part is joined unchecked. For example, DOCS\README.TXT under a
        // folder holding only "docs" becomes docs, and README.TXT is then checked inside it.
        if (present && !EntryExists(next)) {
            // The catalog may hold the name in another case than the medium (the scan gave
            // names in capitals its own case); taken only when no other entry fits as well.
            const std::vector<std::string> real = EntriesIgnoringCase(path, part);
            if (real.size() == 1) next = JoinedPath(path, real.front());
            found.Ambiguous = real.size() > 1;
            present = real.size() == 1;
        }
        path = std::move(next);
    }
    found.Path = std::move(path);
    return found;
}

std::string FindBelow(const std::string& folder, std::string_view catalogNames)
{
    // LocateBelow always sets Path, so the dereference holds; an ambiguous result gives the
    // catalogued path.
    return *LocateBelow(folder, catalogNames).Path;
}

TFoundPath LocateOnMedium(const std::string& root, std::string_view catalogPath)
{
    const std::optional<std::string> exact = SafePathOnMedium(root, catalogPath);
    // An unusable name (nothing) or an existing exact path is returned as is and never marked
    // ambiguous; only a missing path starts the part-by-part search from the medium's root.
    if (!exact || EntryExists(*exact)) return {exact, false};
    return LocateBelow(*SafePathOnMedium(root, ""), catalogPath);
}

TFoundPath LocateOnMedium(const std::string& root, std::string_view catalogPath,
                          std::string_view name)
{
    const std::optional<std::string> exact = SafePathOnMedium(root, catalogPath, name);
    if (!exact || EntryExists(*exact)) return {exact, false};
    // The name is joined to the folder path with a catalog backslash, so it is searched as one
    // more part.
    return LocateBelow(*SafePathOnMedium(root, ""),
                       std::string(catalogPath) + "\\" + std::string(name));
}

std::optional<std::string> FindOnMedium(const std::string& root, std::string_view catalogPath)
{
    // Ambiguous is dropped, so a caller gets the catalogued path in that case.
    return LocateOnMedium(root, catalogPath).Path;
}

std::optional<std::string> FindOnMedium(const std::string& root, std::string_view catalogPath,
                                        std::string_view name)
{
    return LocateOnMedium(root, catalogPath, name).Path;
}

void ReportAmbiguousName(IPrompt& prompt, const std::string& path)
{
    prompt.Inform(QStringLiteral("File not found"),
                  QStringLiteral("Sorry, the name \"") + ShownPath(path) +
                      QStringLiteral("\" matches several items on the media that differ only "
                                     "in letter case, and the catalog can not tell which one "
                                     "is meant.\rPlease update data for this media."),
                  TPromptIcon::Warning);
}

QString ShownPath(const std::string& nativePath)
{
    return NameFromNative(nativePath);
}

std::string_view StoredFileName(std::string_view stored)
{
    const size_t slash = stored.find_last_of("\\/");
    // With no separator the whole string comes back; a trailing separator gives an empty view.
    return slash == std::string_view::npos ? stored : stored.substr(slash + 1);
}

} // namespace quorvex
