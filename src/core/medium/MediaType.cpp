/*
 * Maps a drive to a media type. Fixed, network, CD and RAM drives are typed by their drive type
 * alone, and other drives by asking the device; removable non-floppy drives are typed by product
 * name. Answers are cached per upper-cased drive name in the IDrives object.
 */
#include "medium/MediaType.h"

#include "platform/Drives.h"

#include <QHash>

namespace quorvex
{

uint8_t RemovableTypeFromProduct(const QString& productId)
{
    const QString head = productId.left(7);
    // Only the first seven characters count, ignoring case: "zip 100xyz" gives mtZip100.
    if (head.compare(QLatin1String("ZIP 100"), Qt::CaseInsensitive) == 0) return mtZip100;
    if (head.compare(QLatin1String("JAZ 1GB"), Qt::CaseInsensitive) == 0) return mtJaz1GB;
    return mtRemovable;
}

void ClearMediaTypeCache(IDrives& drives)
{
    drives.KnownMediaTypes.clear();
}

uint8_t DriveMediaType(IDrives& drives, const QString& drive)
{
    const TDriveType type = drives.DriveType(drive);
    switch (type) {
    case dtFixed:
        return mtHardDisk;
    case dtRemote:
        return mtNetwork;
    case dtCDROM:
        return mtCDROM;
    case dtRamDisk:
        return mtRamDisk;
    default:
        break;
    }
    QHash<QString, uint8_t>& known = drives.KnownMediaTypes;
    const QString key = drive.toUpper();
    // A cached value of 128 or more is not used: the device is asked again and the new answer
    // replaces it.
    if (const auto it = known.constFind(key); it != known.constEnd() && *it < 128) return *it;
    uint8_t answer = drives.DeviceType(drive);
    if (type == dtRemovable && !IsFloppyMediaType(answer))
        answer = RemovableTypeFromProduct(drives.ProductId(drive));
    known.insert(key, answer);
    return answer;
}

} // namespace quorvex
