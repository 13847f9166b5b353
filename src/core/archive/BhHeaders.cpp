/*
 * Parses one BH member header: the 37-byte fixed part is read at once, then the name, whose length
 * the fixed part gives and which sits right after it. The packed data follow the name, and the
 * next header follows the data, so the walk advances by the packed size.
 */
#include "BhHeaders.h"

#include "ArchiveSource.h"
#include "base/ByteOrder.h"
#include "DirectoryReader.h"

#include <vector>

namespace quorvex
{

bool TBhHeaders::Read(TArchiveSource& src, int64_t pos, TBhHeader& out)
{
    uint8_t h[HeaderLength];
    // A zero word at offset 4 is rejected like a missing signature, so it ends the chain.
    if (!src.ReadExact(pos, h, sizeof h) || h[0] != 'B' || h[1] != 'H' || h[2] != 5 || h[3] != 7 ||
        GetU16(h + 4) == 0)
        return false;
    // The reset keeps fields from a previously read header out of this one.
    out = TBhHeader();
    out.HeaderPos = pos;
    out.VersionMadeBy = h[7];
    out.VersionNeeded = h[8];
    out.Method = h[10];
    out.DosDateTime = GetU32(h + 11);
    out.PackedSize = GetU32(h + 15);
    out.UnpackedSize = GetU32(h + 19);
    out.Crc = GetU32(h + 23);
    out.Attributes = GetU16(h + 27);
    const uint16_t nameLength = GetU16(h + 33);
    std::vector<uint8_t> name(nameLength);
    // A name length of 0 reads nothing and gives an empty name.
    if (!src.ReadExact(pos + int64_t(HeaderLength), name.data(), nameLength)) return false;
    out.Name.assign(name.begin(), name.end());
    out.DataPos = pos + int64_t(HeaderLength) + nameLength;
    out.NextPos = out.DataPos + int64_t(out.PackedSize);
    return true;
}

const char* TBhHeaders::MethodName(int method)
{
    static const char* const names[] = {"Stored", "Fused", "Ionized"};
    return MethodNameOf(names, std::size(names), method);
}

} // namespace quorvex
