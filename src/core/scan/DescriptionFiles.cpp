/*
 * Reads the description files FILE_ID.DIZ, DESCRIPT.ION and FILES.BBS and attaches their texts to
 * catalog records. A list file is read up to a size bound, cut into lines by SplitListLines, and
 * parsed into TDescEntry values. The entries are then matched by name, first against the file
 * records chained from the owner and then against the child nodes of the owner's tree node. Names
 * compare as bytes with ASCII case ignored, or fully without case when both are UTF-8. Giving a
 * file record a description sets ifDescribedFiles on the record that holds it.
 */
#include "scan/DescriptionFiles.h"

#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "scan/DescriptionText.h"

#include <QByteArrayView>
#include <QString>

#include <cstdio>
#include <vector>

namespace quorvex
{

namespace
{

// Upper bound, in bytes, on the text taken from one DESCRIPT.ION line or gathered for one
// FILES.BBS entry.
constexpr size_t MaxDescription = 4096;

bool SameAsciiIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // Only A to Z are lowered (adding 32 turns 'A' 0x41 into 'a' 0x61); bytes of 0x80 and
        // above compare as they are.
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// Names are bytes: a name in a DOS code page is no UTF-8, and decoding both would make
// "caf\xe9" and "caf\xe8" one and the same. Letter case is ignored for ASCII letters, and for
// all letters where both names are UTF-8 (the name case rule lowers "ÉTÉ.TXT" to "Été.txt").
bool SameName(std::string_view a, std::string_view b)
{
    if (SameAsciiIgnoringCase(a, b)) return true;
    // When either name is not valid UTF-8, only the ASCII comparison above decides.
    if (!QByteArrayView(a).isValidUtf8() || !QByteArrayView(b).isValidUtf8()) return false;
    return QString::fromUtf8(a.data(), qsizetype(a.size()))
               .compare(QString::fromUtf8(b.data(), qsizetype(b.size())), Qt::CaseInsensitive) == 0;
}

// The bytes of a list file, about the first MaxListFileSize of them; false when it cannot be read.
bool ReadListFile(const std::string& path, std::string& data)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    size_t n;
    // The size is checked before each append, so the last block can overshoot by up to 65535
    // bytes. A read error ends the loop the same way end of file does, and the function still
    // returns true.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && data.size() < MaxListFileSize)
        data.append(buf, n);
    std::fclose(f);
    return true;
}

TFileRec* FindFile(TItemRec* owner, std::string_view name, bool withoutDescription)
{
    // File records form a singly linked chain from owner->Next, and the first match wins. With
    // withoutDescription set, described records are skipped, so a name listed twice goes to the
    // next undescribed file of that name.
    for (TFileRec* f = owner->Next; f; f = f->Next)
        if (SameName(f->Name(), name) && (!withoutDescription || f->Description.IsNull())) return f;
    return nullptr;
}

TTreeNode* FindChild(TItemRec* owner, std::string_view name)
{
    // A record without a tree node has no children to search.
    if (!owner->Node) return nullptr;
    for (const auto& child : owner->Node->Children())
        if (SameName(child->Text, name)) return child.get();
    return nullptr;
}

void MarkDescribed(TItemRec* owner)
{
    SetItemBits(owner, ifDescribedFiles, true);
}

TText* DescriptionOf(TItemRec* item)
{
    // Records of any other kind give null, and callers then leave them alone.
    if (auto* f = AsFile(item)) return &f->Description;
    if (auto* f = AsFolder(item)) return &f->Description;
    if (auto* d = AsDisk(item)) return &d->Description;
    return nullptr;
}

} // namespace

std::string ReadFileIdDiz(const std::string& filePath)
{
    FILE* f = std::fopen(filePath.c_str(), "rb");
    // A file that cannot be opened gives an empty string, the same as an empty file.
    if (!f) return {};
    char buf[4095];
    const size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    std::string_view text(buf, n);
    const size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    return CleanDescription(text);
}

bool SetDescriptionIfEmpty(TItemRec* item, std::string_view text)
{
    TText* desc = DescriptionOf(item);
    // Nothing changes when the record kind has no description, when it already has one (not null),
    // or when the text is empty.
    if (!desc || !desc->IsNull() || text.empty()) return false;
    desc->Assign(text);
    // For a file, the record of the node it belongs to is the one marked as having described
    // files.
    if (ItemIs(item, ikFile) && item->Node && item->Node->Data) MarkDescribed(item->Node->Data);
    return true;
}

TListLines SplitListLines(std::string_view bytes)
{
    TListLines lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        // end points past the LF, or to the end of the bytes when the last line has no LF. So the
        // last line is kept without a final LF, and empty input gives no lines. Example: "a\r\nb"
        // gives Raw "a\r\n" and "b", and Text "a" and "b".
        end = end == std::string_view::npos ? bytes.size() : end + 1;
        std::string_view raw = bytes.substr(pos, end - pos);
        std::string_view text = raw;
        if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
        // Only one CR right before the LF is taken off; a CR elsewhere in the line stays.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        lines.Raw.push_back(raw);
        lines.Text.push_back(text);
        pos = end;
    }
    return lines;
}

