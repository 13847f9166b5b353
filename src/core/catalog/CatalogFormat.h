#pragma once
// Primitive encodings of the catalog file: packed little-endian fields, strings with a
// 16-bit length (at most 4096 bytes) and short strings with an 8-bit length.

#include "base/ByteOrder.h"
#include "catalog/ItemRecords.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quorvex
{

class TReadAheadStream;
class TWriteTarget;

inline constexpr char CatalogSignature[] = "Catalog 1.01"; // written with its zero byte
constexpr size_t SignatureSize = 13;
constexpr size_t DiskCountsSize = 24;   // RecordLength .. FileDescBytes
constexpr size_t DiskRunSize = 47;      // MediaType .. Reserved91
constexpr size_t FolderRunSize = 39;    // FilesOffset .. CategoryByte
constexpr size_t FileRunSize = 18;      // Attr .. CategoryByte
constexpr size_t MinFileEntrySize = 21; // name length, run, description length

// Checked reads from the catalog's stream: a short read is a damaged catalog.
class TCatalogInput
{
public:
    explicit TCatalogInput(TReadAheadStream& stream) : m_stream(stream) {}
    TReadAheadStream& Stream() { return m_stream; }
    void Read(void* dest, size_t count);
    uint8_t U8();
    int32_t I32();
    std::string String();      // L > 4096 skips the text and fails "String data too long!"
    std::string ShortString(); // up to 255 characters
    void SkipString();

private:
    TReadAheadStream& m_stream;
};

// Field encoders over a write target.
void WriteU8(TWriteTarget& out, uint8_t v);
void WriteI32(TWriteTarget& out, int32_t v);
void WriteString(TWriteTarget& out, std::string_view text);   // capped at 4096 bytes
void WriteShortString(TWriteTarget& out, std::string_view s); // capped at 255

// The fixed runs of the records, field by field.
void DecodeDiskRun(const unsigned char* p, TDiskRec& d);
void EncodeDiskRun(unsigned char* p, const TDiskRec& d);
void DecodeFolderRun(const unsigned char* p, TFolderRec& f);
void EncodeFolderRun(unsigned char* p, const TFolderRec& f);
void DecodeFileRun(const unsigned char* p, TFileRec& f);
void EncodeFileRun(unsigned char* p, const TFileRec& f);
void EncodeDiskCounts(unsigned char* p, const TDiskRec& d);

} // namespace quorvex
