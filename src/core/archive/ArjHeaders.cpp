/*
 * Parses ARJ basic headers and walks their extended-header chain to find where a member's packed
 * data and the next header begin. Read checks the id bytes and the stored size, takes the fixed
 * fields at fixed offsets, then reads the name and comment after the fixed part, whose length is
 * given in its first byte. MethodName maps method codes to names through the shared table helper.
 */
#include "ArjHeaders.h"

#include "ArchiveSource.h"
#include "base/ByteOrder.h"
#include "DirectoryReader.h"

#include <algorithm>
#include <cstring>

namespace quorvex
{

namespace
{

// This is the upper bound on the basic header size. It also sizes the stack buffer in Read, so a
// larger stored size is rejected before anything is read.
constexpr uint16_t MaxBasicHeader = 2600;
constexpr uint8_t MinFixedPart = 30;

} // namespace

bool TArjHeaders::Read(TArchiveSource& src, int64_t pos, TArjHeader& out)
{
    uint8_t id[4];
    if (!src.ReadExact(pos, id, sizeof id) || id[0] != 0x60 || id[1] != 0xEA) return false;
    const uint16_t size = GetU16(id + 2);
    // A size of 0 is the end marker.
    if (size == 0 || size > MaxBasicHeader) return false;
    uint8_t b[MaxBasicHeader];
    if (!src.ReadExact(pos + 4, b, size)) return false;
    // The fixed part has grown over the versions (ARJ 3 adds the access and creation
    // dates): the name follows it wherever it ends.
    const uint8_t fixed = b[0];
    // The fixed part must cover the fields read below, which end at offset 28, and must fit inside
    // the header; otherwise the name pointer would run past what was read.
    if (fixed < MinFixedPart || fixed > size) return false;

    out.HeaderPos = pos;
    out.VersionMadeBy = b[1];
    out.VersionNeeded = b[2];
    out.HostOs = b[3];
    out.Flags = b[4];
    out.Method = b[5];
    out.FileType = b[6];
    out.DosDateTime = GetU32(b + 8);
    out.PackedSize = GetU32(b + 12);
    out.UnpackedSize = GetU32(b + 16);
    out.Crc = GetU32(b + 20);
    out.FileMode = GetU16(b + 26);
    const uint8_t* name = b + fixed;
    const size_t rest = size - fixed;
    out.Name = UpToNul(name, rest);
    // This skips the name's NUL. When the name fills the rest without a NUL, afterName equals rest
    // and the comment is empty. Example: size 40 and fixed 30 give rest 10; the name "A.TXT" takes
    // 6 bytes, leaving 4 for the comment.
    const size_t afterName = std::min(rest, out.Name.size() + 1);
    out.Comment = UpToNul(name + afterName, std::min(rest - afterName, MaxComment));

    // After the basic header's CRC-32: extended headers, each with its own CRC-32.
    int64_t at = pos + 4 + size + 4;
    for (;;) {
        uint8_t ext[2];
        if (!src.ReadExact(at, ext, sizeof ext)) return false;
        at += 2;
        const uint16_t extSize = GetU16(ext);
        // A zero size ends the chain, and `at` already stands past that size field, on the packed
        // data.
        if (extSize == 0) break;
        at += int64_t(extSize) + 4;
        // A chain that claims to run past the end of the file makes the header incomplete.
        if (at > src.Size()) return false;
    }
    out.DataPos = at;
    // The main header (type 2) has no packed data, so the first member header follows its extended
    // headers directly.
    out.NextPos = out.FileType == 2 ? at : at + int64_t(out.PackedSize);
    return true;
}

const char* TArjHeaders::MethodName(int method)
{
    static const char* const names[] = {"Stored", "Most", "2nd Most", "2nd Fast", "Fastest"};
    return MethodNameOf(names, std::size(names), method);
}

} // namespace quorvex
