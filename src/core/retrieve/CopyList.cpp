/*
 * Turns a selection of catalog items into the ordered list a copy run works through, and supplies
 * the folder browser's caption and the test for its sub-folder box. BuildCopyList keeps the files,
 * folders and archives that belong to a disk and measures each from the catalog. It sorts them by
 * disk, folder path and kind, then drops every entry lying below a selected folder of the same
 * disk, since that folder's copy brings it along.
 */
#include "retrieve/CopyList.h"

#include "browser/CommandStates.h"
#include "browser/DisplayText.h"
#include "browser/ItemText.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"

#include <algorithm>
#include <map>
#include <set>

namespace quorvex
{

namespace
{

// The folder's catalogued total, less the totals of its direct sub-folders in the tree when those
// are not copied, scaled down by CurrencyScale and never below zero: totals 100, 30 and 50 with
// copySubfolders false leave 20 before scaling.
int64_t FolderBytes(TTreeNode* node, bool copySubfolders)
{
    const auto* folder = AsFolder(node->Data);
    int64_t total = folder->TotalSize;
    if (!copySubfolders)
        for (int i = 0; i < node->Count(); ++i)
            if (const auto* sub = AsFolder(node->Child(i)->Data)) total -= sub->TotalSize;
    return std::max<int64_t>(0, total / CurrencyScale);
}

// A selected folder's own catalog path, in the form the nested-item test compares: FolderPath
// "\docs" and name "old" give "\docs\old", while the root "\" gives "\old" with no doubled
// separator.
std::string OwnPath(const TCopyEntry& e)
{
    return e.FolderPath == "\\" ? "\\" + e.Name : e.FolderPath + "\\" + e.Name;
}

} // namespace

std::vector<TCopyEntry> BuildCopyList(const std::vector<TItemRec*>& items, bool copySubfolders)
{
    std::vector<TCopyEntry> list;
    std::map<const TTreeNode*, size_t> diskOrder; // disks of the same name stay apart
    for (TItemRec* rec : items) {
        // Null records, items of other kinds and items without a node are passed over silently, as
        // are items no disk owns just below.
        if (!rec || !(ItemIs(rec, ikFile) || ItemIs(rec, ikFolder)) || !rec->Node) continue;
        TCopyEntry e;
        e.Item = rec;
        e.Disk = OwningDisk(rec->Node);
        if (!e.Disk) continue;
        if (const TFileRec* file = AsFile(rec)) {
            e.FolderPath = ItemPath(rec, true, true);
            e.Name = file->Name();
            e.Bytes = std::max<int64_t>(0, file->Size);
        } else {
            e.FolderPath = ItemPath(rec, false, true);
            e.Name = rec->Node->Text;
            // An archive item takes this branch but counts as a file, measured by its whole
            // catalogued total without the sub-folder rule or the floor at zero.
            e.IsFolder = !IsArchiveNode(rec);
            e.Bytes = e.IsFolder ? FolderBytes(rec->Node, copySubfolders)
                                 : AsFolder(rec)->TotalSize / CurrencyScale;
        }
        // emplace keeps the first index, so each disk node is numbered by its first appearance in
        // the selection.
        diskOrder.emplace(e.Disk, diskOrder.size());
        list.push_back(std::move(e));
    }

    std::stable_sort(list.begin(), list.end(), [&](const TCopyEntry& a, const TCopyEntry& b) {
        // Disks sort by displayed name, ignoring case; two disk nodes with the same name still
        // form separate runs, ordered by when each was first selected.
        if (a.Disk != b.Disk) {
            const int byName =
                DisplayText(a.Disk->Text).compare(DisplayText(b.Disk->Text), Qt::CaseInsensitive);
            if (byName != 0) return byName < 0;
            return diskOrder[a.Disk] < diskOrder[b.Disk];
        }
        const int byPath =
            DisplayText(a.FolderPath).compare(DisplayText(b.FolderPath), Qt::CaseInsensitive);
        if (byPath != 0) return byPath < 0;
        // Within one folder path, folders come before files; stable_sort keeps the selection order
        // for anything else that ties.
        return a.IsFolder && !b.IsFolder;
    });

    // An item inside a selected folder of the same disk is copied with that folder.
    std::set<std::pair<const TTreeNode*, std::string>> folders;
    for (const TCopyEntry& e : list)
        if (e.IsFolder) folders.emplace(e.Disk, OwnPath(e));
    std::vector<TCopyEntry> kept;
    kept.reserve(list.size());
    for (const TCopyEntry& e : list) {
        bool nested = false;
        // Walks up the entry's folder path, testing each ancestor against the selected folders:
        // "\docs\old\x" tests itself, then "\docs\old", then "\docs", where rfind finds position
        // 0, the erase leaves an empty string and the loop ends; the root "\" alone is never
        // tested.
        for (std::string path = e.FolderPath; !nested && path.size() > 1;) {
            nested = folders.count({e.Disk, path}) > 0;
            const size_t cut = path.rfind('\\');
            if (cut == std::string::npos) break;
            path.erase(cut);
        }
        if (!nested) kept.push_back(e);
    }
    return kept;
}

QString CopyCaption(const std::vector<TItemRec*>& items)
{
    // Zero items fall to the plural form, "Copy 0 selected items to:".
    if (items.size() == 1)
        return QStringLiteral("Copy \"") + ItemName(items.front()) + QStringLiteral("\" to:");
    return QStringLiteral("Copy ") + QString::number(items.size()) +
           QStringLiteral(" selected items to:");
}

bool SelectionHoldsFolder(const std::vector<TItemRec*>& items)
{
    return std::any_of(items.begin(), items.end(), [](const TItemRec* rec) {
        return ItemIs(rec, ikFolder) && !IsArchiveNode(rec);
    });
}

} // namespace quorvex
