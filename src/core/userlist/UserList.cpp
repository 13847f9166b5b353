/*
 * Keeps the user list's entries in a TResultList registered under UserListSlot of the context's
 * result lists, so records released elsewhere leave it. It tells a running search of each item
 * taken, so the file list holding that item is kept. AddItems and header clicks reorder the
 * entries through Resort, which builds a sort context from the column's keys and the browser
 * options.
 */
#include "userlist/UserList.h"

#include "browser/BrowserOptions.h"
#include "browser/Sorting.h"
#include "catalog/CatalogContext.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "userlist/UserListColumns.h"

#include <algorithm>

namespace quorvex
{

TUserList::TUserList(TCatalogContext& context, const TBrowserOptions& options)
    : m_context(context), m_options(options), m_entries(UserListSlot)
{
    m_context.ResultLists.Registered(UserListSlot) = &m_entries;
}

TUserList::~TUserList()
{
    TResultList*& registered = m_context.ResultLists.Registered(UserListSlot);
    // Another list registered in the slot meanwhile stays registered.
    if (registered == &m_entries) registered = nullptr;
}

TItemRec* TUserList::Item(int row) const
{
    return row >= 0 && row < Count() ? m_entries.Item(row) : nullptr;
}

bool TUserList::Add(TItemRec* item)
{
    if (!item || !m_entries.Add(item)) return false;
    TellSearchTaken(item);
    return true;
}

// The walk releases a file list it loaded only while nobody took anything from it.
void TUserList::TellSearchTaken(const TItemRec* item) const
{
    TSearchMark& search = m_context.Search;
    if (!item || !search.Running || !search.ItemTaken) return;
    // A file item's holder is its own node; any other item's holder is its node's parent, and an
    // item without a node tells nothing.
    TTreeNode* holder = ItemIs(item, ikFile) ? item->Node
                        : item->Node         ? item->Node->Parent()
                                             : nullptr;
    if (holder) search.ItemTaken(holder);
}

int TUserList::AddItems(const std::vector<TItemRec*>& items)
{
    const int added = m_entries.AddAll(items);
    if (added == 0) return 0;
    // Telling of an item that was in the list already does no harm.
    for (const TItemRec* item : items)
        TellSearchTaken(item);
    if (ItemsAdding) ItemsAdding();
    Resort();
    if (ItemsAdded) ItemsAdded(added);
    return added;
}

int TUserList::RemoveRows(const std::vector<int>& rows, int focus)
{
    // Rows {5, 2, 2, 9} with focus 6 are removed as {2, 5, 9}; two lie before the focus, so the
    // new focus is 4, then clamped to the shorter list.
    std::vector<int> sorted(rows);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    int removedBeforeFocus = 0;
    for (int row : sorted) {
        TItemRec* item = Item(row);
        if (!item) continue;
        m_entries.Remove(item);
        if (row < focus) ++removedBeforeFocus;
    }
    m_entries.Compact();
    if (Count() == 0) return -1;
    return std::clamp(focus - removedBeforeFocus, 0, Count() - 1);
}

void TUserList::Clear()
{
    m_entries.Clear();
}

void TUserList::SortByColumn(int column)
{
    if (column < 0 || column >= UserListColumnCount) return;
    if (column == m_sortColumn) {
        // A second click on the sort column reverses the current order in place instead of sorting
        // again.
        m_entries.Reverse();
        m_sortReversed = !m_sortReversed;
        return;
    }
    m_sortColumn = column;
    m_sortReversed = false;
    Resort();
}

void TUserList::Resort()
{
    TSortContext context;
    context.Key = UserListSortKey(m_sortColumn, false);
    context.DiskKey = UserListSortKey(m_sortColumn, true);
    context.Reverse = m_sortReversed;
    context.ArchivesAsFolders = m_options.ArchivesSortCheck;
    const bool reversed = m_sortReversed;
    m_entries.Reorder([&](std::vector<TItemRec*>& items) {
        // Whole catalogs, which the comparison finds equal to anything, come first (last when
        // reversed) in the order they were added; the rest is sorted.
        const auto rest = std::stable_partition(
            items.begin(), items.end(), [](TItemRec* rec) { return ItemIs(rec, ikCatalog); });
        std::vector<TItemRec*> sorted(rest, items.end());
        SortList(sorted, context);
        std::copy(sorted.begin(), sorted.end(), rest);
        // Example: catalogs C1 and C2 mixed with files f1 and f2 become C1, C2, f1, f2; when
        // reversed, the rotation moves the sorted rest before the catalogs.
        if (reversed) std::rotate(items.begin(), rest, items.end());
    });
}

} // namespace quorvex
