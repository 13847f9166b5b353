#pragma once
// Open files as the system's small integer handles, and the file calls whose form differs
// between systems. A failed call returns -1 (or false) and leaves the reason in errno;
// calls cut short by a signal are repeated.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvex
{

int OpenForReading(const std::string& path);
// Opens path for reading only when it is a regular file (or a link leading to one). A FIFO,
// a device or a folder is refused without being opened for long (a FIFO would wait for a
// writer, a device would never end): -1 with notRegular set.
int OpenRegularForReading(const std::string& path, bool& notRegular);
// Created, or emptied when it exists; a new file gets the usual permissions.
int CreateForWriting(const std::string& path);
// Creates path only when nothing has that name yet (a link there, even a dangling one, is
// never followed).
int CreateNewFile(const std::string& path);
int CloseFile(int handle);
int SyncFile(int handle);

// Bytes read or written at offset, fewer only at the end of the file or of the disk.
int64_t ReadAt(int handle, void* data, size_t count, int64_t offset);
int64_t WriteAt(int handle, const void* data, size_t count, int64_t offset);

struct TOpenFileStatus {
    bool IsFolder = false;
    bool IsRegular = false;
    int64_t Size = 0;
};
bool StatusOf(int handle, TOpenFileStatus& status);

// Copies up to count bytes from one open file to another without passing them through this
// process, moving both offsets on: the bytes copied, 0 at the end of from, -1 on failure.
int64_t CopyFileRange(int from, int64_t& fromOffset, int to, int64_t& toOffset, size_t count);
// The failure of CopyFileRange means only that the system cannot copy between these files
// (other file systems, no support): reading and writing will do.
bool CopyRangeUnsupported(int error);

// Puts from in the place of to in one step, replacing a file there; 0 or the errno.
int RenameReplacing(const std::string& from, const std::string& to);
// A second name for the same file; false when the file system has no such thing.
bool HardLink(const std::string& existing, const std::string& newName);
bool RemoveFile(const std::string& path);
// True for a folder, or a link leading to one.
bool IsFolderPath(const std::string& path);
// Whether both paths are on one file system; true when either cannot be asked.
bool OnSameFileSystem(const std::string& a, const std::string& b);

// The names in folder dir (without "." and ".."), as the bytes they are; empty when it cannot
// be read.
std::vector<std::string> NamesInFolder(const std::string& dir);

// Creates a new file named pattern, whose six X in front of the last suffixLength characters
// become a unique part (pattern receives the name), and holds a lock on it as long as the
// handle stays open: the mark of a file in use.
int CreateLockedFile(std::string& pattern, size_t suffixLength);
// Removes path when it is a regular file (never a link), last changed more than seconds ago
// and locked by nobody; true when removed.
bool RemoveUnlockedFileOlderThan(const std::string& path, int64_t seconds);

} // namespace quorvex
