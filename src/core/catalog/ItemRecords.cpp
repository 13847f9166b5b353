/*
 * Heap layouts of the item records. TText is a single allocation of length, bytes and a
 * terminating zero. A lone file record carries its name right behind it. A file block's records
 * are constructed one by one by Place and chained in order.
 */
#include "catalog/ItemRecords.h"

#include "catalog/ReadAheadStream.h"

#include <cstring>
#include <new>

namespace quorvex
{

void TText::Assign(std::string_view s)
{
    Reset();
    // An empty text stays null, so empty and absent cannot be told apart.
    if (s.empty()) return;
    const uint32_t n = static_cast<uint32_t>(s.size());
    m_data = new char[sizeof(uint32_t) + n + 1];
    std::memcpy(m_data, &n, sizeof n);
    std::memcpy(m_data + sizeof n, s.data(), n);
    m_data[sizeof n + n] = 0;
}

void TText::Reset()
{
    delete[] m_data;
    m_data = nullptr;
}

size_t TText::Length() const
{
    if (!m_data) return 0;
    uint32_t n;
    std::memcpy(&n, m_data, sizeof n);
    return n;
}

std::string_view TText::View() const
{
    if (!m_data) return {};
    return {m_data + sizeof(uint32_t), Length()};
}

TFileRec* TFileRec::New(std::string_view name)
{
    // Names beyond 255 bytes are cut because NameLen is one byte. The record and its name share
    // one allocation, which FreeFileRec pairs with ::operator delete.
    if (name.size() > MaxShortString) name = name.substr(0, MaxShortString);
    void* mem = ::operator new(sizeof(TFileRec) + name.size());
    auto* rec = new (mem) TFileRec;
    rec->KindFlags = ikFile;
    rec->NameLen = static_cast<uint8_t>(name.size());
    std::memcpy(rec->NameData(), name.data(), name.size());
    return rec;
}

void FreeFileRec(TFileRec* rec)
{
    if (!rec) return;
    rec->~TFileRec();
    ::operator delete(rec);
}

std::unique_ptr<unsigned char[]> TFileBlock::Allocate(size_t count, size_t nameBytes)
{
    std::unique_ptr<unsigned char[]> block(
        new unsigned char[sizeof(TFileBlock) + count * sizeof(TFileRec) + nameBytes]);
    // Only the header is constructed here; Place constructs each record.
    auto* head = new (block.get()) TFileBlock;
    head->Count = static_cast<uint32_t>(count);
    head->NameBytes = static_cast<uint32_t>(nameBytes);
    return block;
}

TFileRec* TFileBlock::Place(size_t i, size_t nameAt, size_t nameLen)
{
    auto* rec = new (Records() + i) TFileRec;
    rec->NameLen = static_cast<uint8_t>(nameLen);
    // NameOffset is measured from this record, so Name() works for block records as for lone ones.
    // The last record's Next stays null from construction.
    rec->NameOffset = static_cast<uint32_t>(Names() + nameAt - reinterpret_cast<char*>(rec));
    if (i > 0) Records()[i - 1].Next = rec;
    return rec;
}

TCatalogRec::TCatalogRec()
{
    KindFlags = ikCatalog | ifInScope;
}
// The destructor is defined here, where TReadAheadStream is complete, because std::unique_ptr
// needs the complete type to destroy Stream.
TCatalogRec::~TCatalogRec() = default;

} // namespace quorvex
