#pragma once
// tar, ustar, pax and GNU: one 512-byte header block per entry, the data padded to whole
// blocks. Names longer than the 100-byte field are put together from the ustar prefix, a GNU
// long-name entry or a pax "path" record; pax size and mtime records apply to the entry that
// follows; GNU sparse members, of the old GNU header and of the pax formats, list under their
// real name with their real size.

#include "DirectoryReader.h"
#include "TarSparse.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quorvex
{

class TTarDirectory : public TDirectoryReader
{
public:
    size_t HeaderLength() const override { return 512; }
    void Setup(TListingHost& host, TListingCursor& cursor) override;
    void ReadHeader(TListingHost& host, TListingCursor& cursor, int64_t headerPos,
                    std::span<const uint8_t> header) override;

private:
    // What entries before a member say about it: GNU long name and link entries, pax records.
    struct TNext {
        std::string Name;
        std::string LinkTarget;
        std::optional<uint64_t> Size;
        std::optional<uint64_t> Time;
        TPaxSparse Sparse;
    };
    TNext m_next;
};

} // namespace quorvex
