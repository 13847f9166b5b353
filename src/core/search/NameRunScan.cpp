#include "search/NameRunScan.h"

#include "catalog/ItemRecords.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvex
{

namespace
{

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

bool IsAsciiByte(char c)
{
    return static_cast<unsigned char>(c) < 0x80;
}

// Finds the record holding position p of the run, and hands over what the scan does with it.
class TRunCursor
{
public:
    TRunCursor(const TFileBlock& block, std::vector<uint32_t>& found)
        : m_records(block.Records()), m_count(block.Count), m_run(block.Names()), m_found(found)
    {
    }

    size_t Start(size_t k) const { return size_t(m_records[k].NameData() - m_run); }
    size_t End(size_t k) const { return Start(k) + m_records[k].NameLen; }

    // The last record from the first one not yet taken whose name starts at or before p:
    // empty names share their start with the next name and never hold p.
    size_t RecordAt(size_t p) const
    {
        size_t lo = m_next;
        size_t hi = m_count;
        while (hi - lo > 1) {
            const size_t mid = lo + (hi - lo) / 2;
            if (Start(mid) <= p)
                lo = mid;
            else
                hi = mid;
        }
        return lo;
    }

    // Takes record k and returns the run position the scan goes on from: its name's end.
    size_t Take(size_t k)
    {
        m_found.push_back(static_cast<uint32_t>(k));
        m_next = k + 1;
        return End(k);
    }

private:
    const TFileRec* m_records;
    size_t m_count;
    const char* m_run;
    std::vector<uint32_t>& m_found;
    size_t m_next = 0;
};

} // namespace

void FetchNames(const TFileBlock& block)
{
    for (size_t line = 0; line < block.NameBytes; line += 64)
        __builtin_prefetch(block.Names() + line);
}

bool TNameRunScan::Suits(std::string_view pattern)
{
    return !pattern.empty() && std::all_of(pattern.begin(), pattern.end(), IsAsciiByte);
}

TNameRunScan::TNameRunScan(std::string_view pattern, bool ignoreCase)
    : m_pattern(pattern), m_ignoreCase(ignoreCase)
{
}

bool TNameRunScan::WholeAt(const char* at) const
{
    if (m_ignoreCase) {
        for (size_t j = 0; j < m_pattern.size(); ++j)
            if (AsciiUpper(at[j]) != m_pattern[j]) return false;
        return true;
    }
    return std::equal(m_pattern.begin(), m_pattern.end(), at);
}

void TNameRunScan::Scan(const TFileBlock& block, std::vector<uint32_t>& found) const
{
    found.clear();
    if (block.Count == 0) return;
    const char* run = block.Names();
    const size_t n = block.NameBytes;
    const size_t m = m_pattern.size();
    TRunCursor cursor(block, found);
    // Position p where the first character matched, or a byte outside ASCII: returns the
    // position to go on from.
    const auto look = [&](size_t p) -> size_t {
        if (!IsAsciiByte(run[p])) return cursor.Take(cursor.RecordAt(p));
        if (p + m > n || !WholeAt(run + p)) return p + 1;
        const size_t k = cursor.RecordAt(p);
        return p + m <= cursor.End(k) ? cursor.Take(k) : p + 1;
    };
    size_t p = 0;
#if defined(__SSE2__)
    // The first character and the last two are compared sixteen positions at a time; letters
    // with bit 5 set on both sides, which folds case for them alone.
    const size_t second = m >= 3 ? m - 2 : m - 1;
    const auto fold = [&](char c) { return char(m_ignoreCase && IsLetter(c) ? 0x20 : 0); };
    const auto folded = [&](size_t at) { return char(m_pattern[at] | fold(m_pattern[at])); };
    const __m128i fold1 = _mm_set1_epi8(fold(m_pattern[0]));
    const __m128i fold2 = _mm_set1_epi8(fold(m_pattern[second]));
    const __m128i fold3 = _mm_set1_epi8(fold(m_pattern[m - 1]));
    const __m128i char1 = _mm_set1_epi8(folded(0));
    const __m128i char2 = _mm_set1_epi8(folded(second));
    const __m128i char3 = _mm_set1_epi8(folded(m - 1));
    const auto same = [](const char* at, __m128i foldBit, __m128i c) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_cmpeq_epi8(_mm_or_si128(bytes, foldBit), c);
    };
    while (p + m - 1 + 16 <= n) {
        const size_t base = p;
        const __m128i all = _mm_and_si128(same(run + base, fold1, char1),
                                          _mm_and_si128(same(run + base + second, fold2, char2),
                                                        same(run + base + m - 1, fold3, char3)));
        // The high bit of a byte outside ASCII marks it as well.
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(run + base));
        unsigned mask = unsigned(_mm_movemask_epi8(all) | _mm_movemask_epi8(bytes));
        while (mask) {
            const size_t at = base + size_t(__builtin_ctz(mask));
            mask &= mask - 1;
            if (at >= p) p = look(at);
        }
        p = std::max(p, base + 16);
    }
#endif
    while (p < n)
        p = look(p);
}

} // namespace quorvex
