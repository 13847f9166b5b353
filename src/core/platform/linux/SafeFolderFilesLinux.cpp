/*
 * File operations relative to a TSafeFolder's directory handle. They use *at calls so names
 * resolve inside that folder, and most refuse to follow a symlink at the final name. ReadFileIn
 * reads regular files up to a size limit. CanCreateFileIn probes whether a new file can be created
 * by making and deleting one. SetDosAttributesIn only acts on FAT-type file systems. TFileHandle
 * closes descriptors on every return path.
 */
#include "platform/SafeFolderFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <random>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace quorvex
{

namespace
{

// Owns one descriptor and closes it once; copying is disabled so two owners can never close the
// same descriptor. A negative value means nothing is owned.
class TFileHandle
{
public:
    explicit TFileHandle(int fd) : m_fd(fd) {}
    ~TFileHandle()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

TEntryKind EntryKindIn(const TSafeFolder& folder, const std::string& name)
{
    struct stat st {
    };
    // The link itself is examined, so a symlink is reported as Link rather than as its target.
    if (::fstatat(folder.Handle(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return TEntryKind::None;
    if (S_ISREG(st.st_mode)) return TEntryKind::File;
    if (S_ISDIR(st.st_mode)) return TEntryKind::Folder;
    if (S_ISLNK(st.st_mode)) return TEntryKind::Link;
    return TEntryKind::Other;
}

TReadOutcome ReadFileIn(const TSafeFolder& folder, const std::string& name, size_t limit,
                        std::string& bytes)
{
    bytes.clear();
    // O_NONBLOCK: a pipe of that name must not stop the program before it is looked at.
    const TFileHandle file(
        ::openat(folder.Handle(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        if (errno == ENOENT) return TReadOutcome::Missing;
        // O_NOFOLLOW makes opening a symlink fail with ELOOP, which is reported as NotAFile.
        return errno == ELOOP ? TReadOutcome::NotAFile : TReadOutcome::Failed;
    }
    struct stat st {
    };
    if (::fstat(file.Get(), &st) != 0) return TReadOutcome::Failed;
    // The type is checked on the opened descriptor, so the object checked is the one read.
    if (!S_ISREG(st.st_mode)) return TReadOutcome::NotAFile;
    if (st.st_size < 0 || uint64_t(st.st_size) > limit) return TReadOutcome::TooLarge;
    bytes.resize(size_t(st.st_size));
    size_t done = 0;
    for (;;) {
        // One byte beyond the limit tells a file that grew meanwhile.
        if (bytes.size() == done) bytes.resize(std::min(limit + 1, done + 65536));
        // The buffer is full at its cap of limit + 1, so no more reading.
        if (done == bytes.size()) break;
        const ssize_t n = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return TReadOutcome::Failed;
        if (n == 0) break;
        done += size_t(n);
    }
    bytes.resize(done);
    return done > limit ? TReadOutcome::TooLarge : TReadOutcome::Read;
}

std::vector<std::string> EntryNamesIn(const TSafeFolder& folder)
{
    std::vector<std::string> names;
    // A separate descriptor for "." is opened because closedir also closes the descriptor handed
    // to fdopendir, and the folder's own handle must stay open.
    const int fd = ::openat(folder.Handle(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // Names come in readdir order, unsorted.
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

bool SameEntryIn(const TSafeFolder& folder, const std::string& a, const std::string& b)
{
    struct stat sa {
    }, sb{};
    // Equal device and inode numbers mean both names refer to the same entry, as with hard links;
    // links are not followed.
    return ::fstatat(folder.Handle(), a.c_str(), &sa, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstatat(folder.Handle(), b.c_str(), &sb, AT_SYMLINK_NOFOLLOW) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool RemoveFileIn(const TSafeFolder& folder, const std::string& name)
{
    // Flags 0 lets unlinkat remove only non-directories.
    return ::unlinkat(folder.Handle(), name.c_str(), 0) == 0;
}

bool CanCreateFileIn(const TSafeFolder& folder, const std::string& prefix)
{
    static std::random_device device;
    static std::mt19937 random(device());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Five digits after a three-letter prefix: a name that even a plain DOS file system takes.
        char number[16];
        // %05u zero-pads, so 42 with prefix "ABC" gives "ABC00042.TMP".
        std::snprintf(number, sizeof number, "%05u", unsigned(random() % 100000u));
        const std::string name = prefix + number + ".TMP";
        const int fd = ::openat(folder.Handle(), name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        ::close(fd);
        // The probe succeeds only if the test file can also be removed again.
        return ::unlinkat(folder.Handle(), name.c_str(), 0) == 0;
    }
    return false;
}

bool SetDosAttributesIn(const TSafeFolder& folder, const std::string& name, uint8_t attributes)
{
    constexpr long ExfatMagic = 0x2011BAB0;
    const TFileHandle file(
        ::openat(folder.Handle(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {
    };
    struct statfs fs {
    };
    // Only regular files, opened without following links; O_NONBLOCK keeps a pipe from blocking
    // the open.
    if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fstatfs(file.Get(), &fs) != 0)
        return false;
    // Any other file system type returns false without trying the ioctl.
    if (long(fs.f_type) != long(MSDOS_SUPER_MAGIC) && long(fs.f_type) != ExfatMagic) return false;
    // The ioctl takes a 32-bit value, so the attribute byte is widened first.
    __u32 attr = attributes;
    return ::ioctl(file.Get(), FAT_IOCTL_SET_ATTRIBUTES, &attr) == 0;
}

} // namespace quorvex
