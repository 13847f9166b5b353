/*
 * Names a medium for the user. The default Disk name comes from the virtual root, the volume label
 * or the mounted folder, in that order; the caption comes from the live volume label or the mount
 * point.
 */
#include "scan/DiskNaming.h"

#include "catalog/ItemRecords.h"
#include "platform/Drives.h"
#include "medium/DriveInfo.h"

#include <QDir>
#include <QStringList>

namespace quorvex
{

namespace
{

// A medium label equal to this counts as no label at all.
constexpr char UnknownLabel[] = "(unknown)";

} // namespace

std::string DefaultDiskName(IDrives& drives, const TDiskRec& medium, const QString& drive,
                            const QString& virtualRoot)
{
    // "\dir\sub\" gives "sub".
    const QStringList parts = QString(virtualRoot).split(u'\\', Qt::SkipEmptyParts);
    if (!parts.isEmpty()) return parts.last().toStdString();
    const std::string& label = medium.VolumeLabel;
    if (!label.empty() && label != UnknownLabel) return label;
    // A root of "/" leaves an empty last part, so such a drive falls through to "Disk " + drive +
    // ":".
    const QString root = QDir::cleanPath(DriveRoot(drives, drive));
    const QString folder = root.mid(root.lastIndexOf(u'/') + 1);
    if (!folder.isEmpty()) return folder.toStdString();
    return "Disk " + drive.toStdString() + ":";
}

QString VolumeCaption(IDrives& drives, const QString& drive)
{
    const QString root = DriveRoot(drives, drive);
    if (root.isEmpty()) return {};
    if (const std::optional<TVolumeInfo> info = drives.VolumeInfo(drive))
        if (!info->Label.trimmed().isEmpty()) return NormalizeVolumeLabel(info->Label.trimmed());
    return QDir::cleanPath(root);
}

} // namespace quorvex
