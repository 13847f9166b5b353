#pragma once
// Reading the entries of one folder of a medium with their metadata, as a disk scan needs
// them: DOS attributes, the size, and the three times as DOS packed date-times in local time.
// On Linux one getdents64 call fetches many names and one statx call per entry its metadata.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace quorvex
{

// A folder that could be opened failed while it was read (a failing medium).
class EFolderReadError : public std::runtime_error
{
public:
    explicit EFolderReadError(const std::string& what, int error = 0)
        : std::runtime_error(what), m_error(error)
    {
    }
    int Error() const { return m_error; }

private:
    int m_error;
};

// The folder being read was deleted meanwhile: what it held is no longer there.
class EFolderGone : public EFolderReadError
{
public:
    using EFolderReadError::EFolderReadError;
};

// Errors that say the medium itself is gone or failing (pulled out, a dead connection, bad
// sectors), as opposed to one entry of it being refused or removed.
bool MediumGoneError(int error);

// What an entry is, apart from its name.
struct TEntryFacts {
    uint8_t Attr = 0;         // DOS attribute bits
    bool IsDirectory = false; // a real folder, never a link to one
    bool IsRegular = false;   // a plain file (archives are only opened when this holds)
    uint64_t Device = 0;      // the file system holding the entry
    uint64_t MountId = 0;     // the mount it is reached through; 0 where the system does not say
    int64_t Size = 0;         // bytes, the full 64-bit size
    int32_t Created = 0;      // DOS packed date-times, 0 = unknown
    int32_t Modified = 0;
    int32_t Accessed = 0;
};

struct TFolderEntry : TEntryFacts {
    std::string Name;
};

// Symbolic links are entries of their own (never followed); a name beginning with "." is
// hidden; no owner write permission is read-only; devices, pipes and sockets are system
// entries; plain files carry the archive bit.
class TFolderReader
{
public:
    // Denied: no permission (EACCES, EPERM); Missing: gone or no folder; Failed: any other
    // error, such as an I/O error of the medium (Error() holds its errno).
    enum TOpenResult { Opened, Denied, Missing, Failed };

    // followLink: path may be a symbolic link to the folder (a root chosen by the user);
    // otherwise a link is not opened.
    explicit TFolderReader(const std::string& path, bool followLink = false);
    // The folder name inside the folder open as parentFd (AT_FDCWD: name is a whole path), so
    // no path grows with the depth of a tree. path is the whole path, for messages.
    TFolderReader(int parentFd, const std::string& name, const std::string& path,
                  bool followLink = false);
    ~TFolderReader();
    TFolderReader(const TFolderReader&) = delete;
    TFolderReader& operator=(const TFolderReader&) = delete;

    TOpenResult Result() const { return m_result; }
    int Error() const { return m_error; }
    // The next entry other than "." and "..", in the order the system lists them; false at
    // the end. Entries that vanish while being read are passed over. Throws EFolderReadError,
    // EFolderGone when the folder itself was deleted.
    bool Next(TFolderEntry& entry);
    // The open folder's descriptor, handed over to the caller who closes it (-1 when not
    // opened); the reader reads no more.
    int TakeFd();

private:
    void Open(int parentFd, const std::string& name, bool followLink);
    bool Refill();

    std::string m_path;
    int m_fd = -1;
    TOpenResult m_result = Missing;
    int m_error = 0;
    char* m_buffer = nullptr;
    long m_used = 0;
    long m_pos = 0;
};

// Makes opening the folders it names fail with the errno it returns (0: open as usual), so
// tests can refuse a folder to a user who may read everything. Empty: no such fault.
using TFolderOpenFault = std::function<int(const std::string& path)>;
void SetFolderOpenFault(TFolderOpenFault fault);

// The entry of one path (the folder itself or a file); false when it cannot be read.
bool ReadEntryOf(const std::string& path, TFolderEntry& entry, bool followLink = false);

// Whether a folder met inside a walk is on the same mount as the walk's root: another file
// system, or a bind mount of the same one (which would list the same files twice, or a
// folder above itself without end), is not entered.
inline bool SameMount(const TEntryFacts& root, const TEntryFacts& folder)
{
    return folder.Device == root.Device &&
           (root.MountId == 0 || folder.MountId == 0 || folder.MountId == root.MountId);
}

// An open folder, closed when the handle goes.
class TFolderHandle
{
public:
    TFolderHandle() = default;
    explicit TFolderHandle(int fd) : m_fd(fd) {}
    ~TFolderHandle() { Reset(-1); }
    TFolderHandle(const TFolderHandle&) = delete;
    TFolderHandle& operator=(const TFolderHandle&) = delete;
    TFolderHandle(TFolderHandle&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    TFolderHandle& operator=(TFolderHandle&& other) noexcept
    {
        if (this != &other) {
            Reset(other.m_fd);
            other.m_fd = -1;
        }
        return *this;
    }
    int Fd() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    void Reset(int fd);

private:
    int m_fd = -1;
};

// Opens the folder name inside the folder open as parentFd; an invalid handle when it cannot.
TFolderHandle OpenFolderAt(int parentFd, const std::string& name, bool followLink = false);

// A path by which other code (archive readers, description files) can open the entry name of
// the folder open as folderFd whose whole path is folder: that path itself while the system
// takes it, else one through the open folder, as long as a path may be.
std::string PathForOpening(int folderFd, const std::string& folder, const std::string& name);

// Whether the entry name of the folder open as folderFd can be opened and read; 0, or the
// error that stops it.
int ReadableAt(int folderFd, const std::string& name);

// Seconds since 1970 UTC as a DOS packed date-time in the local time of that moment;
// 0 outside 1980..2099.
int32_t DosDateTimeFromUnix(int64_t seconds);

} // namespace quorvex
