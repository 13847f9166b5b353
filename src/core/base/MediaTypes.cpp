/*
 * Names media type bytes and groups them for comparisons. Types can match exactly, a generic
 * removable can match ZIP or JAZ, drives match within a floppy size family, and some types count
 * as floppy or removable.
 */
#include "base/MediaTypes.h"

#include "base/ItemBits.h"

#include <iterator>

namespace quorvex
{

QString MediaTypeName(uint8_t mediaType, uint8_t kindFlags)
{
    static const char* const names[] = {
        "Floppy 5.25\" DD", "Floppy 5.25\" HD", "Floppy 3.5\" DD", "Floppy 8\" SD",
        "Floppy 8\" DD",    "Hard disk",        "Tape drive",      "Floppy 3.5\" HD",
        "Optical drive",    "Floppy 3.5\" EHD", "CD-ROM",          "Network drive",
        "RAM disk",         "Removable drive",  "iomega ZIP 100",  "iomega JAZ 1GB",
    };
    // The table order must follow the mt constants; index 10 is "CD-ROM", matching mtCDROM. Bytes
    // 16..255 all read "Unknown".
    QString name = QString::fromLatin1(mediaType < std::size(names) ? names[mediaType] : "Unknown");
    if (kindFlags & ifVirtualRoot) name.prepend(QLatin1String("Virtual "));
    return name;
}

bool StrictlyCompatible(uint8_t a, uint8_t b)
{
    if (a == b) return true;
    const auto zipOrJaz = [](uint8_t t) { return t == mtZip100 || t == mtJaz1GB; };
    // The test works both ways: (13,14) and (14,13) match, but ZIP against JAZ (14,15) does not.
    return (a == mtRemovable && zipOrJaz(b)) || (b == mtRemovable && zipOrJaz(a));
}

bool DriveCompatible(uint8_t a, uint8_t b)
{
    const auto wide = [](uint8_t t) {
        // The 5.25" and 8" floppies form one family and the 3.5" ones the other. So 5.25" DD and
        // 8" SD are drive-compatible, while 3.5" HD and 5.25" HD are not.
        return t == mtFloppy525DD || t == mtFloppy525HD || t == mtFloppy8SD || t == mtFloppy8DD;
    };
    const auto small = [](uint8_t t) {
        return t == mtFloppy35DD || t == mtFloppy35HD || t == mtFloppy35EHD;
    };
    return StrictlyCompatible(a, b) || (wide(a) && wide(b)) || (small(a) && small(b));
}

bool IsRemovableMediaType(uint8_t mediaType)
{
    // Every type not excluded here counts as removable, unknown types included.
    return mediaType != mtHardDisk && mediaType != mtNetwork && mediaType != mtRamDisk;
}

bool IsFloppyMediaType(uint8_t t)
{
    // t <= mtFloppy8DD covers types 0..4, all of which are floppies.
    return t <= mtFloppy8DD || t == mtFloppy35HD || t == mtFloppy35EHD;
}

} // namespace quorvex
