#include "TarDirectory.h"

#include "base/ArchiveErrors.h"
#include "ArchiveSource.h"
#include "TarHeader.h"
#include "TarSparse.h"

#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace quorvex
{

namespace
{

constexpr size_t MaxLongName = 65536;
// A pax header of the older sparse format holds two records per run of the file.
constexpr size_t MaxPaxRecords = size_t(16) << 20;

// Without leading and trailing blanks and control characters, "/" turned into "\".
std::string CleanName(const std::string& name)
{
    auto blank = [](char c) { return uint8_t(c) <= 32; };
    size_t first = 0;
    while (first < name.size() && blank(name[first]))
        ++first;
    size_t last = name.size();
    while (last > first && blank(name[last - 1]))
        --last;
    return BackslashPath(name.substr(first, last - first));
}

// Some old archivers summed the header bytes as signed characters.
bool HasValidChecksum(const uint8_t* block)
{
    if (IsTarHeader(block)) return true;
    int64_t sum = 0;
    for (int i = 0; i < TarBlock; ++i)
        sum += (i >= 148 && i < 156) ? 32 : int8_t(block[i]);
    return sum >= 0 && TarOctal(block + 148, 8) == uint64_t(sum);
}

// POSIX ustar ("ustar" and a NUL) has a name prefix at 345; GNU headers ("ustar  ") keep
// other fields there.
bool IsUstar(const uint8_t* block)
{
    return std::memcmp(block + 257, "ustar", 6) == 0;
}

// The records of a pax extended header, "LEN key=value\n" each.
std::vector<std::pair<std::string, std::string>> PaxRecords(const std::string& records)
{
    std::vector<std::pair<std::string, std::string>> out;
    size_t pos = 0;
    while (pos < records.size()) {
        const size_t space = records.find(' ', pos);
        if (space == std::string::npos) break;
        size_t length = 0;
        for (size_t i = pos; i < space; ++i) {
            if (records[i] < '0' || records[i] > '9' || length > records.size()) return out;
            length = length * 10 + size_t(records[i] - '0');
        }
        if (length <= space - pos || pos + length > records.size()) break;
        std::string record = records.substr(space + 1, pos + length - space - 1);
        if (!record.empty() && record.back() == '\n') record.pop_back();
        const size_t equals = record.find('=');
        if (equals != std::string::npos)
            out.emplace_back(record.substr(0, equals), record.substr(equals + 1));
        pos += length;
    }
    return out;
}

// A decimal number of a pax record ("1700000000.25" gives 1700000000); none when it is not
// one.
std::optional<uint64_t> PaxNumber(const std::string& text)
{
    uint64_t v = 0;
    size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (v > (std::numeric_limits<uint64_t>::max() - 9) / 10) return std::nullopt;
        v = v * 10 + uint64_t(text[i] - '0');
    }
    if (i == 0 || (i < text.size() && text[i] != '.')) return std::nullopt;
    return v;
}

// Reads the data of a metadata entry (long name, pax records), at most `limit` bytes.
std::string EntryData(TListingHost& host, int64_t dataPos, uint64_t size, size_t limit)
{
    std::string data(size_t(std::min<uint64_t>(size, limit)), '\0');
    if (!host.Source().ReadExact(dataPos, data.data(), data.size())) host.Fail(E_READ);
    return data;
}

// Sparse runs of a GNU sparse header: four in the header, 21 in each extension block that
// follows it. Returns the position after the extension blocks.
int64_t ReadSparseMap(TListingHost& host, std::span<const uint8_t> h, int64_t headerPos,
                      int64_t end, std::vector<TSparseRun>& runs)
{
    auto take = [&](const uint8_t* entries, int count) {
        for (int i = 0; i < count; ++i) {
            const uint8_t* e = entries + 24 * i;
            if (e[0] == 0) return;
            runs.push_back({TarOctal(e, 12), TarOctal(e + 12, 12)});
        }
    };
    take(&h[386], 4);
    int64_t pos = headerPos + TarBlock;
    bool extended = h[482] != 0;
    uint8_t block[TarBlock];
    while (extended) {
        if (pos + TarBlock > end || !host.Source().ReadExact(pos, block, TarBlock))
            host.Fail(E_READ);
        take(block, 21);
        if (runs.size() > MaxSparseRuns) host.Fail(E_BADFILEHEADER);
        extended = block[504] != 0;
        pos += TarBlock;
    }
    return pos;
}

} // namespace

void TTarDirectory::Setup(TListingHost& host, TListingCursor& cursor)
{
    cursor.P = std::max<int64_t>(host.State().StartOffset - 1, 0);
    cursor.E = host.Source().Size();
    m_next = TNext();
}

