#pragma once
// The user list: catalog items of any kind the user collects from the other lists, kept only
// in memory. Entries are record pointers the released records leave; a record is never in it
// twice; the list stays in the order of its sort column and direction.

#include "catalog/ResultLists.h"

#include <functional>
#include <vector>

namespace quorvex
{

class TCatalogContext;
struct TBrowserOptions;

class TUserList
{
public:
    // Registers the list with the context's result lists, so released records leave it.
    TUserList(TCatalogContext& context, const TBrowserOptions& options);
    ~TUserList();
    TUserList(const TUserList&) = delete;
    TUserList& operator=(const TUserList&) = delete;

    TResultList& Entries() { return m_entries; }
    const TResultList& Entries() const { return m_entries; }
    int Count() const { return m_entries.Count(); }
    // Null for an entry emptied by a released record until the list is packed.
    TItemRec* Item(int row) const;
    bool Contains(const TItemRec* item) const { return item && m_entries.Contains(item); }
    // The row of item; -1 when it is not in the list.
    int RowOf(const TItemRec* item) const { return item ? m_entries.Position(item) : -1; }

    // Appends item unless it is null or in the list already. A running search is told, so it
    // keeps the file list the item belongs to.
    bool Add(TItemRec* item);
    // Adds each item, then puts the list in the order of its sort column and direction.
    // Returns how many were added. When any were, ItemsAdding runs before the new entries
    // (appended after the old ones) are sorted in, and ItemsAdded afterwards.
    int AddItems(const std::vector<TItemRec*>& items);
    // Removes the rows (any order, duplicates and bad rows ignored) and packs the list.
    // Returns the row to focus afterwards: the former focus moved up by the removed rows
    // before it, at most the last row; -1 when the list is empty.
    int RemoveRows(const std::vector<int>& rows, int focus);
    void Clear();

    // A header click: sorts by column, or reverses the order when the list is sorted by it.
    void SortByColumn(int column);
    // Sorts again by the sort column in the sort direction.
    void Resort();
    int SortColumn() const { return m_sortColumn; }
    bool SortReversed() const { return m_sortReversed; }

    // The window showing the list follows additions made from other windows.
    std::function<void()> ItemsAdding;
    std::function<void(int added)> ItemsAdded;

private:
    void TellSearchTaken(const TItemRec* item) const;
    TCatalogContext& m_context;
    const TBrowserOptions& m_options;
    TResultList m_entries;
    int m_sortColumn = 0;
    bool m_sortReversed = false;
};

} // namespace quorvex
