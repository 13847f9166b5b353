/*
 * Finds the drive holding a catalogued disk's medium and, when interactive, asks the user to
 * insert it. RequestMedium climbs from any node to its disk and gives up when no drive can take
 * the disk's media type. It then loops: DriveHoldingDisk searches the compatible drives present
 * now, and DriveHoldsDisk compares each drive's medium with the catalogued label, serial number,
 * media type, folder or capacity. A missing removable medium is asked for through the medium
 * prompt, whose Present callback reruns the same search; a missing non-removable medium only gets
 * a message.
 */
#include "medium/RequestMedium.h"

#include "catalog/ItemRoutines.h"
#include "platform/Progress.h"
#include "catalog/TreeNode.h"
#include "platform/Drives.h"
#include "platform/Mounter.h"
#include "platform/Prompt.h"
#include "medium/DriveInfo.h"
#include "medium/MediaType.h"
#include "platform/MediumPrompt.h"
#include "workspace/Workspace.h"

#include <vector>

namespace quorvex
{

namespace
{

// Ids of the drives listed now that DriveCompatible accepts for mediaType, in List order; empty
// when none qualifies.
std::vector<QString> CompatibleDrives(IDrives& drives, uint8_t mediaType)
{
    std::vector<QString> ids;
    for (const TDrive& d : drives.List())
        if (DriveCompatible(DriveMediaType(drives, d.Id), mediaType)) ids.push_back(d.Id);
    return ids;
}

QString TextOf(const std::string_view path)
{
    // Size and data are passed separately, so the view need not end in a null character.
    return QString::fromUtf8(path.data(), qsizetype(path.size()));
}

// Drives come and go with their media here (a stick, a share), so every look is at the
// drives present now. A medium in a drive with nothing mounted is mounted first.
QString DriveHoldingDisk(TWorkspace& workspace, const TDiskRec& disk)
{
    IDrives& drives = workspace.Drives();
    for (const QString& drive : CompatibleDrives(drives, disk.MediaType))
        if (DriveHoldsDisk(drives, drive, disk)) return drive;
    // MountMedium is called for every compatible drive with an empty root even after one mount has
    // succeeded, because the call stands before the "||".
    bool mounted = false;
    for (const QString& drive : CompatibleDrives(drives, disk.MediaType))
        if (DriveRoot(drives, drive).isEmpty())
            mounted = workspace.Mounter().MountMedium(drive) || mounted;
    // The second search runs only when at least one mount succeeded; otherwise the result is an
    // empty id.
    if (mounted)
        for (const QString& drive : CompatibleDrives(drives, disk.MediaType))
            if (DriveHoldsDisk(drives, drive, disk)) return drive;
    return {};
}

} // namespace

bool DriveHoldsDisk(IDrives& drives, const QString& drive, const TDiskRec& disk)
{
    // A drive that does not become ready counts as not holding the disk.
    if (!WaitUntilReady(drives, drive, nullptr)) return false;
    TDiskRec info;
    ReadDriveInfo(drives, drive, info);
    // Serial number, label and strictly compatible media type must all match before folder or size
    // is looked at.
    if (info.SerialNumber != disk.SerialNumber || info.VolumeLabel != disk.VolumeLabel ||
        !StrictlyCompatible(info.MediaType, disk.MediaType))
        return false;
    const bool virtualRoot = ItemIs(disk.KindFlags, ifVirtualRoot);
    // A virtual-root disk is recognised by its catalogued folder on the drive, even with no label
    // or serial number.
    if (virtualRoot && drives.FolderExists(drive, TextOf(disk.VirtualRootPath.View()))) return true;
    // Without a label or serial number, the matching checks above cannot tell this medium from
    // another.
    if (!HasVolumeIdentity(disk)) return false;
    // A compressed disk matches on label, serial number and media type alone; its capacity is not
    // compared.
    if (ItemIs(disk.KindFlags, ifCompressed)) return true;
    // A virtual-root disk whose folder is missing is refused, even when its label and serial
    // number match.
    if (virtualRoot) return false;
    // Widened to 64 bits before multiplying: 2847 clusters × 512 bytes × 1 sector per cluster
    // gives 1,457,664 bytes.
    const int64_t capacity =
        int64_t(info.TotalClusters) * info.BytesPerSector * info.SectorsPerCluster;
    // The catalogued capacity must equal the byte count times CurrencyScale exactly.
    return DiskSize(&disk, TDiskSizeKind::Capacity) == capacity * CurrencyScale;
}

bool HasVolumeIdentity(const TDiskRec& disk)
{
    // A non-zero serial number, or a label that is neither empty nor "(unknown)", counts as an
    // identity.
    return disk.SerialNumber != 0 ||
           (!disk.VolumeLabel.empty() && disk.VolumeLabel != std::string_view("(unknown)"));
}

TRequestedMedium RequestMedium(TWorkspace& workspace, TTreeNode* node, bool interactive,
                               bool allowManual)
{
    workspace.Progress().ProcessEvents();
    // A node outside any disk gives NotFound without a message.
    TTreeNode* diskNode = OwningDisk(node);
    if (!diskNode) return {};
    const TDiskRec& disk = *AsDisk(diskNode->Data);
    const QString typeName = MediaTypeName(disk.MediaType, disk.KindFlags);

    // With no drive able to take this media type, nothing can be found; the message is shown only
    // when interactive.
    if (CompatibleDrives(workspace.Drives(), disk.MediaType).empty()) {
        if (interactive)
            workspace.Prompt().Inform(
                QStringLiteral("No such device"),
                QStringLiteral(
                    "Sorry, there is no such device installed that could accept this media type."),
                TPromptIcon::Information);
        return {};
    }

    // Each round searches the drives anew; only an OK answer to the prompt starts another round.
    for (;;) {
        const QString drive = DriveHoldingDisk(workspace, disk);
        if (!drive.isEmpty()) return {TRequestedMedium::Found, drive};

        // A fixed medium will not be inserted, so it is never asked for. The caller gets
        // ManualSelect when it is allowed and NotFound otherwise.
        if (!IsRemovableMediaType(disk.MediaType)) {
            if (!interactive) return {};
            QString text = QStringLiteral("The media you requested (") + typeName +
                           QStringLiteral(") was not found\r\nand does not seem to be removable.");
            if (allowManual)
                text +=
                    QStringLiteral(" Please select \rthe appropriate drive yourself if available.");
            workspace.Prompt().Inform(QStringLiteral("Non-Removable Media"), text,
                                      TPromptIcon::Information);
            return {allowManual ? TRequestedMedium::ManualSelect : TRequestedMedium::NotFound, {}};
        }
        // Unattended, the first round decides.
        if (!interactive) return {};

        TMediumRequest request;
        request.DiskName = QString::fromStdString(diskNode->Text);
        request.MediaTypeName = typeName;
        request.Label = QString::fromStdString(disk.VolumeLabel);
        request.Serial = FormatSerial(disk.SerialNumber);
        request.AllowManual = allowManual;
        // Captures workspace and disk by reference; it is valid only while this call runs, which
        // covers the prompt.
        request.Present = [&workspace, &disk] {
            return !DriveHoldingDisk(workspace, disk).isEmpty();
        };
        const int answer = workspace.MediumPrompt().AskForMedium(request);
        // ManualSelect is honoured only when offered; any answer other than OK or ManualSelect
        // ends with NotFound.
        if (answer == pbManualSelect && allowManual) return {TRequestedMedium::ManualSelect, {}};
        if (answer != pbOK) return {};
    }
}

} // namespace quorvex
