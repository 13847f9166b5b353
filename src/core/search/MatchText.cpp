/*
 * Brings stored bytes into the form the searches compare. ASCII text is upper-cased byte by byte
 * or passed through unchanged. Other text is decoded, upper-cased by QString's rules and
 * re-encoded as UTF-8 or as code points. Results mostly live in a buffer the caller supplies, so a
 * returned view lasts only while that buffer is unchanged.
 */
#include "search/MatchText.h"

#include "browser/DisplayText.h"

#include <QList>

#include <cstdint>
#include <cstring>

namespace quorvex
{

namespace
{

bool IsAscii(std::string_view s)
{
    size_t i = 0;
    // Eight bytes are tested at once: a word with any high bit set holds a byte outside ASCII.
    // memcpy reads the word regardless of alignment.
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    // Checks the last bytes that do not fill a word.
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

char AsciiUpper(char c)
{
    // Only a to z change; every other byte, including those above 0x7F, stays as it is.
    return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

// The common case of a search over a million names: an ASCII name, compared without a copy.
bool AsciiContains(std::string_view text, std::string_view pattern, bool upper)
{
    const size_t n = text.size();
    const size_t m = pattern.size();
    // An empty pattern is found in any text, even an empty one.
    if (m == 0) return true;
    if (m > n) return false;
    const char first = pattern[0];
    // The first and last characters are tested before the middle, so most start positions are
    // dropped after one or two comparisons.
    const char last = pattern[m - 1];
    for (size_t i = 0; i + m <= n; ++i) {
        if ((upper ? AsciiUpper(text[i]) : text[i]) != first) continue;
        if ((upper ? AsciiUpper(text[i + m - 1]) : text[i + m - 1]) != last) continue;
        // k starts at 1 because the first character already matched.
        size_t k = 1;
        if (upper) {
            while (k < m && AsciiUpper(text[i + k]) == pattern[k])
                ++k;
        } else {
            while (k < m && text[i + k] == pattern[k])
                ++k;
        }
        if (k == m) return true;
    }
    return false;
}

} // namespace

QString DecodeStoredText(std::string_view bytes)
{
    return DisplayText(bytes);
}

std::string_view TextForMatch(std::string_view text, bool upper, std::string& buffer)
{
    if (IsAscii(text)) {
        // Unchanged ASCII comes back as the caller's own view, without a copy; buffer is not
        // touched.
        if (!upper) return text;
        buffer.resize(text.size());
        for (size_t i = 0; i < text.size(); ++i)
            buffer[i] = AsciiUpper(text[i]);
        return buffer;
    }
    // Non-ASCII text folds by Unicode rules, so "café" becomes "CAFÉ" here.
    QString decoded = DecodeStoredText(text);
    if (upper) decoded = decoded.toUpper();
    const QByteArray utf8 = decoded.toUtf8();
    buffer.assign(utf8.constData(), size_t(utf8.size()));
    return buffer;
}

std::u32string_view CodePointsForMatch(std::string_view text, bool upper, std::u32string& buffer)
{
    if (IsAscii(text)) {
        // Each ASCII byte becomes one code point, so buffer ends with as many entries as text has
        // bytes.
        buffer.resize(text.size());
        for (size_t i = 0; i < text.size(); ++i)
            buffer[i] = static_cast<unsigned char>(upper ? AsciiUpper(text[i]) : text[i]);
        return buffer;
    }
    QString decoded = DecodeStoredText(text);
    if (upper) decoded = decoded.toUpper();
    const QList<uint> ucs4 = decoded.toUcs4();
    buffer.assign(ucs4.begin(), ucs4.end());
    return buffer;
}

bool ContainsForMatch(std::string_view text, std::string_view pattern, bool upper)
{
    if (IsAscii(text)) return AsciiContains(text, pattern, upper);
    // Non-ASCII text is converted in a local buffer on each call; pattern must already be in that
    // form, upper-cased when upper is set.
    std::string buffer;
    return TextForMatch(text, upper, buffer).find(pattern) != std::string_view::npos;
}

std::string PatternForMatch(const QString& pattern, bool caseSensitive)
{
    // Upper-cased by the same QString rules as non-ASCII stored text, so pattern and names fold
    // alike.
    const QByteArray utf8 = (caseSensitive ? pattern : pattern.toUpper()).toUtf8();
    return {utf8.constData(), size_t(utf8.size())};
}

} // namespace quorvex
