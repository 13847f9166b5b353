/*
 * Keeps drives in a table for tests. Tests Add drives and Insert or Remove their media, and each
 * IDrives call answers from that table. A drive without a medium lists with an empty root and
 * fails the volume, space, eject, serial and folder calls. DeviceType and ProductId add one to
 * DeviceRequests on each call, even for an unknown id.
 */
#include "platform/FakeDrives.h"

#include <QFileInfo>

namespace quorvex
{

// The returned reference holds only until the next Add, since push_back may move the vector's
// elements.
TFakeDrives::TFakeDrive& TFakeDrives::Add(const QString& id, TDriveType type, uint8_t deviceType,
                                          const QString& productId)
{
    TFakeDrive drive;
    drive.Id = id;
    drive.Type = type;
    drive.DeviceType = deviceType;
    drive.ProductId = productId;
    m_drives.push_back(drive);
    return m_drives.back();
}

void TFakeDrives::Insert(const QString& id, const TFakeMedium& medium)
{
    // An unknown id is ignored; a medium already in the drive is replaced.
    if (TFakeDrive* d = Find(id)) d->Medium = medium;
}

void TFakeDrives::Remove(const QString& id)
{
    if (TFakeDrive* d = Find(id)) d->Medium.reset();
}

TFakeDrives::TFakeDrive* TFakeDrives::Find(const QString& id)
{
    // With duplicate ids the first drive added wins; null when no drive has the id.
    for (TFakeDrive& d : m_drives)
        if (d.Id == id) return &d;
    return nullptr;
}

std::vector<TDrive> TFakeDrives::List()
{
    std::vector<TDrive> list;
    for (const TFakeDrive& d : m_drives) {
        // A root is reported only while a medium is in; the default root is "/media/" followed by
        // the id.
        const QString root = d.Root.isEmpty() ? QStringLiteral("/media/") + d.Id : d.Root;
        list.push_back({d.Id, d.Medium ? root : QString()});
    }
    return list;
}

TDriveType TFakeDrives::DriveType(const QString& id)
{
    const TFakeDrive* d = Find(id);
    return d ? d->Type : dtNoRootDir;
}

std::optional<TVolumeInfo> TFakeDrives::VolumeInfo(const QString& id)
{
    const TFakeDrive* d = Find(id);
    // VolumeInfoFails makes this call fail while FreeSpace still answers.
    if (!d || !d->Medium || d->Medium->VolumeInfoFails) return std::nullopt;
    const TFakeMedium& m = *d->Medium;
    return TVolumeInfo{m.Label, m.Serial, m.MaxComponentLength, m.FileSystemFlags, m.FileSystem};
}

std::optional<TFreeSpace> TFakeDrives::FreeSpace(const QString& id)
{
    const TFakeDrive* d = Find(id);
    if (!d || !d->Medium) return std::nullopt;
    const TFakeMedium& m = *d->Medium;
    // Defaults: 512 × 1 = 512-byte clusters, so 2847 clusters give TotalBytes 1,457,664 and 1000
    // free clusters give FreeBytes 512,000.
    const int64_t cluster = m.BytesPerSector * m.SectorsPerCluster;
    return TFreeSpace{m.BytesPerSector, m.SectorsPerCluster,       m.FreeClusters,
                      m.TotalClusters,  m.TotalClusters * cluster, m.FreeClusters * cluster};
}

uint8_t TFakeDrives::DeviceType(const QString& id)
{
    ++DeviceRequests;
    const TFakeDrive* d = Find(id);
    return d ? d->DeviceType : 255;
}

QString TFakeDrives::ProductId(const QString& id)
{
    ++DeviceRequests;
    const TFakeDrive* d = Find(id);
    return d ? d->ProductId : QString();
}

bool TFakeDrives::Eject(const QString& id)
{
    TFakeDrive* d = Find(id);
    // A drive marked not Ejectable refuses; a successful eject leaves the drive empty.
    if (!d || !d->Medium || !d->Ejectable) return false;
    d->Medium.reset();
    return true;
}

bool TFakeDrives::WriteSerial(const QString& id, uint32_t serial)
{
    TFakeDrive* d = Find(id);
    // Only a FAT medium marked SerialWritable takes the new serial; every other case returns false
    // and never throws.
    if (!d || !d->Medium || !d->Medium->SerialWritable || d->Medium->FileSystem != "FAT")
        return false;
    d->Medium->Serial = serial;
    return true;
}

bool TFakeDrives::FolderExists(const QString& id, const QString& path)
{
    const TFakeDrive* d = Find(id);
    if (!d || !d->Medium) return false;
    QString p = path;
    // Brings the path to the form of Folders: "dir\" becomes "\dir", and "" or "\" becomes "\",
    // the root, which exists whenever a medium is in.
    while (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    if (!p.startsWith(QLatin1Char('\\'))) p.prepend(QLatin1Char('\\'));
    if (p == QLatin1String("\\") || d->Medium->Folders.contains(p)) return true;
    // Otherwise a real folder under Root is checked with slashes; with Root empty the default
    // "/media/<id>" is not looked at.
    return !d->Root.isEmpty() &&
           QFileInfo(d->Root + QString(p).replace(QLatin1Char('\\'), QLatin1Char('/'))).isDir();
}

} // namespace quorvex