std::vector<TDescEntry> ParseDescriptIon(const std::vector<std::string_view>& lines, int lineLimit)
{
    std::vector<TDescEntry> entries;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // Empty lines and lines beginning with a blank hold no entry and are skipped.
        if (line.empty() || line[0] == ' ') continue;
        std::string_view name;
        size_t sep;
        // A quoted name may contain blanks, and an unclosed quote drops the line. Otherwise the
        // name runs to the first blank, and a line with no blank is dropped.
        if (line[0] == '"') {
            const size_t close = line.find('"', 1);
            if (close == std::string_view::npos) continue;
            name = line.substr(1, close - 1);
            sep = close + 1;
        } else {
            sep = line.find(' ');
            if (sep == std::string_view::npos) continue;
            name = line.substr(0, sep);
        }
        // Blanks after the name are skipped. A line with nothing after them, or whose text begins
        // with a control byte below 0x20, is dropped.
        const size_t start = line.find_first_not_of(' ', sep);
        if (start == std::string_view::npos || static_cast<unsigned char>(line[start]) < 0x20)
            continue;
        // At most MaxDescription bytes are taken before wrapping and cleaning. Example:
        // "readme.txt   Notes" gives the name "readme.txt" and the text "Notes".
        const std::string_view raw = line.substr(start, MaxDescription);
        std::string text = CleanDescription(WrapDescription(raw, lineLimit));
        if (text.empty()) continue;
        // A DESCRIPT.ION entry is made of its one line, index i.
        entries.push_back({std::string(name), std::move(text), {i}});
    }
    return entries;
}

std::vector<TDescEntry> ReadDescriptIonEntries(const std::string& filePath, int lineLimit,
                                               bool* readable)
{
    std::string data;
    const bool opened = ReadListFile(filePath, data);
    if (readable) *readable = opened;
    // A file that cannot be opened parses as empty input and gives no entries.
    return ParseDescriptIon(SplitListLines(data).Text, lineLimit);
}

void ApplyDescriptIon(TItemRec* owner, const std::string& filePath, bool replace, int lineLimit)
{
    for (const TDescEntry& entry : ReadDescriptIonEntries(filePath, lineLimit)) {
        // File records are tried first, then child nodes; a name that matches neither is ignored.
        TItemRec* target = FindFile(owner, entry.Name, false);
        if (!target)
            if (TTreeNode* child = FindChild(owner, entry.Name)) target = child->Data;
        if (!target) continue;
        TText* desc = DescriptionOf(target);
        // An existing description is overwritten only when replace is set.
        if (!desc || (!desc->IsNull() && !replace)) continue;
        desc->Assign(entry.Text);
        if (ItemIs(target, ikFile)) MarkDescribed(owner);
    }
}

namespace
{

// A FILES.BBS line of the form "name" (a quoted name, perhaps text after it): the name and
// where the text after the closing quote begins.
bool QuotedBbsName(std::string_view line, std::string_view& name, size_t& rest)
{
    // The line needs at least three characters and a non-empty name between the quotes, so "\"\"x"
    // and "\"abc" are both rejected.
    if (line.size() < 3 || line[0] != '"') return false;
    const size_t close = line.find('"', 1);
    if (close == std::string_view::npos || close == 1) return false;
    name = line.substr(1, close - 1);
    rest = close + 1;
    return true;
}

// Continuation lines of a quoted entry are read from this column, where the writer puts them.
constexpr size_t QuotedBbsColumn = 13;

bool IsBlank(std::string_view s)
{
    // An empty string counts as blank too.
    return s.find_first_not_of(" \t") == std::string_view::npos;
}

} // namespace

