#pragma once
// A description list file (DESCRIPT.ION, FILES.BBS) brought up to date with the catalog's
// entries. The file is the user's as much as ours: every line this program does not own (a
// header, a separator, a comment, a blank line, a line the parser passes over, a second entry
// for a name) stays where it stood, byte for byte. An entry for an item the catalog has is
// kept as it stands, or replaced in its place; entries the file lacks are added at its end.

#include "descexport/DescExport.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvex
{

// One entry the catalog has for a folder's list file.
struct TListEntry {
    std::string Name; // as it is written into the file
    std::string Key;  // ListKey of the name the item has on the medium
    std::string Text; // the catalog's description
};

// What tells two names apart in one folder: their bytes, with the case of ASCII letters
// ignored only where the folder's file system ignores it too.
std::string ListKey(std::string_view name, bool foldsCase);

// old: the file's bytes (empty when there is none); entries in the order they are added.
// With options.KeepExisting an entry the file has already stays as it is; otherwise the
// catalog's text takes its place. The limits of options apply to the catalog's entries only.
std::string MergeListFile(std::string_view old, const std::vector<TListEntry>& entries,
                          const TDescExportOptions& options, bool foldsCase);

} // namespace quorvex
