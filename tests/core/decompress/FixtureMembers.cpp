/*
 * Reads the little-endian headers of ZIP local entries, ARJ, LHA levels 0 and 2, ARC and gzip into
 * TMember records holding the method, the sizes, the stored check value, the name and the packed
 * bytes. Each archive walker loops while the next header's signature matches: it reads fixed
 * offsets, slices out the packed data and moves past it. U16, U32 and Slice throw runtime_error
 * when a read would run past the buffer, while CString stops at the buffer's end.
 */
#include "FixtureMembers.h"

#include <stdexcept>

namespace testdata
{

namespace
{

// Reads two bytes low first, so the bytes 0x60 0xEA give 0xEA60; it throws if fewer than two bytes
// remain.
uint32_t U16(const Bytes& b, size_t at)
{
    if (at + 2 > b.size()) throw std::runtime_error("short header");
    return uint32_t(b[at] | b[at + 1] << 8);
}

uint32_t U32(const Bytes& b, size_t at)
{
    return U16(b, at) | U16(b, at + 2) << 16;
}

// Throws instead of returning a short slice when the range passes the end.
Bytes Slice(const Bytes& b, size_t at, size_t size)
{
    if (at + size > b.size()) throw std::runtime_error("short data");
    return Bytes(b.begin() + long(at), b.begin() + long(at + size));
}

// Collects bytes up to a NUL or the buffer's end without the NUL, so callers that step past the
// string add 1 themselves.
std::string CString(const Bytes& b, size_t at)
{
    std::string s;
    while (at < b.size() && b[at])
        s += char(b[at++]);
    return s;
}

} // namespace

// Walks the local headers while the 0x04034B50 signature repeats and stops at the first other
// record. The fixed 30-byte part holds the flags at 6, the method at 8, the time at 10, the CRC at
// 14, the packed size at 18, the unpacked size at 22 and the name and extra lengths at 26 and 28.
std::vector<TMember> ZipMembers(const Bytes& a)
{
    std::vector<TMember> out;
    size_t pos = 0;
    while (pos + 30 <= a.size() && U32(a, pos) == 0x04034B50) {
        TMember m;
        m.flags = U16(a, pos + 6);
        m.method = int(U16(a, pos + 8));
        m.dosTime = uint16_t(U16(a, pos + 10));
        m.crc = U32(a, pos + 14);
        uint32_t packed = U32(a, pos + 18);
        m.unpackedSize = U32(a, pos + 22);
        uint32_t nameLen = U16(a, pos + 26), extraLen = U16(a, pos + 28);
        m.name.assign(a.begin() + long(pos + 30), a.begin() + long(pos + 30 + nameLen));
        size_t data = pos + 30 + nameLen + extraLen;
        m.packed = Slice(a, data, packed);
        pos = data + packed;
        // With flag bit 3 set, a data descriptor follows the data: 16 bytes when it begins with
        // its own signature and 12 when it does not.
        if (m.flags & 8) pos += U32(a, pos) == 0x08074B50 ? 16 : 12;
        out.push_back(std::move(m));
    }
    return out;
}

// Each header opens with 0xEA60 and a 16-bit basic header size, and a size of 0 ends the walk. The
// first header is the archive's main header, so it is parsed but not returned.
std::vector<TMember> ArjMembers(const Bytes& a)
{
    std::vector<TMember> out;
    size_t pos = 0;
    bool mainHeader = true;
    while (pos + 4 <= a.size() && U16(a, pos) == 0xEA60) {
        uint32_t size = U16(a, pos + 2);
        if (size == 0) break;
        size_t h = pos + 4;
        TMember m;
        m.method = a[h + 5];
        uint32_t packed = U32(a, h + 12);
        m.unpackedSize = U32(a, h + 16);
        m.crc = U32(a, h + 20);
        m.name = CString(a, h + a[h]);
        // Skips the basic header and its 4-byte CRC. Each extended header then takes a 2-byte
        // size, its data and a 4-byte CRC, until a zero size whose 2 bytes are stepped over.
        size_t next = h + size + 4;
        while (uint32_t ext = U16(a, next))
            next += 2 + ext + 4;
        next += 2;
        if (!mainHeader) {
            m.packed = Slice(a, next, packed);
            next += packed;
            out.push_back(std::move(m));
        }
        mainHeader = false;
        pos = next;
    }
    return out;
}

// A header whose first byte is 0 ends the archive. The method is the digit of -lhN- minus '0', so
// -lh5- gives 5.
std::vector<TMember> LhaMembers(const Bytes& a)
{
    std::vector<TMember> out;
    size_t pos = 0;
    while (pos + 24 <= a.size() && a[pos] != 0) {
        if (a[pos + 2] != '-' || a[pos + 3] != 'l' || a[pos + 4] != 'h')
            throw std::runtime_error("not an LHA header");
        int level = a[pos + 20];
        TMember m;
        m.method = a[pos + 5] - '0';
        uint32_t packed = U32(a, pos + 7);
        m.unpackedSize = U32(a, pos + 11);
        size_t data;
        // At level 2 the 16-bit value at the header's start is its whole length. At level 0 the
        // first byte counts the header without its first two bytes, hence the added 2, and the
        // name length sits at 21 with the CRC-16 right after the name.
        if (level == 2) {
            m.crc = U16(a, pos + 21);
            data = pos + U16(a, pos);
        } else if (level == 0) {
            uint32_t nameLen = a[pos + 21];
            m.name.assign(a.begin() + long(pos + 22), a.begin() + long(pos + 22 + nameLen));
            m.crc = U16(a, pos + 22 + nameLen);
            data = pos + a[pos] + 2;
        } else {
            throw std::runtime_error("header level 1 not needed here");
        }
        m.packed = Slice(a, data, packed);
        pos = data + packed;
        out.push_back(std::move(m));
    }
    return out;
}

// Each header begins with 0x1A and a method byte, and method 0 ends the archive. The name field is
// 13 bytes long and NUL-terminated.
std::vector<TMember> ArcMembers(const Bytes& a)
{
    std::vector<TMember> out;
    size_t pos = 0;
    while (pos + 2 <= a.size() && a[pos] == 0x1A && a[pos + 1] != 0) {
        TMember m;
        m.method = a[pos + 1];
        m.name = CString(Slice(a, pos + 2, 13), 0);
        uint32_t packed = U32(a, pos + 15);
        m.crc = U16(a, pos + 23);
        // Method 1 headers are 25 bytes long and carry no unpacked size, so it is taken as the
        // packed size; all other methods have 29-byte headers with the unpacked size at 25.
        size_t data = pos + (m.method == 1 ? 25 : 29);
        m.unpackedSize = m.method == 1 ? packed : U32(a, pos + 25);
        m.packed = Slice(a, data, packed);
        pos = data + packed;
        out.push_back(std::move(m));
    }
    return out;
}

// Needs at least the 10-byte header and the 8-byte trailer. The optional fields are skipped in
// order: the extra field (bit 4) by its length prefix, the name (8) and comment (16) by their NUL,
// and the header CRC (2) as 2 bytes. The packed data lies between these and the trailer's CRC-32
// and size.
TMember GzipMember(const Bytes& f)
{
    TMember m;
    if (f.size() < 18 || f[0] != 0x1F || f[1] != 0x8B) throw std::runtime_error("not gzip");
    m.method = f[2];
    m.flags = f[3];
    size_t pos = 10;
    if (m.flags & 4) pos += 2 + U16(f, pos);
    if (m.flags & 8) pos += CString(f, pos).size() + 1;
    if (m.flags & 16) pos += CString(f, pos).size() + 1;
    if (m.flags & 2) pos += 2;
    m.crc = U32(f, f.size() - 8);
    m.unpackedSize = U32(f, f.size() - 4);
    m.packed = Slice(f, pos, f.size() - 8 - pos);
    return m;
}

} // namespace testdata
