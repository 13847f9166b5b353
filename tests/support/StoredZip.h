/*
 * Assembles the archive in a string. Each member gets a local file header followed by its name and
 * raw bytes, while a matching central directory entry, holding that header's offset, builds up in
 * a second string. After the last member the central directory is appended, then the
 * end-of-central-directory record giving its size and offset, and the whole is written to path at
 * once.
 */
#pragma once
// A ZIP archive of stored members written from memory, for tests that need an archive with
// members of given names.

#include "decompress/Crc.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace quorvex::testing
{

inline void WriteStoredZip(const std::string& path,
                           const std::vector<std::pair<std::string, std::string>>& members)
{
    std::string out;
    std::string central;
    // ZIP fields are little-endian, so the low byte goes first; put32 is two put16 calls, low half
    // first.
    auto put16 = [](std::string& s, uint32_t v) {
        s += char(v & 0xFF);
        s += char((v >> 8) & 0xFF);
    };
    auto put32 = [&](std::string& s, uint32_t v) {
        put16(s, v & 0xFFFF);
        put16(s, v >> 16);
    };
    const uint32_t dosTime = 0x5A2B6000; // 2025-01-11 12:00
    for (const auto& [name, data] : members) {
        const uint32_t crc = Crc32(reinterpret_cast<const uint8_t*>(data.data()), data.size());
        // The offset is taken before the header is written, so it marks where this member's local
        // header starts.
        const uint32_t offset = uint32_t(out.size());
        put32(out, 0x04034B50);
        put16(out, 10);
        put16(out, 0);
        // Compression method 0 (stored), which is why the compressed and uncompressed sizes below
        // are both the data's length.
        put16(out, 0);
        put32(out, dosTime);
        put32(out, crc);
        put32(out, uint32_t(data.size()));
        put32(out, uint32_t(data.size()));
        put16(out, uint32_t(name.size()));
        put16(out, 0);
        out += name + data;
        put32(central, 0x02014B50);
        put16(central, 20);
        put16(central, 10);
        put16(central, 0);
        put16(central, 0);
        put32(central, dosTime);
        put32(central, crc);
        put32(central, uint32_t(data.size()));
        put32(central, uint32_t(data.size()));
        put16(central, uint32_t(name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, 0x20);
        put32(central, offset);
        central += name;
    }
    const uint32_t centralOffset = uint32_t(out.size());
    out += central;
    put32(out, 0x06054B50);
    put16(out, 0);
    put16(out, 0);
    put16(out, uint32_t(members.size()));
    put16(out, uint32_t(members.size()));
    put32(out, uint32_t(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    std::ofstream(path, std::ios::binary).write(out.data(), std::streamsize(out.size()));
}

} // namespace quorvex::testing
