#pragma once
// Files inside a folder held open by a TSafeFolder, reached by their names in that folder and
// never through a symbolic link: what is there, reading one whole, removing one, the names
// the folder holds.

#include "platform/SafeOutputFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvex
{

enum class TEntryKind { None, File, Folder, Link, Other };

// What has the name in the folder; a link counts as itself.
TEntryKind EntryKindIn(const TSafeFolder& folder, const std::string& name);

enum class TReadOutcome { Read, Missing, NotAFile, TooLarge, Failed };

// The whole of a regular file, when it holds no more than limit bytes. A link, a folder or a
// device of that name is not opened.
TReadOutcome ReadFileIn(const TSafeFolder& folder, const std::string& name, size_t limit,
                        std::string& bytes);

// The names of the folder's entries ("." and ".." left out), in the folder's order.
std::vector<std::string> EntryNamesIn(const TSafeFolder& folder);

// Whether both names lead to one and the same entry (a file system that ignores case).
bool SameEntryIn(const TSafeFolder& folder, const std::string& a, const std::string& b);

// Removes a file (a link itself, never what it leads to).
bool RemoveFileIn(const TSafeFolder& folder, const std::string& name);

// Whether a new file can be made in the folder: one named prefix + a random number is
// created and removed again.
bool CanCreateFileIn(const TSafeFolder& folder, const std::string& prefix);

// As SetDosAttributes (FileSystem.h), for a regular file in the folder.
bool SetDosAttributesIn(const TSafeFolder& folder, const std::string& name, uint8_t attributes);

} // namespace quorvex
