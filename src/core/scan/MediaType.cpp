/*
 * Maps a drive to a media type. Fixed, remote, CD-ROM and RAM drives are decided by the drive type
 * alone; any other drive asks the device, and a removable drive that is not a floppy is narrowed
 * down by its product id. Answers are cached per upper-cased drive name, and the whole cache is
 * dropped once DrivesGeneration() moves on.
 */
#include "scan/MediaType.h"

#include "platform/Drives.h"

#include <QHash>


namespace quorvex {

uint8_t RemovableTypeFromProduct(const QString& productId)
{
    // Only the first seven characters count, case aside, so a product id such as "zip 100 atapi"
    // gives mtZip100.
    const QString head = productId.left(7);
    if (head.compare(QLatin1String("ZIP 100"), Qt::CaseInsensitive) == 0) return mtZip100;
    if (head.compare(QLatin1String("JAZ 1GB"), Qt::CaseInsensitive) == 0) return mtJaz1GB;
    return mtRemovable;
}

namespace {

struct TMediaTypeCache {
    uint64_t Generation = 0;
    QHash<QString, uint8_t> Types;
};

TMediaTypeCache& Cache()
{
    static TMediaTypeCache cache;
    if (cache.Generation != DrivesGeneration()) {
        cache.Types.clear();
        cache.Generation = DrivesGeneration();
    }
    return cache;
}

} // namespace

void ClearMediaTypeCache()
{
    Cache().Types.clear();
}

uint8_t DriveMediaType(const QString& drive)
{
    IDrives& drives = Drives();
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
    TMediaTypeCache& cache = Cache();
    const QString key = drive.toUpper();
    // A cached value of 128 or more is never returned: the device is asked again and the new
    // answer overwrites it.
    if (const auto it = cache.Types.constFind(key); it != cache.Types.constEnd() && *it < 128)
        return *it;
    uint8_t answer = drives.DeviceType(drive);
    if (type == dtRemovable && !IsFloppyMediaType(answer))
        answer = RemovableTypeFromProduct(drives.ProductId(drive));
    cache.Types.insert(key, answer);
    return answer;
}

} // namespace quorvex
