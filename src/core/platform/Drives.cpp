/*
 * Picks the machine's drive layer at compile time (TLinuxDrives on Linux, a layer with no drives
 * elsewhere) and maps folders to drives. FindDriveOfFolder cleans the folder and takes the listed
 * drive with the longest root that contains it on the same file system. When no listed drive fits,
 * it asks DriveForFolder once for a new drive and searches again. DriveRoot reads a drive's mount
 * point from the current list.
 */
#include "platform/Drives.h"

#include "platform/FileIo.h"

#include <QDir>
#include <QFile>

#ifdef __linux__
#include "platform/LinuxDrives.h"
#endif

namespace quorvex
{

namespace
{

#ifndef __linux__
// A machine without a drive layer of ours: no drives.
class TNoDrives : public IDrives
{
public:
    // Every query reports nothing: no drives, no root, device type 255, and each action fails.
    std::vector<TDrive> List() override { return {}; }
    TDriveType DriveType(const QString&) override { return dtNoRootDir; }
    std::optional<TVolumeInfo> VolumeInfo(const QString&) override { return std::nullopt; }
    std::optional<TFreeSpace> FreeSpace(const QString&) override { return std::nullopt; }
    uint8_t DeviceType(const QString&) override { return 255; }
    QString ProductId(const QString&) override { return {}; }
    bool Eject(const QString&) override { return false; }
    bool WriteSerial(const QString&, uint32_t) override { return false; }
    bool FolderExists(const QString&, const QString&) override { return false; }
};
#endif

#ifdef __linux__
using TMachineDrives = TLinuxDrives;
#else
using TMachineDrives = TNoDrives;
#endif

} // namespace

std::unique_ptr<IDrives> MakeMachineDrives()
{
    return std::make_unique<TMachineDrives>();
}

namespace
{

// Whether both paths are on one file system; true when either cannot be asked.
bool SameFileSystem(const QString& a, const QString& b)
{
    // encodeName gives the bytes the system uses for the file names.
    return OnSameFileSystem(QFile::encodeName(a).toStdString(), QFile::encodeName(b).toStdString());
}

std::optional<TFolderPlace> PlaceOnListedDrive(IDrives& drives, const QString& folder)
{
    std::optional<TFolderPlace> place;
    // Length of the longest accepted root so far; -1 lets the first fitting root win.
    qsizetype best = -1;
    for (const TDrive& d : drives.List()) {
        if (d.Root.isEmpty()) continue;
        const QString root = QDir::cleanPath(d.Root);
        // The trailing slash keeps root "/media/a" from claiming "/media/ab"; the root "/" already
        // ends in one.
        const QString prefix = root.endsWith(u'/') ? root : root + u'/';
        // A root no longer than the best one is skipped, so of two equal roots the first in List
        // order stays.
        if ((folder != root && !folder.startsWith(prefix)) || root.size() <= best) continue;
        // A file system mounted inside the drive but not listed is not the drive's.
        if (!SameFileSystem(folder, root)) continue;
        best = root.size();
        // Example: folder "/media/sr0/dir/sub" on root "/media/sr0" gives "\dir\sub\"; the root
        // itself gives an empty place.
        const QString rest = folder == root ? QString() : folder.mid(prefix.size());
        place = TFolderPlace{
            d.Id, rest.isEmpty() ? QString() : u'\\' + QString(rest).replace(u'/', u'\\') + u'\\'};
    }
    return place;
}

} // namespace

std::optional<TFolderPlace> FindDriveOfFolder(IDrives& drives, const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    if (std::optional<TFolderPlace> place = PlaceOnListedDrive(drives, clean)) return place;
    // DriveForFolder may add a drive to the list; only then is the list searched again.
    if (!drives.DriveForFolder(clean)) return std::nullopt;
    return PlaceOnListedDrive(drives, clean);
}

QString DriveRoot(IDrives& drives, const QString& id)
{
    // The first drive with that id; empty when it is gone or holds no mounted medium.
    for (const TDrive& d : drives.List())
        if (d.Id == id) return d.Root;
    return {};
}

} // namespace quorvex
