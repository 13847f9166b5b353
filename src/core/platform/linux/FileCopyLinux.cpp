/*
 * Linux side of file copying: examining entries with stat, opening a copy's source, moving its
 * bytes, and carrying times and execute rights over. OpenSourceFile gives the handle and status a
 * copy starts from. TFileDataCopier::Copy is then called again and again, each call moving one
 * piece at its running offset: first by copy_file_range inside the kernel and, once that is
 * refused, by pread and pwrite through a buffer it keeps. CopyTimesAndMode finishes the
 * destination. Errors travel as errno values, which ErrorText turns into text.
 */
#include "platform/FileCopy.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex
{

namespace
{

// Upper limit of one piece in the read-and-write path: 4 MiB, so Copy(10 MiB) moves 4 MiB in that
// call.
constexpr size_t MaxBuffer = size_t(4) << 20;

TEntryStatus StatusFrom(const struct stat& st)
{
    TEntryStatus s;
    s.Exists = true;
    s.IsFolder = S_ISDIR(st.st_mode);
    s.IsRegular = S_ISREG(st.st_mode);
    s.IsLink = S_ISLNK(st.st_mode);
    s.Size = st.st_size;
    s.Modified = st.st_mtim.tv_sec;
    s.ModifiedNs = st.st_mtim.tv_nsec;
    s.Accessed = st.st_atim.tv_sec;
    s.AccessedNs = st.st_atim.tv_nsec;
    // Keeps the permission bits plus set-user-ID, set-group-ID and sticky, without the file-type
    // bits.
    s.Mode = st.st_mode & 07777;
    s.Device = st.st_dev;
    s.Inode = st.st_ino;
    return s;
}

bool CopyRangeUnavailable(int error)
{
    // Errors after which copy_file_range is given up for plain reading and writing instead of
    // failing the copy. This set is broader than CopyRangeUnsupported's, as it also takes EPERM
    // and ETXTBSY.
    return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP ||
           error == EPERM || error == ETXTBSY;
}

} // namespace

TEntryStatus EntryStatusOf(const std::string& path, bool followLinks)
{
    struct stat st {
    };
    const int result = followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    // A failed stat yields a default-constructed status.
    return result == 0 ? StatusFrom(st) : TEntryStatus{};
}

TEntryStatus EntryStatusAt(int folder, const std::string& name, bool followLinks)
{
    struct stat st {
    };
    if (::fstatat(folder, name.c_str(), &st, followLinks ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return {};
    return StatusFrom(st);
}

TSourceOpen OpenSourceFile(const std::string& path, int& handle, TEntryStatus& status)
{
    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        // A folder cannot always be opened for reading, but it is still no file.
        const int error = errno;
        status = EntryStatusOf(path, true);
        if (status.Exists && !status.IsRegular) return TSourceOpen::NotAFile;
        // The caller sees the open's error in errno, not the stat's.
        errno = error;
        return TSourceOpen::Failed;
    }
    struct stat st {
    };
    // The handle itself is checked, since the name may have been replaced between any earlier look
    // and the open.
    if (::fstat(handle, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = errno;
        ::close(handle);
        handle = -1;
        errno = error;
        return S_ISREG(st.st_mode) ? TSourceOpen::Failed : TSourceOpen::NotAFile;
    }
    // Reads of a plain file never block: the flag that kept the open from waiting may stay.
    status = StatusFrom(st);
    return TSourceOpen::Ok;
}

int64_t TFileDataCopier::Copy(size_t count)
{
    if (count == 0) return 0;
    // Both files use the same offset, so source and copy advance together.
    if (m_inKernel) {
        loff_t in = m_offset;
        loff_t out = m_offset;
        ssize_t n;
        do {
            n = ::copy_file_range(m_from, &in, m_to, &out, count, 0);
        } while (n < 0 && errno == EINTR);
        if (n > 0) {
            m_offset += n;
            return n;
        }
        if (n == 0) {
            // Some file systems (procfs-like, some network ones) answer 0 before the end.
            struct stat st {
            };
            // A 0 counts as the end only when the offset has reached the source's size; otherwise
            // the read-and-write path below goes on.
            if (::fstat(m_from, &st) == 0 && m_offset >= st.st_size) return 0;
        } else if (!CopyRangeUnavailable(errno)) {
            m_error = errno;
            return -1;
        }
        // Reading and writing go on from where the system stopped.
        m_inKernel = false;
    }
    const size_t piece = std::min(count, MaxBuffer);
    // The buffer only grows and is kept for later calls, so it is allocated again only for a
    // larger piece.
    if (m_bufferSize < piece) {
        m_buffer = std::make_unique<char[]>(piece);
        m_bufferSize = piece;
    }
    ssize_t n;
    do {
        n = ::pread(m_from, m_buffer.get(), piece, m_offset);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        m_error = errno;
        return -1;
    }
    for (ssize_t done = 0; done < n;) {
        const ssize_t w = ::pwrite(m_to, m_buffer.get() + done, size_t(n - done), m_offset + done);
        if (w < 0 && errno == EINTR) continue;
        // A write that takes nothing is counted as a full disk (ENOSPC), which also keeps the loop
        // from spinning.
        if (w <= 0) {
            m_error = w < 0 ? errno : ENOSPC;
            return -1;
        }
        done += w;
    }
    // Returns the bytes moved, at most count and, on this path, at most MaxBuffer; 0 only when
    // pread finds the end.
    m_offset += n;
    return n;
}

bool CopyTimesAndMode(const TEntryStatus& source, int to)
{
    bool ok = true;
    // Example: for a source of 0755 and a copy created as 0644, the copy's read bits 0444 shifted
    // by two give 0111, so exec is 0111 and the copy becomes 0755; a copy created as 0600 gets
    // only 0100 added.
    if (source.Mode & 0111) {
        // Execute rights go only where the copy may be read: the user's mask stays in force.
        struct stat dst {
        };
        if (::fstat(to, &dst) != 0) return false;
        const mode_t exec = (dst.st_mode & 0444) >> 2 & source.Mode & 0111;
        if (exec && (dst.st_mode & exec) != exec)
            ok = ::fchmod(to, (dst.st_mode & 07777) | exec) == 0;
    }
    const struct timespec times[2] = {{time_t(source.Accessed), long(source.AccessedNs)},
                                      {time_t(source.Modified), long(source.ModifiedNs)}};
    // Times are set even when the mode change failed; the result is false if either step failed.
    return ::futimens(to, times) == 0 && ok;
}

std::string ErrorText(int error)
{
    return std::strerror(error);
}

} // namespace quorvex