void TTarDirectory::ReadHeader(TListingHost& host, TListingCursor& cursor, int64_t headerPos,
                               std::span<const uint8_t> h)
{
    if (CleanName(UpToNul(h.data(), 100)).empty()) { // the zero blocks at the end
        cursor.End();
        return;
    }
    // Without this check the data of a member after a damaged size field would be taken
    // for headers and listed as members.
    if (!HasValidChecksum(h.data())) host.Fail(E_BADFILEHEADER);
    const uint8_t type = h[156];
    uint64_t size = TarOctal(&h[124], 12);
    int64_t dataPos = headerPos + TarBlock;

    switch (type) {
    case 'L': // GNU long name and long link target of the next entry
    case 'K': {
        if (size > uint64_t(cursor.E - dataPos)) host.Fail(E_READ);
        const std::string data = EntryData(host, dataPos, size, MaxLongName);
        (type == 'L' ? m_next.Name : m_next.LinkTarget) =
            UpToNul(reinterpret_cast<const uint8_t*>(data.data()), data.size());
        break;
    }
    case 'x': // pax records of the next entry
        if (size > uint64_t(cursor.E - dataPos)) host.Fail(E_READ);
        for (const auto& [key, value] : PaxRecords(EntryData(host, dataPos, size, MaxPaxRecords))) {
            if (m_next.Sparse.Take(key, value)) continue;
            if (key == "path")
                m_next.Name = value;
            else if (key == "linkpath")
                m_next.LinkTarget = value;
            else if (key == "size")
                m_next.Size = PaxNumber(value);
            else if (key == "mtime")
                m_next.Time = PaxNumber(value);
        }
        break;
    case 'g': // global pax records: none of them changes what is listed
        break;
    default: {
        if (m_next.Size) size = *m_next.Size;
        // A pax sparse member of a format not known here is left as stored.
        const bool regular = type == 0 || type == '0' || type == '7';
        const bool paxSparse = regular && m_next.Sparse.Known();
        std::string name = UpToNul(h.data(), 100);
        if (paxSparse && !m_next.Sparse.RealName().empty())
            name = m_next.Sparse.RealName();
        else if (!m_next.Name.empty())
            name = m_next.Name;
        else if (IsUstar(h.data()) && h[345] != 0)
            name = UpToNul(&h[345], 155) + "/" + name;
        name = CleanName(name);
        const uint64_t mtime = m_next.Time ? *m_next.Time : TarOctal(&h[136], 12);
        TArchiveMember& m = host.Member();
        TMemberExtent& x = host.Extent();
        m.MemberName = std::move(name);
        m.MemberDate = mtime <= uint64_t(std::numeric_limits<int32_t>::max())
                           ? UnixTimeToDateTime(int32_t(mtime))
                           : NullArchiveDate;
        m.CRC = uint32_t(TarOctal(&h[148], 8));
        m.Method = 0;
        m.MethodName = "Stored";
        uint64_t unpacked = size;
        if (type == 'S') {
            dataPos = ReadSparseMap(host, h, headerPos, cursor.E, x.Sparse);
            unpacked = TarOctal(&h[483], 12);
            if (!SparseRunsFit(x.Sparse, unpacked, size)) host.Fail(E_BADFILEHEADER);
        } else if (paxSparse) {
            TPaxSparse& sparse = m_next.Sparse;
            if (sparse.Damaged()) host.Fail(E_BADFILEHEADER);
            x.Sparse = std::move(sparse.Runs());
            if (sparse.MapInData()) {
                const std::optional<uint64_t> map =
                    ReadSparseMapBlocks(host.Source(), dataPos, size, x.Sparse);
                if (!map) host.Fail(size > uint64_t(cursor.E - dataPos) ? E_READ : E_BADFILEHEADER);
                // The map is no data of the file; the runs follow it.
                dataPos += int64_t(*map);
                size -= *map;
            }
            if (sparse.RealSize())
                unpacked = *sparse.RealSize();
            else
                unpacked = x.Sparse.empty() ? 0 : x.Sparse.back().Offset + x.Sparse.back().Length;
            if (!SparseRunsFit(x.Sparse, unpacked, size)) host.Fail(E_BADFILEHEADER);
        }
        // A folder's size field says nothing about data: none follows it.
        if (type == '5') size = unpacked = 0;
        m.PackedSize = SaturatedSize(size);
        m.UnpackedSize = SaturatedSize(unpacked);
        x.DataPos = dataPos;
        x.PackedSize = size;
        x.UnpackedSize = unpacked;
        x.Method = type;
        if (type == '1') {
            x.LinkTarget = WithoutDotPrefix(
                CleanName(!m_next.LinkTarget.empty() ? m_next.LinkTarget : UpToNul(&h[157], 100)));
        }
        m_next = TNext();
        const bool complete = size <= uint64_t(cursor.E - dataPos);
        if (type == 0 || type == '0' || type == '1' || type == '7' || type == 'S') {
            // A member whose data runs past the end of the file is listed, then the
            // listing ends with the error.
            host.ReportMember(headerPos);
        } else if (type == '5') {
            x.Folder = true;
            host.PassOver(headerPos);
        }
        if (!complete) host.Fail(E_READ);
        break;
    }
    }
    cursor.P = dataPos + int64_t((size + TarBlock - 1) / TarBlock * TarBlock);
}

} // namespace quorvex
