/*
 * Reads and writes little-endian integers and doubles one byte at a time, so results do not depend
 * on the host's byte order or alignment. Doubles pass through the 64-bit helpers as their raw bit
 * pattern.
 */
#pragma once
// Little-endian fields of stored formats (archive headers, catalog files).

#include <cstdint>
#include <cstring>

namespace quorvex
{

inline uint16_t GetU16(const uint8_t* p)
{
    // Both bytes are promoted to int, so the shift keeps the high byte; bytes 0x34, 0x12 give
    // 0x1234.
    return uint16_t(p[0] | p[1] << 8);
}
inline uint32_t GetU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline int32_t GetI32(const uint8_t* p)
{
    return static_cast<int32_t>(GetU32(p));
}
inline int64_t GetI64(const uint8_t* p)
{
    // The low word comes first: bytes 01 00 00 00 00 00 00 80 give 0x8000000000000001, a negative
    // int64.
    return static_cast<int64_t>(uint64_t(GetU32(p)) | uint64_t(GetU32(p + 4)) << 32);
}
inline double GetF64(const uint8_t* p)
{
    const uint64_t bits = static_cast<uint64_t>(GetI64(p));
    double d;
    // memcpy moves the bits without breaking aliasing rules.
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

inline void PutU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void PutU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
inline void PutI32(uint8_t* p, int32_t v)
{
    PutU32(p, static_cast<uint32_t>(v));
}
inline void PutI64(uint8_t* p, int64_t v)
{
    // Low 32 bits first, then high, the same order GetI64 reads.
    PutU32(p, uint32_t(uint64_t(v)));
    PutU32(p + 4, uint32_t(uint64_t(v) >> 32));
}
inline void PutF64(uint8_t* p, double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof d);
    PutI64(p, static_cast<int64_t>(bits));
}

} // namespace quorvex
