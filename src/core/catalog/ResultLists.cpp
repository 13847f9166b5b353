#include "catalog/ResultLists.h"

#include "catalog/CatalogContext.h"
#include "catalog/TreeNode.h"

#include <algorithm>
#include <utility>

namespace quorvex
{

bool TResultList::ContainsShared(const TItemRec* item) const
{
    if (m_held.load(std::memory_order_acquire) == 0) return false;
    std::lock_guard guard(m_lock);
    return Contains(item);
}

// The caller holds the lock.
bool TResultList::Append(TItemRec* item)
{
    if (!item || Contains(item)) return false;
    m_items.push_back(item);
    m_index.Insert(Count() - 1, m_items);
    return true;
}

bool TResultList::Add(TItemRec* item)
{
    std::lock_guard guard(m_lock);
    const bool added = Append(item);
    Counted();
    return added;
}

int TResultList::AddAll(const std::vector<TItemRec*>& items)
{
    std::lock_guard guard(m_lock);
    // Grown as push_back would grow it, so many small batches still cost linear time.
    const size_t needed = m_items.size() + items.size();
    if (needed > m_items.capacity()) m_items.reserve(std::max(needed, m_items.capacity() * 2));
    int added = 0;
    for (TItemRec* item : items)
        if (Append(item)) ++added;
    Counted();
    return added;
}

// The caller holds the lock and has taken the entry's record out of the index. True for the
// first entry emptied since the last compaction.
bool TResultList::EmptyEntry(int position)
{
    m_items[static_cast<size_t>(position)] = nullptr;
    Counted();
    return !std::exchange(m_needsCompact, true);
}

// The main thread is the only one that changes the list, so it looks without the lock first:
// most records released are in no list.
void TResultList::Remove(const TItemRec* item)
{
    const int position = Position(item);
    if (position < 0) return;
    bool firstEmptied = false;
    {
        std::lock_guard guard(m_lock);
        m_index.Erase(item, m_items);
        firstEmptied = EmptyEntry(position);
    }
    if (firstEmptied && OnCompactNeeded) OnCompactNeeded();
}

// A short list is looked through for records of the run, a long one asked for each record.
void TResultList::RemoveRun(const TFileRec* first, size_t count)
{
    if (m_index.Count() == 0) return;
    if (m_items.size() >= count) {
        for (size_t i = 0; i < count; ++i)
            Remove(first + i);
        return;
    }
    const auto begin = reinterpret_cast<uintptr_t>(first);
    const auto end = reinterpret_cast<uintptr_t>(first + count);
    for (const TItemRec* item : m_items) {
        const auto at = reinterpret_cast<uintptr_t>(item);
        if (at >= begin && at < end) Remove(item);
    }
}

void TResultList::Replace(const TItemRec* item, TItemRec* by)
{
    const int position = Position(item);
    if (position < 0) return;
    bool firstEmptied = false;
    {
        std::lock_guard guard(m_lock);
        m_index.Erase(item, m_items);
        if (!Contains(by)) {
            m_items[static_cast<size_t>(position)] = by;
            m_index.Insert(position, m_items);
            return;
        }
        firstEmptied = EmptyEntry(position);
    }
    if (firstEmptied && OnCompactNeeded) OnCompactNeeded();
}

void TResultList::Reindexed()
{
    m_index.Rebuild(m_items);
    Counted();
    m_needsCompact = false;
}

void TResultList::Compact()
{
    std::lock_guard guard(m_lock);
    std::erase(m_items, nullptr);
    Reindexed();
}

void TResultList::Sort(const std::function<bool(const TItemRec*, const TItemRec*)>& less)
{
    Reorder(
        [&](std::vector<TItemRec*>& items) { std::stable_sort(items.begin(), items.end(), less); });
}

void TResultList::Reorder(const std::function<void(std::vector<TItemRec*>& items)>& reorder)
{
    std::lock_guard guard(m_lock);
    std::erase(m_items, nullptr);
    reorder(m_items);
    Reindexed();
}

void TResultList::Reverse()
{
    Reorder([](std::vector<TItemRec*>& items) { std::reverse(items.begin(), items.end()); });
}

void TResultList::Clear()
{
    std::lock_guard guard(m_lock);
    std::vector<TItemRec*>().swap(m_items);
    m_index.Clear();
    Counted();
    m_needsCompact = false;
}

size_t TResultList::MemoryBytes() const
{
    return m_items.capacity() * sizeof(TItemRec*) + m_index.MemoryBytes();
}

TResultList*& TResultLists::Registered(TSlotIndex slot)
{
    return slot == DupSlot ? Duplicates : slot == UserListSlot ? UserList : Search;
}

TResultList* TResultLists::List(TSlotIndex slot) const
{
    switch (slot) {
    case SearchSlot:
        return Search;
    case UserListSlot:
        return UserList;
    case DupSlot:
        return Duplicates;
    }
    return nullptr;
}

bool TResultLists::Holds(const TItemRec* item) const
{
    for (const TResultList* list : {Search, UserList, Duplicates})
        if (list && list->Contains(item)) return true;
    return false;
}

// Also while the program closes: a close that stops half-way (a failed save) must not leave
// entries for the records already gone. An empty list costs nothing here.
void TResultLists::ClearSlots(const TItemRec* item)
{
    for (TResultList* list : {Search, UserList, Duplicates})
        if (list && list->Count() > 0) list->Remove(item);
}

void TResultLists::ClearSlots(const TFileRec* first, size_t count)
{
    for (TResultList* list : {Search, UserList, Duplicates})
        if (list) list->RemoveRun(first, count);
}

void TResultLists::ForgetAll()
{
    for (TResultList* list : {Search, UserList, Duplicates})
        if (list) list->Forget();
}

void TResultLists::HandOverSlots(const TItemRec* from, TItemRec* to)
{
    for (TResultList* list : {Search, UserList, Duplicates})
        if (list && list->Count() > 0) list->Replace(from, to);
}

void TResultLists::CompactPending()
{
    if (ProgramClosing) return;
    for (TResultList* list : {Search, UserList, Duplicates})
        if (list && list->NeedsCompact()) list->Compact();
}

namespace
{

const TResultList* ListOf(const TItemRec* item, TSlotIndex slot)
{
    if (!item || !item->Node || !item->Node->Tree()) return nullptr;
    return ContextOf(item->Node).ResultLists.List(slot);
}

} // namespace

bool InList(const TItemRec* item, TSlotIndex slot)
{
    const TResultList* list = ListOf(item, slot);
    return list && list->Contains(item);
}

int ListPosition(const TItemRec* item, TSlotIndex slot)
{
    const TResultList* list = ListOf(item, slot);
    return list ? list->Position(item) : -1;
}

} // namespace quorvex
