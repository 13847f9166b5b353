#include "catalog/ItemIndex.h"

#include <algorithm>
#include <bit>

namespace quorvex
{

namespace
{
constexpr int32_t Free = -1;
constexpr size_t MinCells = 16;
constexpr size_t NotFound = ~size_t{0};
} // namespace

size_t TItemIndex::Home(const TItemRec* item) const
{
    // Records lie at least 8 bytes apart; the multiplier spreads neighbours over the table.
    const uint64_t key = reinterpret_cast<uintptr_t>(item) >> 3;
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> m_shift);
}

size_t TItemIndex::CellOf(const TItemRec* item, const TItems& items) const
{
    if (m_cells.empty()) return NotFound;
    const size_t mask = m_cells.size() - 1;
    for (size_t cell = Home(item);; cell = (cell + 1) & mask) {
        const int32_t position = m_cells[cell];
        if (position == Free) return NotFound;
        if (items[static_cast<size_t>(position)] == item) return cell;
    }
}

int TItemIndex::Find(const TItemRec* item, const TItems& items) const
{
    const size_t cell = CellOf(item, items);
    return cell == NotFound ? -1 : m_cells[cell];
}

void TItemIndex::Place(int position, const TItems& items)
{
    const size_t mask = m_cells.size() - 1;
    size_t cell = Home(items[static_cast<size_t>(position)]);
    while (m_cells[cell] != Free)
        cell = (cell + 1) & mask;
    m_cells[cell] = position;
}

void TItemIndex::Insert(int position, const TItems& items)
{
    if (size_t(m_count + 1) * 2 > m_cells.size()) {
        // items holds the new entry already: the rebuild indexes it with the rest.
        Rebuild(items);
        return;
    }
    Place(position, items);
    ++m_count;
}

void TItemIndex::Erase(const TItemRec* item, const TItems& items)
{
    size_t hole = CellOf(item, items);
    if (hole == NotFound) return;
    // Linear probing without tombstones: later cells of the run that may sit in the hole move
    // back, so every entry stays reachable from its home cell.
    const size_t mask = m_cells.size() - 1;
    for (size_t cell = (hole + 1) & mask;; cell = (cell + 1) & mask) {
        const int32_t position = m_cells[cell];
        if (position == Free) break;
        const size_t home = Home(items[static_cast<size_t>(position)]);
        if (((cell - home) & mask) >= ((cell - hole) & mask)) {
            m_cells[hole] = position;
            hole = cell;
        }
    }
    m_cells[hole] = Free;
    --m_count;
}

void TItemIndex::Rebuild(const TItems& items)
{
    int live = 0;
    for (const TItemRec* item : items)
        if (item) ++live;
    if (live == 0) {
        Clear();
        return;
    }
    // Between a quarter and half of the cells used, so a growing list rebuilds only when it
    // has doubled.
    const size_t cells = std::max(MinCells, std::bit_ceil(size_t(live) * 2 + 1));
    std::vector<int32_t>(cells, Free).swap(m_cells);
    m_shift = 64 - std::countr_zero(cells);
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) Place(static_cast<int>(i), items);
    m_count = live;
}

void TItemIndex::Clear()
{
    std::vector<int32_t>().swap(m_cells);
    m_shift = 64;
    m_count = 0;
}

} // namespace quorvex
