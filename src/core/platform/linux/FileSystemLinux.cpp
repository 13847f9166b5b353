/*
 * Path and volume helpers for Linux: free space, temporary files, existence and identity tests,
 * DOS attributes on FAT volumes, and the byte-wise making of absolute paths that FreeSpaceOf and
 * FolderOf build on. Paths stay byte strings throughout; only TempFolder goes through Qt.
 */
#include "platform/FileSystem.h"

#include <QDir>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace quorvex
{

int64_t FreeSpaceOf(const std::string& path)
{
    // The nearest existing folder on the way up answers for a path not made yet.
    std::string dir = AbsolutePath(path);
    struct stat st {
    };
    // Example: for /data/new/file.txt with only /data existing, the loop tries /data/new/file.txt,
    // then /data/new, then /data.
    while (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (dir == "/") return -1;
        dir = FolderOf(dir);
    }
    struct statvfs fs {
    };
    if (::statvfs(dir.c_str(), &fs) != 0) return -1;
    // Counts the blocks available to unprivileged users, in units of the fragment size.
    return static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
}

std::string TempFolder()
{
    QString dir = QDir::tempPath();
    // Trailing slashes are removed, but "/" itself is kept.
    while (dir.size() > 1 && dir.endsWith('/'))
        dir.chop(1);
    return dir.toStdString();
}

std::string CreateTempFile(const std::string& dir, const std::string& prefix)
{
    std::string pattern = dir + "/" + prefix + "XXXXXX.tmp";
    // The 4 keeps ".tmp" out of the replaced characters. The file is closed at once but stays on
    // disk under the returned name; failure gives an empty name.
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0) return {};
    ::close(fd);
    return pattern;
}

bool FileExists(const std::string& path)
{
    struct stat st {
    };
    // Follows links and counts only regular files; PathExists below does neither.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathExists(const std::string& path)
{
    struct stat st {
    };
    return ::lstat(path.c_str(), &st) == 0;
}

bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa {
    };
    struct stat sb {
    };
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

namespace
{

std::string CurrentFolder()
{
    std::string buffer(256, '\0');
    for (;;) {
        // The buffer doubles while getcwd reports ERANGE, and any other failure gives "/". c_str
        // drops the unused zero bytes.
        if (::getcwd(buffer.data(), buffer.size())) return buffer.c_str();
        if (errno != ERANGE) return "/";
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

std::string AbsolutePath(const std::string& path)
{
    // Names are bytes: the path is made absolute and cleaned without decoding it, so a name
    // that is not UTF-8 stays the name of the same file.
    const std::string full =
        !path.empty() && path.front() == '/' ? path : CurrentFolder() + "/" + path;
    std::vector<std::string_view> parts;
    const std::string_view view(full);
    for (size_t at = 0; at < view.size();) {
        size_t end = view.find('/', at);
        if (end == std::string_view::npos) end = view.size();
        const std::string_view part = view.substr(at, end - at);
        if (part == "..") {
            // A ".." above the root is dropped. Example: with the current folder /home,
            // "a/./b/../c" gives /home/a/c.
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string result;
    for (const std::string_view part : parts) {
        result += '/';
        result += part;
    }
    return result.empty() ? "/" : result;
}

std::string FolderOf(const std::string& path)
{
    // "a/b/" names no file: its folder is a/b itself.
    const std::string full = AbsolutePath(path);
    // Otherwise the last component is cut: "/a/b" gives /a, and "/a" gives /.
    if (!path.empty() && path.back() == '/') return full;
    const size_t slash = full.find_last_of('/');
    return slash == 0 ? "/" : full.substr(0, slash);
}

bool SetDosAttributes(const std::string& path, uint8_t attributes)
{
    constexpr long ExfatMagic = 0x2011BAB0;
    struct statfs fs {
    };
    if (::statfs(path.c_str(), &fs) != 0) return false;
    // Only FAT and exFAT volumes take the attribute ioctl; on other file systems the answer is
    // false and the file is not opened.
    if (long(fs.f_type) != long(MSDOS_SUPER_MAGIC) && long(fs.f_type) != ExfatMagic) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    __u32 attr = attributes;
    const bool done = ::ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &attr) == 0;
    ::close(fd);
    return done;
}

} // namespace quorvex
