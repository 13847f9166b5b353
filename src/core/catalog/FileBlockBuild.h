#pragma once
// The one way a file list's block (TFileBlock) is built, whoever supplies the records: a scan,
// a stored list, or a chain of records being packed or copied.

#include "catalog/ItemRecords.h"

#include <cstddef>
#include <memory>

namespace quorvex
{

// A block of count records with nameBytes of names in all. For i = 0, 1, ... in turn, record
// i gets nameLengthOf(i) bytes of the names run, then fillRecord(record, i) sets its fields
// and copies its name into NameData(). When fillRecord throws, the records made so far are
// destroyed and nothing is kept.
template <class NameLengthOf, class FillRecord>
std::unique_ptr<unsigned char[]> BuildBlock(size_t count, size_t nameBytes,
                                            NameLengthOf&& nameLengthOf, FillRecord&& fillRecord)
{
    auto block = TFileBlock::Allocate(count, nameBytes);
    TFileBlock* head = TFileBlock::Of(block.get());
    size_t nameAt = 0;
    size_t placed = 0;
    try {
        for (size_t i = 0; i < count; ++i) {
            const size_t nameLen = nameLengthOf(i);
            TFileRec* rec = head->Place(i, nameAt, nameLen);
            placed = i + 1;
            nameAt += nameLen;
            fillRecord(*rec, i);
        }
    } catch (...) {
        for (size_t i = 0; i < placed; ++i)
            head->Records()[i].~TFileRec();
        throw;
    }
    return block;
}

} // namespace quorvex
