#pragma once
// Where each record stands in a vector of record pointers, found by the record's address.
// The table holds only positions (4 bytes a cell, at most half the cells used); the record a
// cell stands for is read from the vector, so the vector must not change behind its back.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvex
{

struct TItemRec;

class TItemIndex
{
public:
    using TItems = std::vector<TItemRec*>;

    // Position of item in items, -1 when it has none.
    int Find(const TItemRec* item, const TItems& items) const;
    // items[position] (not null, not indexed yet) becomes findable.
    void Insert(int position, const TItems& items);
    // item (indexed, still at its position in items) is no longer found.
    void Erase(const TItemRec* item, const TItems& items);
    // Indexes every entry of items that is not null.
    void Rebuild(const TItems& items);
    void Clear();
    int Count() const { return m_count; }
    size_t MemoryBytes() const { return m_cells.capacity() * sizeof(int32_t); }

private:
    size_t Home(const TItemRec* item) const;
    size_t CellOf(const TItemRec* item, const TItems& items) const;
    void Place(int position, const TItems& items);

    std::vector<int32_t> m_cells; // positions, -1 = free; size a power of two
    int m_shift = 64;
    int m_count = 0;
};

} // namespace quorvex
