/*
 * Thin wrappers over Linux file calls that the portable code uses through plain handles and paths:
 * opening, positioned reads and writes retried on EINTR, kernel range copies, renames, links,
 * folder listings, and temporary files that hold a lock while in use. Failures come back as -1,
 * false or an errno value, with errno left for the caller to read. CreateLockedFile and
 * RemoveUnlockedFileOlderThan work as a pair: the lock a creator holds keeps its file from being
 * removed as stale.
 */
#include "platform/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <string_view>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex
{

int OpenForReading(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

// On -1 with notRegular false, the error is in errno; notRegular true means the name exists but is
// no regular file.
int OpenRegularForReading(const std::string& path, bool& notRegular)
{
    notRegular = false;
    struct stat st {
    };
    if (::stat(path.c_str(), &st) != 0) return -1;
    if (!S_ISREG(st.st_mode)) {
        notRegular = true;
        return -1;
    }
    // The name may have been replaced since: the open must not wait, and what it opened is
    // looked at again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    // The handle is checked again, and only a regular file is switched back to blocking reads and
    // returned.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        notRegular = true;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int CreateForWriting(const std::string& path)
{
    // Mode 0666 is reduced by the process umask, and an existing file is truncated.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

int CreateNewFile(const std::string& path)
{
    // Fails if anything already has the name, a symbolic link included, so no existing file is
    // written through.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

int CloseFile(int handle)
{
    return ::close(handle);
}

int SyncFile(int handle)
{
    return ::fsync(handle);
}

int64_t ReadAt(int handle, void* data, size_t count, int64_t offset)
{
    ssize_t n;
    do {
        n = ::pread(handle, data, count, off_t(offset));
    } while (n < 0 && errno == EINTR);
    // A short count is returned as it is; only EINTR is retried.
    return n;
}

int64_t WriteAt(int handle, const void* data, size_t count, int64_t offset)
{
    ssize_t n;
    do {
        n = ::pwrite(handle, data, count, off_t(offset));
    } while (n < 0 && errno == EINTR);
    return n;
}

bool StatusOf(int handle, TOpenFileStatus& status)
{
    struct stat st {
    };
    if (::fstat(handle, &st) != 0) return false;
    status.IsFolder = S_ISDIR(st.st_mode);
    status.IsRegular = S_ISREG(st.st_mode);
    status.Size = st.st_size;
    return true;
}

int64_t CopyFileRange(int from, int64_t& fromOffset, int to, int64_t& toOffset, size_t count)
{
    off_t in = off_t(fromOffset);
    off_t out = off_t(toOffset);
    ssize_t n;
    do {
        n = ::copy_file_range(from, &in, to, &out, count, 0);
    } while (n < 0 && errno == EINTR);
    // The kernel advances the offsets only by what was copied, so after a failure they stay as
    // they were.
    fromOffset = in;
    toOffset = out;
    return n;
}

bool CopyRangeUnsupported(int error)
{
    // A narrower set than CopyRangeUnavailable in the copier: EPERM and ETXTBSY are not included.
    return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP;
}

int RenameReplacing(const std::string& from, const std::string& to)
{
    // 0 on success, otherwise the errno of the rename.
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool HardLink(const std::string& existing, const std::string& newName)
{
    return ::link(existing.c_str(), newName.c_str()) == 0;
}

bool RemoveFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

bool IsFolderPath(const std::string& path)
{
    struct stat st {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool OnSameFileSystem(const std::string& a, const std::string& b)
{
    struct stat sa {
    };
    struct stat sb {
    };
    // When either path cannot be examined, the answer is true.
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return true;
    return sa.st_dev == sb.st_dev;
}

std::vector<std::string> NamesInFolder(const std::string& dir)
{
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    // A folder that cannot be opened gives the same empty list as an empty folder.
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name(e->d_name);
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(d);
    return names;
}

int CreateLockedFile(std::string& pattern, size_t suffixLength)
{
    // The XXXXXX in pattern, followed by suffixLength characters, is replaced in place, so
    // afterwards pattern names the new file.
    const int fd = ::mkostemps(pattern.data(), int(suffixLength), O_CLOEXEC);
    // The exclusive lock lasts as long as the handle is open and marks the file as in use.
    if (fd >= 0) ::flock(fd, LOCK_EX);
    return fd;
}

bool RemoveUnlockedFileOlderThan(const std::string& path, int64_t seconds)
{
    // Not following links, and not waiting on a pipe that someone named like our files.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {
    };
    // Example: with seconds 3600, a file last modified two hours ago is removed, unless its
    // creator still holds the lock, which makes the non-blocking flock fail.
    const bool stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                       st.st_mtime + seconds < std::time(nullptr) &&
                       ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // The file is unlinked while this lock is held, and closing the handle releases the lock.
    const bool removed = stale && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

} // namespace quorvex
