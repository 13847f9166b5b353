/*
 * Prints a tab-separated table of the drives the workspace's drive interface lists, with a header
 * line first. For each drive, its media type is looked up, and it waits for the drive to be ready.
 * A ready drive's medium details go into a disk record, from which capacity and free space are
 * worked out.
 */
#include "CliCommands.h"
#include "CliSupport.h"

#include "catalog/ItemRecords.h"
#include "platform/Drives.h"
#include "medium/DriveInfo.h"
#include "medium/MediaType.h"

#include <cstdio>

namespace quorvex::cli
{

namespace
{

// One line per drive, tab-separated: id, root, media type, label, serial, file system,
// capacity and free bytes. A drive without a readable medium shows "not ready".
int RunDrives(TCli& cli, const TArgs& args)
{
    if (!args.Positionals.empty()) return UsageError(args.Verb());
    // The header is printed first, so the output has it even when no drive is listed.
    std::puts("id\troot\ttype\tlabel\tserial\tfile system\tcapacity\tfree");
    IDrives& drives = cli.Workspace().Drives();
    for (const TDrive& drive : drives.List()) {
        // The type is looked up before the readiness check, so a "not ready" row still shows its
        // media type.
        const QString type = MediaTypeName(DriveMediaType(drives, drive.Id));
        const QByteArray id = drive.Id.toUtf8();
        const QByteArray root = drive.Root.toUtf8();
        const QByteArray typeName = type.toUtf8();
        // A drive that does not become ready still gets a row, with "not ready" in the label
        // column and the rest left empty.
        if (!WaitUntilReady(drives, drive.Id, nullptr)) {
            std::printf("%s\t%s\t%s\tnot ready\t\t\t\t\n", id.constData(), root.constData(),
                        typeName.constData());
            continue;
        }
        TDiskRec disk;
        ReadDriveInfo(drives, drive.Id, disk);
        // The cast makes the product 64-bit. For example, 512 bytes × 8 sectors gives a 4096-byte
        // cluster, and 1000 total clusters then give 4096000 bytes of capacity.
        const int64_t cluster = int64_t(disk.BytesPerSector) * disk.SectorsPerCluster;
        std::printf("%s\t%s\t%s\t%s\t%s\t%s\t%lld\t%lld\n", id.constData(), root.constData(),
                    typeName.constData(), disk.VolumeLabel.c_str(),
                    FormatSerial(disk.SerialNumber).toLatin1().constData(), disk.FileSystem.c_str(),
                    static_cast<long long>(disk.TotalClusters * cluster),
                    static_cast<long long>(disk.FreeClusters * cluster));
    }
    return 0;
}

} // namespace

const TCliVerb DrivesVerb = {
    .Name = "drives",
    .Summary = "list the drives with their media",
    .Forms = {{nullptr,
               "",
               {},
               "lists the drives with their media: id, root, type, label, serial, file system, "
               "capacity, free space (below)"}},
    .Run = RunDrives,
};

} // namespace quorvex::cli
