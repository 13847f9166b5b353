#pragma once
// Sparse members of pax archives as GNU tar writes them. The member's data holds only the
// runs that are not holes; where they land in the real file is told by pax records (formats
// 0.0 and 0.1) or by a map of decimal numbers in front of the data (format 1.0). Formats
// 0.1 and 1.0 store the member under a made-up "GNUSparseFile.N" name and keep the real
// one in a record.

#include "MemberExtent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvex
{

class TArchiveSource;

class TPaxSparse
{
public:
    // Takes one pax record; false when it is none of the sparse records.
    bool Take(const std::string& key, const std::string& value);

    // Whether the records describe a sparse member in a format this reader knows; members of
    // an unknown format stay as stored (the data as it lies, under the stored name).
    bool Known() const;
    // Format 1.0: the map is in front of the data.
    bool MapInData() const { return m_major == 1 && m_minor == 0; }
    // The records do not make a sound map (a count that does not fit, an offset left without
    // its length, a number that is none).
    bool Damaged() const;

    const std::string& RealName() const { return m_name; }
    std::optional<uint64_t> RealSize() const { return m_realSize; }
    const std::vector<TSparseRun>& Runs() const { return m_runs; }
    std::vector<TSparseRun>& Runs() { return m_runs; }

private:
    void AddRun(uint64_t offset, uint64_t length);

    int m_major = -1;
    int m_minor = -1;
    bool m_damaged = false;
    bool m_mapRecords = false; // offset and length records, or a map record, were met
    std::string m_name;
    std::optional<uint64_t> m_realSize;
    std::optional<uint64_t> m_numBlocks;
    std::optional<uint64_t> m_pendingOffset;
    std::vector<TSparseRun> m_runs;
};

// At most this many runs are taken from any map; no real file comes near it.
constexpr size_t MaxSparseRuns = 1 << 20;

// Reads the map of format 1.0 from the member's data at dataPos, of which `size` bytes are
// stored: a count, then that many offset and length pairs, each number ending in a newline,
// the whole padded to full 512-byte blocks. Returns the bytes the map takes (whole blocks),
// or none when the map is damaged or runs past the member's data.
std::optional<uint64_t> ReadSparseMapBlocks(TArchiveSource& source, int64_t dataPos, uint64_t size,
                                            std::vector<TSparseRun>& runs);

// Runs in order, each inside a file of realSize bytes, and no more data than the `stored`
// bytes of the member hold.
bool SparseRunsFit(const std::vector<TSparseRun>& runs, uint64_t realSize, uint64_t stored);

} // namespace quorvex
