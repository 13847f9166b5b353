#pragma once
// The name case rule for names read from media: a name written all in capitals keeps its
// first character and the first character after each backslash, the rest is lower-cased.
// "README.TXT" -> "Readme.txt", "DOCS\READ.ME" -> "Docs\Read.me", "ReadMe.TXT" unchanged.
//
// It is meant for names that came in capitals only because the medium or the archiver could
// hold nothing else. Everywhere else the case is the name's own: "README" and "Readme" may
// be two files of one folder, and the rule would make them one name.

#include "archive/ArcType.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvex
{

void ApplyNameCaseRule(std::string& name);

// A name that fits a DOS short-name entry (8.3, nothing in lower case).
bool IsDosShortName(std::string_view name);

// The rule for a name read from a medium of this file system (a disk's FileSystem): FAT
// short-name entries and ISO 9660 level 1 names; a name the file system stored as given stays.
void ApplyMediumNameCase(std::string& name, std::string_view fileSystem);

// The rule for an archive member's stored name: members of the DOS archivers, and ZIP members
// made on DOS (the high byte of versionMadeBy); the others keep their names.
void ApplyMemberNameCase(std::string& name, TArcType type, int16_t versionMadeBy);

} // namespace quorvex
