/*
 * Reads a folder's entries on Linux straight from getdents64 into a reusable buffer and describes
 * each entry with statx, in DOS-style attributes and times. A TFolderReader opens one folder,
 * relative to a parent's handle or to the current folder, and sorts a failed open into Denied,
 * Missing or Failed. Next then hands out entries until the kernel returns no more, and throws when
 * the folder cannot be read further. Buffers pass between readers through a per-thread spare, and
 * an installed open fault can replace the real open's error. Helpers open subfolders by handle,
 * build long paths through /proc and check readability.
 */
#include "platform/FolderReader.h"

#include "base/ItemBits.h"

#include <climits>
#include <cstring>
#include <memory>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quorvex
{

namespace
{

uint8_t AttributesOf(const char* name, bool directory, bool regular, bool link, bool ownerWrite)
{
    // Folders get faDirectory, regular files and links faArchive, and everything else (devices,
    // pipes, sockets) faSysFile. A leading dot adds faHidden, and a missing owner-write bit adds
    // faReadOnly.
    uint8_t attr = 0;
    if (directory)
        attr |= faDirectory;
    else if (regular || link)
        attr |= faArchive;
    else
        attr |= faSysFile;
    if (name[0] == '.') attr |= faHidden;
    if (!ownerWrite) attr |= faReadOnly;
    return attr;
}

constexpr long BufferSize = 64 * 1024;
constexpr unsigned StatMask =
    STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME | STATX_ATIME | STATX_BTIME | STATX_MNT_ID;

// Laid out as the kernel's getdents64 record. Length is the size of the whole record and steps to
// the next one; Name runs on past its declared one byte and ends with a zero.
struct TLinuxDirent {
    uint64_t Inode;
    int64_t Offset;
    unsigned short Length;
    unsigned char Type;
    char Name[1];
};

void FillFromStatx(const struct statx& st, const char* name, TFolderEntry& e)
{
    const mode_t mode = st.stx_mode;
    e.IsDirectory = S_ISDIR(mode);
    e.IsRegular = S_ISREG(mode);
    e.Attr = AttributesOf(name, e.IsDirectory, e.IsRegular, S_ISLNK(mode), (mode & S_IWUSR) != 0);
    // The major number goes in the high 32 bits and the minor in the low.
    e.Device = (uint64_t(st.stx_dev_major) << 32) | st.stx_dev_minor;
    // The mount ID is 0 when the kernel did not fill it.
    e.MountId = (st.stx_mask & STATX_MNT_ID) ? st.stx_mnt_id : 0;
    e.Size = e.IsDirectory ? 0 : int64_t(st.stx_size);
    const int64_t modified = st.stx_mtime.tv_sec;
    e.Modified = DosDateTimeFromUnix(modified);
    // Files written once carry the same second in two or three of their times.
    auto other = [&](unsigned field, int64_t seconds) {
        // Times the kernel did not supply are 0, and a time equal to the modification second
        // reuses that conversion.
        if (!(st.stx_mask & field)) return 0;
        return seconds == modified ? e.Modified : DosDateTimeFromUnix(seconds);
    };
    e.Accessed = other(STATX_ATIME, st.stx_atime.tv_sec);
    e.Created = other(STATX_BTIME, st.stx_btime.tv_sec);
}

// A walk opens one folder after another on each thread: the buffer of the last one closed is
// kept for the next, which spares a large allocation (and the allocator's sweep before it) per
// folder. Readers open at once on one thread get buffers of their own.
thread_local std::unique_ptr<char[]> spareBuffer;

char* TakeBuffer()
{
    if (spareBuffer) return spareBuffer.release();
    return new char[BufferSize];
}

void GiveBuffer(char* buffer)
{
    if (!buffer) return;
    // At most one buffer waits per thread; any more are freed.
    if (spareBuffer)
        delete[] buffer;
    else
        spareBuffer.reset(buffer);
}

TFolderOpenFault& OpenFault()
{
    // One fault function for the whole process, set by SetFolderOpenFault.
    static TFolderOpenFault fault;
    return fault;
}

} // namespace

void SetFolderOpenFault(TFolderOpenFault fault)
{
    OpenFault() = std::move(fault);
}

TFolderReader::TFolderReader(const std::string& path, bool followLink) : m_path(path)
{
    Open(AT_FDCWD, path, followLink);
}

TFolderReader::TFolderReader(int parentFd, const std::string& name, const std::string& path,
                             bool followLink)
    : m_path(path)
{
    Open(parentFd, name, followLink);
}

void TFolderReader::Open(int parentFd, const std::string& name, bool followLink)
{
    // A nonzero return from an installed fault becomes errno in place of an open, so the sorting
    // below treats it like a real failure.
    const int fault = OpenFault() ? OpenFault()(m_path) : 0;
    if (fault != 0) {
        errno = fault;
        m_fd = -1;
    } else {
        m_fd = ::openat(parentFd, name.c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    }
    if (m_fd < 0) {
        m_error = errno;
        // Example: EACCES gives Denied, ELOOP (a link with followLink false) gives Missing, and
        // EIO gives Failed; the errno is kept in m_error.
        if (m_error == EACCES || m_error == EPERM)
            m_result = Denied;
        else if (m_error == ENOENT || m_error == ENOTDIR || m_error == ELOOP)
            m_result = Missing;
        else
            m_result = Failed;
        return;
    }
    m_result = Opened;
    // Only an opened reader holds a buffer.
    m_buffer = TakeBuffer();
}

TFolderReader::~TFolderReader()
{
    if (m_fd >= 0) ::close(m_fd);
    GiveBuffer(m_buffer);
}

bool TFolderReader::Refill()
{
    const long n = ::syscall(SYS_getdents64, m_fd, m_buffer, BufferSize);
    if (n < 0) {
        const int error = errno;
        const std::string what = "Cannot read folder " + m_path + ": " + std::strerror(error);
        // ENOENT here means the folder was removed while being read, and it gets an exception type
        // of its own so callers can tell it apart.
        if (error == ENOENT) throw EFolderGone(what, error);
        throw EFolderReadError(what, error);
    }
    m_used = n;
    m_pos = 0;
    // False at the end of the folder, when the kernel returns no more records.
    return n > 0;
}

bool TFolderReader::Next(TFolderEntry& entry)
{
    // A reader that failed to open, or whose handle was taken, yields nothing.
    if (m_fd < 0) return false;
    for (;;) {
        if (m_pos >= m_used && !Refill()) return false;
        auto* d = reinterpret_cast<TLinuxDirent*>(m_buffer + m_pos);
        m_pos += d->Length;
        const char* name = d->Name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        struct statx st;
        // The call works relative to the folder's handle, so long paths do not matter. Links are
        // described as links, and automount points are not triggered.
        if (::statx(m_fd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, StatMask, &st) != 0) {
            if (errno == ENOENT || errno == EACCES || errno == ENOTDIR)
                continue; // gone, or not ours to see
            const int error = errno;
            throw EFolderReadError(
                "Cannot read " + m_path + "/" + name + ": " + std::strerror(error), error);
        }
        entry.Name.assign(name);
        FillFromStatx(st, name, entry);
        return true;
    }
}

// Hands the folder's handle to the caller, who must close it. The reader then yields no more
// entries, and its buffer goes back to the spare.
int TFolderReader::TakeFd()
{
    const int fd = m_fd;
    m_fd = -1;
    GiveBuffer(m_buffer);
    m_buffer = nullptr;
    m_used = m_pos = 0;
    return fd;
}

bool MediumGoneError(int error)
{
    // Errors taken to mean that the medium or connection was lost, rather than a problem with one
    // entry.
    return error == EIO || error == ENODEV || error == ENXIO || error == ENOTCONN ||
           error == ESTALE || error == ENOMEDIUM;
}

void TFolderHandle::Reset(int fd)
{
    // Any handle held before is closed first.
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
}

TFolderHandle OpenFolderAt(int parentFd, const std::string& name, bool followLink)
{
    return TFolderHandle(
        ::openat(parentFd, name.c_str(),
                 O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW)));
}

std::string PathForOpening(int folderFd, const std::string& folder, const std::string& name)
{
    std::string path = (folder.empty() || folder == "/" ? std::string() : folder) + "/" + name;
    // Example: folder "/" and name "x" give "/x". Only when the path reaches PATH_MAX and the
    // folder's handle is known does it become /proc/self/fd/<handle>/<name>, which the kernel
    // resolves through the open handle.
    if (path.size() < PATH_MAX || folderFd < 0) return path;
    return "/proc/self/fd/" + std::to_string(folderFd) + "/" + name;
}

int ReadableAt(int folderFd, const std::string& name)
{
    // O_NONBLOCK keeps a pipe from holding up the open, and O_NOFOLLOW makes the open fail on a
    // link.
    const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return errno;
    char byte;
    // Returns 0 when one byte at offset 0 can be read, and also for an empty file; otherwise the
    // errno of the open or of the read.
    const int error = ::pread(fd, &byte, 1, 0) < 0 ? errno : 0;
    ::close(fd);
    return error;
}

bool ReadEntryOf(const std::string& path, TFolderEntry& entry, bool followLink)
{
    struct statx st;
    const int flags = (followLink ? 0 : AT_SYMLINK_NOFOLLOW) | AT_NO_AUTOMOUNT;
    if (::statx(AT_FDCWD, path.c_str(), flags, StatMask, &st) != 0) return false;
    const size_t slash = path.find_last_of('/');
    entry.Name = slash == std::string::npos ? path : path.substr(slash + 1);
    // For "/" the name is empty, so "/" is passed for the attribute check and the root is not
    // marked hidden.
    FillFromStatx(st, entry.Name.empty() ? "/" : entry.Name.c_str(), entry);
    return true;
}

} // namespace quorvex
