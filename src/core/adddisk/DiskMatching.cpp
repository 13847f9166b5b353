/*
 * Recognises a medium that is already in a catalog. SameVolume requires the same serial number and
 * label, and media types that are strictly compatible. Virtual roots are compared only after
 * NormalizedVirtualRoot. Capacity is compared only for uncompressed whole-drive Disks.
 * FindMatchingDisks collects every matching child Disk for add mode, and MediumMatchesDisk checks
 * the one Disk being updated. AddDiskStatusLine words the dialog's status line.
 */
#include "adddisk/DiskMatching.h"

#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "platform/NativeNames.h"
#include "medium/DriveInfo.h"
#include "base/MediaTypes.h"

namespace quorvex
{

namespace
{

bool SameVolume(const TDiskRec& disk, const TDiskRec& medium)
{
    return disk.SerialNumber == medium.SerialNumber && disk.VolumeLabel == medium.VolumeLabel &&
           StrictlyCompatible(disk.MediaType, medium.MediaType);
}

QString StoredRoot(const TDiskRec& disk)
{
    // The stored root is normalised too, so "dir/sub" and "\dir\sub\" compare equal.
    return NormalizedVirtualRoot(QString::fromStdString(disk.VirtualRootPath.Str()));
}

} // namespace

// Example: "/dir/sub" becomes "dir\sub", then "\dir\sub\"; "\" and "//" strip down to empty and
// stay empty.
QString NormalizedVirtualRoot(const QString& root)
{
    QString r = root;
    r.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (r.startsWith(QLatin1Char('\\')))
        r.remove(0, 1);
    while (r.endsWith(QLatin1Char('\\')))
        r.chop(1);
    return r.isEmpty() ? QString() : QLatin1Char('\\') + r + QLatin1Char('\\');
}

std::optional<TFolderPlace> PlaceOfChosenFolder(IDrives& drives, const QString& folder)
{
    // The path is canonicalised before the drive lookup, so links are resolved. The root is then
    // normalised so it compares equal with stored roots.
    std::optional<TFolderPlace> place = FindDriveOfFolder(drives, NativeCanonicalPath(folder));
    if (place) place->VirtualRoot = NormalizedVirtualRoot(place->VirtualRoot);
    return place;
}

std::vector<TTreeNode*> FindMatchingDisks(TTreeNode* catalogNode, const TMediumChoice& choice)
{
    std::vector<TTreeNode*> matches;
    // A null catalog or a choice with no medium yields no matches.
    if (!catalogNode || !choice.Medium) return matches;
    const TDiskRec& medium = *choice.Medium;
    for (const auto& child : catalogNode->Children()) {
        const TDiskRec* disk = AsDisk(child->Data);
        // Children that are not Disks are skipped.
        if (!disk || !SameVolume(*disk, medium)) continue;
        const bool virtualDisk = ItemIs(disk, ifVirtualRoot);
        // A virtual-root Disk never matches a whole-drive choice, and the reverse also holds.
        if (virtualDisk != choice.VirtualRootChecked) continue;
        if (virtualDisk) {
            // Two folders of one drive are two Disks: the roots must be the same folder.
            if (StoredRoot(*disk) != NormalizedVirtualRoot(choice.VirtualRoot)) continue;
        } else if (!ItemIs(disk, ifCompressed) && DiskSize(disk, TDiskSizeKind::Capacity) !=
                                                      DiskSize(&medium, TDiskSizeKind::Capacity)) {
            // For an uncompressed whole-drive Disk, a different capacity means a different medium.
            // Compressed Disks skip this test.
            continue;
        }
        matches.push_back(child.get());
    }
    return matches;
}

bool MediumMatchesDisk(const TDiskRec& disk, const TMediumChoice& choice)
{
    if (!choice.Medium || !SameVolume(disk, *choice.Medium)) return false;
    // In update mode the order of tests differs. A matching virtual root is accepted first, and a
    // compressed Disk is accepted even when roots differ. A virtual choice with a different root
    // fails, and only a whole-drive choice reaches the capacity test.
    if (choice.VirtualRootChecked && StoredRoot(disk) == NormalizedVirtualRoot(choice.VirtualRoot))
        return true;
    if (ItemIs(&disk, ifCompressed)) return true;
    if (choice.VirtualRootChecked) return false;
    return DiskSize(&disk, TDiskSizeKind::Capacity) ==
           DiskSize(choice.Medium, TDiskSizeKind::Capacity);
}

QString AddDiskStatusLine(TAddDiskMode mode, const TMediumChoice* choice, bool matched)
{
    // A null choice, or a drive that reported nothing, gives the no-drive text.
    if (!choice || !choice->Medium) return QStringLiteral("No drive selected");
    const QString head = MediaTypeName(choice->Medium->MediaType) + QStringLiteral(" (") +
                         choice->Drive + QStringLiteral(":), ");
    // Add mode shows the serial number and whether the medium is already catalogued; update mode
    // says whether the medium matches.
    if (mode == TAddDiskMode::Add)
        return head + QStringLiteral("Serial num: ") + FormatSerial(choice->Medium->SerialNumber) +
               (matched ? QStringLiteral(", already exists in catalog")
                        : QStringLiteral(", not found in catalog"));
    return head + (matched ? QStringLiteral("media match confirmed, ready to update")
                           : QStringLiteral("does NOT match the media selected for update"));
}

} // namespace quorvex
