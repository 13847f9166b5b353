/*
 * Reads the ZIP end-of-central-directory record, and the Zip64 end record through its locator when
 * any field holds the all-ones escape. It also finds where the central directory really starts
 * when bytes stand in front of the archive. ApplyZip64Extra supplies 64-bit values for a central
 * header's escaped fields.
 */
#include "ZipRecords.h"

#include "ArchiveSource.h"
#include "base/ByteOrder.h"

namespace quorvex::zip
{

namespace
{

uint64_t GetU64(const uint8_t* p)
{
    return uint64_t(GetU32(p)) | uint64_t(GetU32(p + 4)) << 32;
}

bool CentralHeaderAt(TArchiveSource& src, int64_t pos)
{
    uint8_t sig[4];
    return pos >= 0 && src.ReadExact(pos, sig, 4) && GetU32(sig) == CentralHeaderSignature;
}

} // namespace

bool ReadEndRecord(TArchiveSource& src, int64_t recordPos, TEndRecord& out)
{
    uint8_t end[EndRecordLength];
    if (!src.ReadExact(recordPos, end, sizeof end)) return false;
    out.RecordPos = recordPos;
    out.Directory = GetU32(end + 16);
    out.DirectorySize = GetU32(end + 12);
    out.CommentLength = GetU16(end + 20);
    // Bytes 8 and 10 hold the entry counts, 12 the directory size and 16 its offset.
    const bool escaped = GetU16(end + 8) == 0xFFFF || GetU16(end + 10) == 0xFFFF ||
                         GetU32(end + 12) == Escape32 || GetU32(end + 16) == Escape32;
    if (!escaped) return true;

    uint8_t locator[Zip64LocatorLength];
    const int64_t locatorPos = recordPos - int64_t(Zip64LocatorLength);
    if (locatorPos < 0 || !src.ReadExact(locatorPos, locator, sizeof locator) ||
        GetU32(locator) != Zip64LocatorSignature)
        // Escaped values without Zip64 records: an archive of exactly 65,535 members, say.
        return GetU32(end + 16) != Escape32;
    // The Zip64 end record normally stands right before its locator; its stored offset
    // does not count bytes put in front of the archive.
    uint8_t end64[Zip64EndLength];
    const int64_t before = locatorPos - int64_t(Zip64EndLength);
    const uint64_t stored = GetU64(locator + 8);
    auto isEnd64 = [&](int64_t pos) {
        return pos >= 0 && src.ReadExact(pos, end64, sizeof end64) &&
               GetU32(end64) == Zip64EndSignature;
    };
    // The locator's stored offset is tried first, then the place right before the locator. Because
    // of the short-circuit, end64 holds the bytes of whichever position matched.
    if (!(stored <= uint64_t(src.Size()) && isEnd64(int64_t(stored))) && !isEnd64(before))
        return false;
    out.DirectorySize = GetU64(end64 + 40);
    out.Directory = GetU64(end64 + 48);
    return true;
}

int64_t LocateDirectory(TArchiveSource& src, const TEndRecord& end, int64_t base, int64_t& shift)
{
    shift = 0;
    if (end.Directory <= uint64_t(src.Size()) &&
        CentralHeaderAt(src, base + int64_t(end.Directory)))
        return base + int64_t(end.Directory);
    // A directory larger than everything before the end record cannot fit, so no fallback is
    // tried.
    if (end.DirectorySize > uint64_t(end.RecordPos)) return -1;
    // A Zip64 end record and its locator stand between the directory and the end record.
    for (const int64_t records : {int64_t(0), int64_t(Zip64EndLength + Zip64LocatorLength)}) {
        const int64_t directory = end.RecordPos - records - int64_t(end.DirectorySize);
        // A fallback is taken only past the stored offset plus base. A 200-byte directory stored
        // at 1000, with 500 bytes put in front, has its end record at 1700; it is found at 1500,
        // which gives shift 500.
        if (directory > int64_t(end.Directory) + base && CentralHeaderAt(src, directory)) {
            shift = directory - int64_t(end.Directory) - base;
            return directory;
        }
    }
    return -1;
}

void ApplyZip64Extra(const uint8_t* extra, size_t length, uint64_t& unpacked, uint64_t& packed,
                     uint64_t& localOffset)
{
    size_t pos = 0;
    while (pos + 4 <= length) {
        const uint16_t id = GetU16(extra + pos);
        const size_t size = GetU16(extra + pos + 2);
        pos += 4;
        if (size > length - pos) return;
        if (id == 1) {
            const uint8_t* v = extra + pos;
            size_t left = size;
            // Only escaped fields take a value, in the order unpacked, packed, local offset. With
            // just packed escaped, the first 8 bytes go to it; a field whose 8 bytes are missing
            // keeps its escape.
            for (uint64_t* field : {&unpacked, &packed, &localOffset}) {
                if (*field != Escape32) continue;
                if (left < 8) return;
                *field = GetU64(v);
                v += 8;
                left -= 8;
            }
            return;
        }
        pos += size;
    }
}

} // namespace quorvex::zip
