/*
 * Lays out catalog descriptions as the text of DESCRIPT.ION lines, FILES.BBS entries and
 * FILE_ID.DIZ files. Each description is split into lines at CR LF, a lone CR or a lone LF. Line
 * width is measured and cut in UTF-8 characters rather than bytes, while the DESCRIPT.ION length
 * cap counts bytes. Every output line ends in CR LF.
 */
#include "descexport/EntryLayout.h"

#include <vector>

namespace quorvex
{

namespace
{

constexpr size_t JoinColumn = 40;
constexpr size_t BbsNameColumn = 13;
const char* const Eol = "\r\n";

// CR LF counts as one break. An empty text gives one empty line, and a break at the end gives a
// trailing empty line: "a\r\nb\n" gives "a", "b", "".
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        if (end == text.size()) break;
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters, not bytes: a UTF-8 sequence counts once.
size_t Columns(std::string_view s)
{
    size_t n = 0;
    for (const char c : s)
        n += IsContinuationByte(c) ? 0 : 1;
    return n;
}

// The first max characters of s, never splitting a character.
std::string_view CutColumns(std::string_view s, size_t max)
{
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuationByte(s[i])) continue;
        if (n++ == max) return s.substr(0, i);
    }
    return s;
}

std::string QuotedName(std::string_view name)
{
    return name.find(' ') == std::string_view::npos ? std::string(name)
                                                    : '"' + std::string(name) + '"';
}

// A line past the limit ends in "..." at the limit, cut on a character boundary.
void CapLine(std::string& line)
{
    if (line.size() < MaxDescriptIonLine) return;
    size_t cut = MaxDescriptIonLine - 4;
    while (cut > 0 && IsContinuationByte(line[cut]))
        --cut;
    line.resize(cut);
    line += "...";
}

} // namespace

std::string DescriptIonLine(std::string_view name, std::string_view description)
{
    std::string line = QuotedName(name) + ' ';
    const std::vector<std::string_view> lines = SplitLines(description);
    bool pad = true;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            // Once the line has reached the cap, no more lines are joined; CapLine then cuts what
            // is there.
            if (line.size() >= MaxDescriptIonLine) break;
            // A space separates joined lines unless the next line already starts with one.
            if (lines[i].empty() || lines[i][0] != ' ') line += ' ';
        }
        line += lines[i];
        const size_t columns = Columns(lines[i]);
        // Padding stops for good after the first line wider than 40 columns. Before that, "a"
        // followed by "b" gives "a", 39 spaces, a space and "b".
        if (columns > JoinColumn) pad = false;
        if (pad && i + 1 < lines.size()) line.append(JoinColumn - columns, ' ');
    }
    CapLine(line);
    return line + Eol;
}

std::string FilesBbsEntry(std::string_view name, std::string_view description, int maxChars,
                          int maxLines)
{
    std::vector<std::string_view> lines = SplitLines(description);
    if (maxLines > 0 && lines.size() > size_t(maxLines)) lines.resize(size_t(maxLines));
    if (maxChars > 0)
        for (std::string_view& l : lines)
            l = CutColumns(l, size_t(maxChars));
    std::string entry;
    const std::string indent(BbsNameColumn, ' ');
    size_t first = 0;
    // A name that does not fit the name column, or holds a blank, stands alone in quotes.
    if (name.size() >= BbsNameColumn || name.find(' ') != std::string_view::npos) {
        entry = '"' + std::string(name) + '"' + Eol;
    } else {
        entry = std::string(name) + std::string(BbsNameColumn - name.size(), ' ') +
                std::string(lines[0]) + Eol;
        first = 1;
    }
    for (size_t i = first; i < lines.size(); ++i)
        entry += indent + std::string(lines[i]) + Eol;
    return entry;
}

std::string FileIdDizText(std::string_view description, int maxChars, int maxLines)
{
    std::vector<std::string_view> lines = SplitLines(description);
    if (maxLines > 0 && lines.size() > size_t(maxLines)) lines.resize(size_t(maxLines));
    std::string text;
    for (std::string_view l : lines)
        text += std::string(maxChars > 0 ? CutColumns(l, size_t(maxChars)) : l) + Eol;
    return text;
}

} // namespace quorvex
