/*
 * Resolves a backslash path from the catalog node down. Each part is matched exactly against the
 * current node's children, loading subfolders first below the catalog. When no child matches, the
 * whole rest of the path is tried as a file name in that node's list.
 */
#include "catalog/ItemLookup.h"

#include "catalog/CatalogReader.h"
#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"

namespace quorvex
{

namespace
{

TTreeNode* ChildNamed(TTreeNode* node, std::string_view name)
{
    for (int i = 0; i < node->Count(); ++i)
        if (node->Child(i)->Text == name) return node->Child(i);
    return nullptr;
}

TFileRec* FileNamed(TTreeNode* node, std::string_view name)
{
    // Only disks and folders hold file lists; any other node, the catalog included, finds no file.
    if (!AsFolder(node->Data) && !AsDisk(node->Data)) return nullptr;
    LoadFiles(node);
    for (TFileRec* f = node->Data->Next; f; f = f->Next)
        if (f->Name() == name) return f;
    return nullptr;
}

} // namespace

TItemRec* TItemAt::Record() const
{
    if (File) return File;
    return Node ? Node->Data : nullptr;
}

TItemAt FindItemByPath(TTreeNode* catalog, std::string_view path)
{
    if (!catalog) return {};
    // Leading and trailing backslashes are ignored, so "\DISK\" finds the disk and an empty path
    // yields the catalog node.
    while (!path.empty() && path.front() == '\\')
        path.remove_prefix(1);
    while (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    TTreeNode* node = catalog;
    while (!path.empty()) {
        const size_t slash = path.find('\\');
        const std::string_view part = path.substr(0, slash);
        if (!AsCatalog(node->Data)) LoadSubfolders(node, false, false);
        if (TTreeNode* child = ChildNamed(node, part)) {
            node = child;
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            continue;
        }
        // The whole remainder, backslashes included, is taken as the file name, so an archive
        // member named "A\B" is found.
        if (TFileRec* file = FileNamed(node, path)) return {node, file};
        return {};
    }
    return {node, nullptr};
}

} // namespace quorvex
