/*
 * Parses ARC and PAK member headers from an archive source and maps method numbers to display
 * names. Read gives each header's data position and the position of the next header, so the
 * directory can walk the chain header by header.
 */
#include "ArcHeaders.h"

#include "ArchiveSource.h"
#include "base/ByteOrder.h"
#include "DirectoryReader.h"

namespace quorvex
{

bool TArcHeaders::Read(TArchiveSource& src, int64_t pos, TArcHeader& out)
{
    uint8_t h[HeaderLength];
    const size_t got = src.ReadAt(pos, h, sizeof h);
    // Fewer than 25 bytes, a missing 1A byte, or method 0 (the 1A 00 end marker) all end the chain
    // with false.
    if (got < OldStoredHeaderLength || h[0] != 0x1A || h[1] == 0) return false;
    const bool oldStored = h[1] == 1;
    if (!oldStored && got < HeaderLength) return false;
    out.HeaderPos = pos;
    out.Method = h[1];
    out.Name = UpToNul(h + 2, 13);
    out.PackedSize = GetU32(h + 15);
    out.Date = GetU16(h + 19);
    out.Time = GetU16(h + 21);
    out.Crc = GetU16(h + 23);
    // Method 1 headers stop before the unpacked-size field, so the packed size is used for it and
    // the data starts 25 bytes after the header instead of 29.
    out.UnpackedSize = oldStored ? out.PackedSize : GetU32(h + 25);
    out.DataPos = pos + int64_t(oldStored ? OldStoredHeaderLength : HeaderLength);
    out.NextPos = out.DataPos + int64_t(out.PackedSize);
    return true;
}

const char* TArcHeaders::ArcMethodName(int method)
{
    static const char* const names[] = {nullptr,    "Stored",   "Stored",   "Packed",   "Squeezed",
                                        "crunched", "crunched", "crunched", "Crunched", "Squashed",
                                        "Pack10",   "Pack11",   "Pack12"};
    return MethodNameOf(names, std::size(names), method);
}

const char* TArcHeaders::PakMethodName(int method)
{
    static const char* const names[] = {nullptr,    "Stored",   "Stored",   "RLE",
                                        "Squeezed", "FIXEDLEN", "FIXEDLEN", "FIXEDLEN",
                                        "VARIBLE",  "VARIBLE",  "Crushed",  "Distill"};
    return MethodNameOf(names, std::size(names), method);
}

} // namespace quorvex
