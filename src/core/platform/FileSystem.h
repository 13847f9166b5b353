#pragma once
// The few file-system services the catalog code needs beyond plain file access.

#include <cstdint>
#include <string>

namespace quorvex
{

// Free bytes on the volume holding path (or its nearest existing parent); -1 when unknown.
int64_t FreeSpaceOf(const std::string& path);
// The system temporary folder, without a trailing separator.
std::string TempFolder();
// Creates a new empty file named prefix + unique part + ".tmp" in dir and returns its path;
// empty on failure.
std::string CreateTempFile(const std::string& dir, const std::string& prefix);
// A regular file (or a link leading to one).
bool FileExists(const std::string& path);
// Anything at all by that name, a dangling link included.
bool PathExists(const std::string& path);
// Both names lead to one file (the same device and inode): hard links, bind mounts, links.
bool SameFile(const std::string& a, const std::string& b);
// Paths are bytes: made absolute and cleaned of "." and ".." without being decoded.
std::string FolderOf(const std::string& path);
std::string AbsolutePath(const std::string& path);
// Gives a file on a FAT or exFAT volume the DOS attribute bits (read-only 1, hidden 2,
// system 4, archive 32); false where the file system keeps no such bits or refuses.
bool SetDosAttributes(const std::string& path, uint8_t attributes);

} // namespace quorvex
