/*
 * A found list hooks its result list into a slot of the shared result lists for its lifetime. It
 * removes rows by record, packs the list afterwards and works out where the focus lands.
 */
#include "search/FoundList.h"

#include <algorithm>

namespace quorvex
{

TFoundList::TFoundList(TResultLists& lists, TSlotIndex slot) : m_lists(lists), m_entries(slot)
{
    m_lists.Registered(slot) = &m_entries;
}

TFoundList::~TFoundList()
{
    TResultList*& registered = m_lists.Registered(m_entries.Slot());
    // The slot is cleared only while it still points at this list, so a list registered later in
    // the same slot stays hooked.
    if (registered == &m_entries) registered = nullptr;
}

int TFoundList::RemoveRows(const std::vector<int>& rows, int focus)
{
    int removedBeforeFocus = 0;
    std::vector<int> sorted(rows);
    std::sort(sorted.begin(), sorted.end());
    // Duplicates are dropped so a row given twice shifts the focus once: rows {5, 2, 2} with focus
    // 4 count row 2 once and give focus 3.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (int row : sorted) {
        if (row < 0 || row >= Count()) continue;
        TItemRec* item = m_entries.Item(row);
        if (!item) continue;
        m_entries.Remove(item);
        if (FoundCount > 0) --FoundCount;
        if (row < focus) ++removedBeforeFocus;
    }
    m_entries.Compact();
    if (Count() == 0) return -1;
    return std::clamp(focus - removedBeforeFocus, 0, Count() - 1);
}

void TFoundList::Clear()
{
    m_entries.Clear();
    FoundCount = 0;
}

} // namespace quorvex
