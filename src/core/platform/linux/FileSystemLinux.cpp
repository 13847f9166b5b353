#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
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
    QFileInfo info(QString::fromStdString(path));
    QString dir = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    while (!dir.isEmpty() && !QFileInfo::exists(dir)) {
        const QString parent = QFileInfo(dir).absolutePath();
        if (parent == dir) break;
        dir = parent;
    }
    struct statvfs st {
    };
    if (::statvfs(QFile::encodeName(dir).constData(), &st) != 0) return -1;
    return static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize);
}

std::string TempFolder()
{
    QString dir = QDir::tempPath();
    while (dir.size() > 1 && dir.endsWith('/'))
        dir.chop(1);
    return dir.toStdString();
}

std::string CreateTempFile(const std::string& dir, const std::string& prefix)
{
    std::string pattern = dir + "/" + prefix + "XXXXXX.tmp";
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0) return {};
    ::close(fd);
    return pattern;
}

bool FileExists(const std::string& path)
{
    struct stat st {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FolderOf(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
}

std::string AbsolutePath(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

bool SetDosAttributes(const std::string& path, uint8_t attributes)
{
    constexpr long ExfatMagic = 0x2011BAB0;
    struct statfs fs {
    };
    if (::statfs(path.c_str(), &fs) != 0) return false;
    if (long(fs.f_type) != long(MSDOS_SUPER_MAGIC) && long(fs.f_type) != ExfatMagic) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    __u32 attr = attributes;
    const bool done = ::ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &attr) == 0;
    ::close(fd);
    return done;
}

} // namespace quorvex
