/*
 * Collects GNU sparse information from pax records one key at a time through Take, building runs
 * and damage flags that Known and Damaged judge once all records are in. ReadSparseMapBlocks
 * parses a map kept at the start of a member's data instead, and SparseRunsFit checks any run list
 * against the real and stored sizes.
 */
#include "TarSparse.h"

#include "ArchiveSource.h"
#include "TarHeader.h"

#include <limits>

namespace quorvex
{

namespace
{

// Decimal digits and nothing else.
std::optional<uint64_t> Decimal(const std::string& text)
{
    if (text.empty()) return std::nullopt;
    uint64_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        if (v > (std::numeric_limits<uint64_t>::max() - 9) / 10) return std::nullopt;
        v = v * 10 + uint64_t(c - '0');
    }
    return v;
}

} // namespace

bool TPaxSparse::Take(const std::string& key, const std::string& value)
{
    constexpr std::string_view prefix = "GNU.sparse.";
    // Any other key returns false, so the caller handles it.
    if (key.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string name = key.substr(prefix.size());
    if (name == "name") {
        m_name = value;
        return true;
    }
    const std::optional<uint64_t> number =
        name == "map" ? std::optional<uint64_t>(0) : Decimal(value);
    if (!number) {
        // A bad number marks damage but still consumes the key.
        m_damaged = true;
        return true;
    }
    if (name == "major")
        m_major = int(std::min<uint64_t>(*number, 1000));
    else if (name == "minor")
        m_minor = int(std::min<uint64_t>(*number, 1000));
    else if (name == "size" || name == "realsize")
        m_realSize = number;
    else if (name == "numblocks")
        m_numBlocks = number;
    else if (name == "offset") {
        // 0.0: an offset, then its length, again and again
        m_mapRecords = true;
        // Two offsets with no numbytes between them mark damage.
        if (m_pendingOffset) m_damaged = true;
        m_pendingOffset = number;
    } else if (name == "numbytes") {
        m_mapRecords = true;
        if (!m_pendingOffset) {
            m_damaged = true;
        } else {
            AddRun(*m_pendingOffset, *number);
            m_pendingOffset.reset();
        }
    } else if (name == "map") {
        // 0.1: "offset,length,offset,length..." in one record
        m_mapRecords = true;
        // A map record replaces runs from earlier records.
        m_runs.clear();
        std::vector<uint64_t> numbers;
        size_t pos = 0;
        while (!value.empty() && !m_damaged) {
            const size_t comma = value.find(',', pos);
            // On the last number comma is npos, so substr runs to the end: "0,10,20,5" gives runs
            // (0,10) and (20,5), while "0,10,20" leaves one number over and marks damage.
            const std::optional<uint64_t> n = Decimal(value.substr(pos, comma - pos));
            if (!n) {
                m_damaged = true;
                break;
            }
            numbers.push_back(*n);
            if (numbers.size() == 2) {
                AddRun(numbers[0], numbers[1]);
                numbers.clear();
            }
            if (comma == std::string::npos) break;
            pos = comma + 1;
        }
        if (!numbers.empty()) m_damaged = true;
    }
    return true;
}

void TPaxSparse::AddRun(uint64_t offset, uint64_t length)
{
    // Past MaxSparseRuns the run is dropped and damage marked.
    if (m_runs.size() >= MaxSparseRuns) {
        m_damaged = true;
        return;
    }
    m_runs.push_back({offset, length});
}

bool TPaxSparse::Known() const
{
    // Record formats count only when major is not above 0 and map records were seen.
    return MapInData() || (m_major <= 0 && m_mapRecords);
}

bool TPaxSparse::Damaged() const
{
    if (m_damaged) return true;
    if (MapInData()) return false;
    // For records, an offset left without numbytes or a numblocks that differs from the run count
    // is damage.
    return m_pendingOffset || (m_numBlocks && *m_numBlocks != m_runs.size());
}

std::optional<uint64_t> ReadSparseMapBlocks(TArchiveSource& source, int64_t dataPos, uint64_t size,
                                            std::vector<TSparseRun>& runs)
{
    // Decimal numbers each ending in a newline: the run count, then offset and length pairs. The
    // result is the bytes used, in whole blocks: "2\n0\n10\n512\n5\n" gives 512.
    runs.clear();
    uint8_t block[TarBlock];
    uint64_t numbers = 0; // read so far
    uint64_t count = 0;   // of runs, the first number
    uint64_t value = 0;
    bool digits = false;
    uint64_t previous = 0; // the offset of the run being read
    for (uint64_t at = 0; at < size; at += TarBlock) {
        // A partial last block fails.
        if (size - at < TarBlock || !source.ReadExact(dataPos + int64_t(at), block, TarBlock))
            return std::nullopt;
        for (int i = 0; i < TarBlock; ++i) {
            const uint8_t c = block[i];
            if (c >= '0' && c <= '9') {
                if (value > (std::numeric_limits<uint64_t>::max() - 9) / 10) return std::nullopt;
                value = value * 10 + uint64_t(c - '0');
                digits = true;
                continue;
            }
            // Any other character, or a newline with no digits before it, fails.
            if (c != '\n' || !digits) return std::nullopt;
            if (numbers == 0) {
                // Caps the count before it can drive the loop.
                if (value > MaxSparseRuns) return std::nullopt;
                count = value;
            } else if (numbers % 2 == 1) {
                previous = value;
            } else {
                runs.push_back({previous, value});
            }
            ++numbers;
            value = 0;
            digits = false;
            if (numbers == 1 + 2 * count) return at + TarBlock;
        }
    }
    return std::nullopt;
}

bool SparseRunsFit(const std::vector<TSparseRun>& runs, uint64_t realSize, uint64_t stored)
{
    // Runs must rise without overlap, stay inside realSize, and their lengths together fit in
    // stored: with realSize 100 and stored 15, (0,10),(50,5) fits but (0,10),(5,5) does not.
    uint64_t taken = 0, filled = 0;
    for (const TSparseRun& r : runs) {
        if (r.Offset < filled || r.Offset > realSize || r.Length > realSize - r.Offset ||
            r.Length > stored - taken)
            return false;
        taken += r.Length;
        filled = r.Offset + r.Length;
    }
    return true;
}

} // namespace quorvex