std::vector<TDescEntry> ParseFilesBbs(const std::vector<std::string_view>& lines, int lineLimit)
{
    std::vector<TDescEntry> entries;
    if (lines.empty()) return entries;
    // current is the line under test and next the line after it. haveCurrent says whether current
    // still has to be examined as the start of an entry.
    size_t next = 1;
    size_t current = 0;
    bool haveCurrent = true;
    std::string_view quotedName;
    size_t quotedRest = 0;
    // A line starts an entry when it is longer than 12 characters and begins with a byte above
    // blank, or when it begins with a quoted name. A short unquoted line such as "FILE.TXT" never
    // does.
    auto isEntry = [&](std::string_view l) {
        return (l.size() > 12 && static_cast<unsigned char>(l[0]) > ' ') ||
               QuotedBbsName(l, quotedName, quotedRest);
    };
    while (haveCurrent) {
        // Lines before the next entry are passed over; when the lines run out, the entries found
        // so far are returned.
        while (!isEntry(lines[current])) {
            if (next >= lines.size()) return entries;
            current = next++;
        }
        const size_t entryIndex = current;
        const std::string_view entryLine = lines[entryIndex];
        std::string_view name;
        size_t p, first;
        const bool quoted = QuotedBbsName(entryLine, name, first);
        if (quoted) {
            // Continuation text of a quoted entry is read from column 13, while text on its first
            // line starts right after the closing quote.
            p = QuotedBbsColumn;
        } else {
            const size_t space = entryLine.find(' ');
            // The name ends at the first blank, and text starts at the column after it. With no
            // blank, the name field is the first 12 characters: "ABCDEFGHIJKLMNOP" gives the name
            // "ABCDEFGHIJKL" and the text "MNOP".
            p = space == std::string_view::npos ? 12 : space + 1;
            first = p;
            name = entryLine.substr(0, p);
            while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
                name.remove_suffix(1);
        }

        // The lines the entry is made of: its first line, the lines that bring text, and blank
        // lines between those. A trailing blank line, or one whose characters all lie left of
        // the text column, adds nothing to the text and so is no part of the entry.
        std::vector<size_t> own = {entryIndex};
        size_t blanksPending = 0;
        std::string text;
        int count = 0;
        // Appends a line's text from column from, plus CR LF, and counts the line. Lines past
        // lineLimit are counted but neither add text nor join the entry. For later lines it also
        // tracks ownership: a line bringing text takes in the pending blank lines before it. A
        // wholly blank line waits as pending, and a line blank only from the column on clears the
        // pending run.
        auto contribute = [&](size_t index, size_t from) {
            const std::string_view l = lines[index];
            ++count;
            if (lineLimit > 0 && count > lineLimit) return;
            const std::string_view part =
                l.size() > from ? l.substr(from, MaxDescription) : std::string_view();
            text += part;
            text += "\r\n";
            if (index == entryIndex) return;
            if (!IsBlank(part)) {
                for (size_t b = index - blanksPending; b < index; ++b)
                    own.push_back(b);
                own.push_back(index);
                blanksPending = 0;
            } else if (IsBlank(l)) {
                ++blanksPending;
            } else {
                blanksPending = 0; // a line of other characters breaks a run of blank ones
            }
        };
        // A quoted name alone on its line brings no text of its own.
        if (!quoted || first < entryLine.size()) contribute(entryIndex, first);
        haveCurrent = false;
        // Following lines are read until the text reaches MaxDescription bytes or a line is not a
        // continuation. A continuation is no longer than the text column, or it begins with a
        // blank or a control byte.
        while (text.size() < MaxDescription && next < lines.size()) {
            const size_t index = next++;
            const std::string_view l = lines[index];
            const bool continuation =
                l.size() <= p || l[0] == ' ' || static_cast<unsigned char>(l[0]) < 0x20;
            if (!continuation) {
                // That line becomes current and is tested as the start of the next entry.
                current = index;
                haveCurrent = true;
                break;
            }
            contribute(index, p);
        }
        // When reading stopped on the size bound, scanning for the next entry resumes at the next
        // unread line.
        if (!haveCurrent && next < lines.size()) {
            current = next++;
            haveCurrent = true;
        }
        // The CR LF after the last line is removed, then the text is cut to MaxDescription bytes.
        if (text.size() >= 2) text.resize(text.size() - 2);
        if (text.size() > MaxDescription) text.resize(MaxDescription);
        text = CleanDescription(text);
        // After cleaning, one leading "|" is taken off; an entry left empty gives no TDescEntry,
        // but its lines are still passed.
        if (!text.empty() && text[0] == '|') text.erase(0, 1);
        if (text.empty()) continue;
        entries.push_back({std::string(name), std::move(text), std::move(own)});
    }
    return entries;
}

std::vector<TDescEntry> ReadFilesBbsEntries(const std::string& filePath, int lineLimit,
                                            bool* readable)
{
    std::string data;
    const bool opened = ReadListFile(filePath, data);
    if (readable) *readable = opened;
    return ParseFilesBbs(SplitListLines(data).Text, lineLimit);
}

void ApplyFilesBbs(TItemRec* owner, const std::string& filePath, int lineLimit)
{
    for (const TDescEntry& entry : ReadFilesBbsEntries(filePath, lineLimit)) {
        // Only files still without a description are taken; failing that, the child node's record
        // gets the text, replacing any it has, without marking the owner.
        if (TFileRec* file = FindFile(owner, entry.Name, true)) {
            file->Description.Assign(entry.Text);
            MarkDescribed(owner);
        } else if (TTreeNode* child = FindChild(owner, entry.Name)) {
            if (TText* desc = DescriptionOf(child->Data)) desc->Assign(entry.Text);
        }
    }
}

} // namespace quorvex
