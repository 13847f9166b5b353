#include "descexport/ListFileMerge.h"

#include "descexport/EntryLayout.h"
#include "scan/DescriptionFiles.h"

#include <map>

namespace quorvex
{

namespace
{

constexpr std::string_view EndOfFileMark = "\x1a";

} // namespace

std::string ListKey(std::string_view name, bool foldsCase)
{
    std::string key(name);
    if (foldsCase)
        for (char& c : key)
            if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return key;
}

std::string MergeListFile(std::string_view old, const std::vector<TListEntry>& entries,
                          const TDescExportOptions& options, bool foldsCase)
{
    const bool ion = options.Format == TDescFormat::DescriptIon;
    const TListLines lines = SplitListLines(old);
    const std::vector<TDescEntry> found =
        ion ? ParseDescriptIon(lines.Text, 0) : ParseFilesBbs(lines.Text, 0);

    // The first entry of a name is the one a scan takes; a later one is no entry of ours.
    std::map<std::string, size_t> owned;
    for (size_t i = 0; i < found.size(); ++i)
        if (!found[i].Name.empty()) owned.emplace(ListKey(found[i].Name, foldsCase), i);

    std::vector<const TListEntry*> replacement(found.size(), nullptr);
    std::vector<const TListEntry*> added;
    for (const TListEntry& entry : entries) {
        const auto it = owned.find(entry.Key);
        if (it == owned.end()) {
            added.push_back(&entry);
            continue;
        }
        if (!options.KeepExisting) replacement[it->second] = &entry;
        owned.erase(it); // a second item of that name gets an entry of its own
    }

    std::vector<const TListEntry*> replacedAt(lines.Raw.size(), nullptr);
    std::vector<bool> dropped(lines.Raw.size(), false);
    for (size_t i = 0; i < found.size(); ++i) {
        if (!replacement[i]) continue;
        replacedAt[found[i].Lines.front()] = replacement[i];
        for (const size_t line : found[i].Lines)
            dropped[line] = true;
    }

    auto layout = [&](const TListEntry& entry) {
        return ion ? DescriptIonLine(entry.Name, entry.Text)
                   : FilesBbsEntry(entry.Name, entry.Text, options.MaxChars, options.MaxLines);
    };
    std::string out;
    auto addNew = [&] {
        if (added.empty()) return;
        if (!out.empty() && out.back() != '\n') out += "\r\n";
        for (const TListEntry* entry : added)
            out += layout(*entry);
    };
    // New entries go in front of a DOS end-of-file mark, where a DOS program still sees them.
    size_t end = lines.Raw.size();
    if (end > 0 && lines.Text[end - 1] == EndOfFileMark) --end;
    for (size_t i = 0; i < lines.Raw.size(); ++i) {
        if (i == end) addNew();
        if (replacedAt[i]) out += layout(*replacedAt[i]);
        if (!dropped[i]) out += lines.Raw[i];
    }
    if (end == lines.Raw.size()) addNew();
    return out;
}

} // namespace quorvex
