#pragma once
// The three lists that hold pointers into item records (search results, user list,
// duplicates). Each list knows where every record it holds stands, so releasing a record can
// clear its entries; the owner compacts the list afterwards.

#include "catalog/ItemIndex.h"
#include "catalog/ItemRecords.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace quorvex
{

class TResultList
{
public:
    explicit TResultList(TSlotIndex slot) : m_slot(slot) {}
    TResultList(const TResultList&) = delete;
    TResultList& operator=(const TResultList&) = delete;

    TSlotIndex Slot() const { return m_slot; }
    const std::vector<TItemRec*>& Items() const { return m_items; }
    int Count() const { return static_cast<int>(m_items.size()); }
    TItemRec* Item(int i) const { return m_items[static_cast<size_t>(i)]; }

    // The list is changed on the main thread only, so that thread reads it as it is.
    bool Contains(const TItemRec* item) const { return Position(item) >= 0; }
    // The entry holding item; -1 when it is in no entry.
    int Position(const TItemRec* item) const { return m_index.Find(item, m_items); }
    // For a search worker reading while the main thread may change the list.
    bool ContainsShared(const TItemRec* item) const;

    // Appends item; refused when it is in the list already.
    bool Add(TItemRec* item);
    // Add for each of items in turn under one lock; returns how many went in.
    int AddAll(const std::vector<TItemRec*>& items);
    // Empties the entry holding item, if any.
    void Remove(const TItemRec* item);
    // Remove for each record of the run (a file block's records).
    void RemoveRun(const TFileRec* first, size_t count);
    // Puts by into the entry holding item; item leaves the list. When by is in the list
    // already, item's entry is only emptied, so no record stands in it twice.
    void Replace(const TItemRec* item, TItemRec* by);
    // Drops emptied entries.
    void Compact();
    // Drops every entry; the records are not touched, so they may be gone already.
    void Clear();
    void Forget() { Clear(); }
    // Stable reordering by less (entries must not be empty).
    void Sort(const std::function<bool(const TItemRec*, const TItemRec*)>& less);
    // Lets reorder put the entries (none empty) in another order, keeping each exactly once.
    void Reorder(const std::function<void(std::vector<TItemRec*>& items)>& reorder);
    void Reverse();
    bool NeedsCompact() const { return m_needsCompact; }
    // Heap bytes the list takes: its entries and the index of their positions.
    size_t MemoryBytes() const;

    // Called when an entry was emptied, so the owning window can schedule a compaction.
    std::function<void()> OnCompactNeeded;

private:
    bool Append(TItemRec* item);
    bool EmptyEntry(int position);
    void Reindexed(); // after the entries were moved about
    void Counted() { m_held.store(m_index.Count(), std::memory_order_release); }

    TSlotIndex m_slot;
    std::vector<TItemRec*> m_items;
    TItemIndex m_index;
    bool m_needsCompact = false;
    // Held by the main thread while it changes the list and by a worker while it reads it.
    mutable std::mutex m_lock;
    std::atomic<int> m_held{0}; // records in the list, so a worker skips the lock when none
};

// The lists the program has; a list that is not registered (its window does not exist) is
// null and holds nothing.
struct TResultLists {
    TResultList* Search = nullptr;
    TResultList* UserList = nullptr;
    TResultList* Duplicates = nullptr;
    bool ProgramClosing = false; // the lists are not compacted while the program closes

    TResultList* List(TSlotIndex slot) const;
    // Where the list of slot is registered.
    TResultList*& Registered(TSlotIndex slot);
    // Whether any list holds item.
    bool Holds(const TItemRec* item) const;
    // item leaves every list; called before the record is freed.
    void ClearSlots(const TItemRec* item);
    // The same for each record of the run.
    void ClearSlots(const TFileRec* first, size_t count);
    void ForgetAll();
    // Wherever from stands in a list, to takes its place; from is left in none.
    void HandOverSlots(const TItemRec* from, TItemRec* to);
    // Compacts every list that had entries cleared.
    void CompactPending();
};

// Whether the item of a catalog tree stands in the list of slot, and where (-1: nowhere).
// Records hung in no tree are in no list.
bool InList(const TItemRec* item, TSlotIndex slot);
int ListPosition(const TItemRec* item, TSlotIndex slot);

} // namespace quorvex
