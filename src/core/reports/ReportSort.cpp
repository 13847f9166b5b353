/*
 * Orders report items by where they sit in the catalog trees they come from. RanksOf gives every
 * catalog and disk node of those trees a rank by case-folded name. EntryOf turns each item once
 * into a sort entry holding its rank, folder path and kind. CompareEntries orders those entries
 * under a cancellable stable sort, and the items are then copied back into the list in the new
 * order.
 */
#include "reports/ReportSort.h"

#include "browser/DisplayText.h"
#include "browser/Sorting.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"

#include <algorithm>
#include <unordered_map>

namespace quorvex
{

namespace
{

// What the order looks at, worked out once per item.
struct TSortEntry {
    TReportItem Item;
    const TTreeNode* Catalog = nullptr;
    // Stays -1 when the item has no record or node, or its catalog or disk is not ranked; such
    // entries come before ranked ones.
    int Rank = -1; // the item's place among all open catalogs and disks
    bool Disk = false;
    bool File = false; // files and archives
    QString Folder;    // case-folded path of the folder the item lies in
};

struct TRankKey {
    QString CatalogName;
    bool IsDisk;
    QString DiskName;
    int CatalogIndex;
    int DiskIndex;
    const TTreeNode* Node;
};

// Catalogs and disks of every tree the items come from, ordered by catalog name and then disk
// name (a catalog before its disks).
std::unordered_map<const TTreeNode*, int> RanksOf(const std::vector<TReportItem>& items)
{
    // Each tree is collected once, in the order its first item appears.
    std::vector<TCatalogTree*> trees;
    for (const TReportItem& item : items) {
        if (!item.Item || !item.Item->Node) continue;
        TCatalogTree* tree = item.Item->Node->Tree();
        if (tree && std::find(trees.begin(), trees.end(), tree) == trees.end())
            trees.push_back(tree);
    }
    std::vector<TRankKey> keys;
    for (TCatalogTree* tree : trees) {
        TTreeNode* root = tree->Root();
        for (int c = 0; c < root->Count(); ++c) {
            const TTreeNode* catalog = root->Child(c);
            const QString catalogName = DisplayText(catalog->Text).toCaseFolded();
            keys.push_back({catalogName, false, QString(), int(keys.size()), 0, catalog});
            for (int d = 0; d < catalog->Count(); ++d) {
                const TTreeNode* disk = catalog->Child(d);
                // Children that are not disks get no rank.
                if (!disk->Data || !ItemIs(disk->Data, ikDisk)) continue;
                keys.push_back({catalogName, true, DisplayText(disk->Text).toCaseFolded(),
                                int(keys.size()), d, disk});
            }
        }
    }
    // Names are already case-folded, so the plain compare ignores case. Stable sorting keeps tree
    // and child order among equal names.
    std::stable_sort(keys.begin(), keys.end(), [](const TRankKey& a, const TRankKey& b) {
        if (const int r = a.CatalogName.compare(b.CatalogName)) return r < 0;
        if (a.IsDisk != b.IsDisk) return !a.IsDisk;
        return a.DiskName.compare(b.DiskName) < 0;
    });
    std::unordered_map<const TTreeNode*, int> ranks;
    ranks.reserve(keys.size());
    // A node's rank is its key's position after sorting.
    for (size_t i = 0; i < keys.size(); ++i)
        ranks.emplace(keys[i].Node, int(i));
    return ranks;
}

TSortEntry EntryOf(const TReportItem& item, const std::unordered_map<const TTreeNode*, int>& ranks)
{
    TSortEntry e;
    e.Item = item;
    TItemRec* rec = item.Item;
    // Without a record or node the entry keeps its defaults: no catalog, rank -1, neither disk nor
    // file, and an empty folder.
    if (!rec || !rec->Node) return e;
    TTreeNode* node = ItemNode(rec);
    e.Catalog = OwningCatalog(node);
    const uint8_t kind = ItemKind(rec->KindFlags);
    e.Disk = kind == ikDisk;
    // Archives count as files, so plain folders sort before files and archives in the same folder.
    e.File = kind == ikFile || (kind == ikFolder && (rec->KindFlags & ifArchive));
    // A catalog item is ranked by its own catalog node; every other item is ranked by the disk it
    // lies on.
    const TTreeNode* placed = kind == ikCatalog ? e.Catalog : OwningDisk(node);
    if (const auto it = ranks.find(placed); it != ranks.end()) e.Rank = it->second;
    if (kind == ikFile || kind == ikFolder)
        e.Folder = DisplayText(ItemPath(rec, false, false)).toCaseFolded();
    return e;
}

template <typename T> int Cmp(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareEntries(const TSortEntry& a, const TSortEntry& b)
{
    // Within one catalog a disk goes before any non-disk item, whatever their ranks.
    if (a.Disk != b.Disk && a.Catalog && a.Catalog == b.Catalog) return a.Disk ? -1 : 1;
    if (const int r = Cmp(a.Rank, b.Rank)) return r;
    if (const int r = a.Folder.compare(b.Folder)) return r;
    // Equal entries give 0, which keeps them in list order under the stable sort.
    return Cmp(a.File, b.File);
}

} // namespace

bool SortReportItems(std::vector<TReportItem>& items, const std::function<bool()>& cancelRequested)
{
    // Fewer than two items need no ordering, and cancel is not asked.
    if (items.size() < 2) return true;
    const auto ranks = RanksOf(items);
    std::vector<TSortEntry> entries;
    entries.reserve(items.size());
    for (const TReportItem& item : items) {
        // Cancel is asked every 4096 entries, first at entry 0; stopping here leaves items
        // untouched.
        if (cancelRequested && (entries.size() & 0xFFFu) == 0 && cancelRequested()) return false;
        entries.push_back(EntryOf(item, ranks));
    }
    const bool completed = StableSortSteps(entries, CompareEntries, cancelRequested);
    // The entries are copied back even when the sort stopped, so every item is still present.
    for (size_t i = 0; i < entries.size(); ++i)
        items[i] = entries[i].Item;
    return completed;
}

} // namespace quorvex
