#pragma once
// gzip and the older single-file compressors sharing its first byte: one member, named
// after the stored name or the archive itself. A gzip file of several members (streams
// written one after the other) lists as its first member, with the trailer at the end of
// the file; the extractor unpacks them all.

#include "DirectoryReader.h"

#include <string>

namespace quorvex
{

class TArchiveSource;

// A gzip member header: the fixed 10 bytes and the optional fields behind them.
struct TGzipHeader {
    bool Stream = false; // 1F 8B or 1F 9E; else one of the older compressors
    uint8_t Magic = 0;   // the second byte
    uint8_t Method = 0;
    uint8_t Flags = 0;
    uint32_t UnixTime = 0;
    uint16_t ExtraLength = 0; // XLEN, 0 without FEXTRA
    std::string Name;         // the stored name (at most 255 bytes), empty without FNAME
    int64_t DataPos = -1;     // after every field; -1 when they run past the end of the file

    static constexpr uint8_t FlagHeaderCrc = 0x02;
    static constexpr uint8_t FlagExtra = 0x04;
    static constexpr uint8_t FlagName = 0x08;
    static constexpr uint8_t FlagComment = 0x10;
    static constexpr uint8_t FlagEncrypted = 0x20;
    static constexpr int64_t OlderDataStart = 3;
};

// The header at `pos`; false when no gzip or older compressor magic stands there.
bool ReadGzipHeader(TArchiveSource& src, int64_t pos, TGzipHeader& out);

class TGzipDirectory : public TDirectoryReader
{
public:
    size_t HeaderLength() const override { return 10; }
    void Setup(TListingHost& host, TListingCursor& cursor) override;
    void ReadHeader(TListingHost& host, TListingCursor& cursor, int64_t headerPos,
                    std::span<const uint8_t> header) override;
};

} // namespace quorvex
