/*
 * Tests the Linux drive layer against a machine built in a temporary folder: a mountinfo table, a
 * sysfs tree of disks and partitions, udev records and copied disk images standing in for device
 * nodes. The fixture writes these files and hands their paths to TLinuxDrives, which lists drives,
 * classifies them, reads labels, serials and free space, writes FAT serials and refuses ejects.
 * The media-type and drive-info functions run on top of it to check that the same results reach a
 * catalogue record. One test uses the real machine and only checks that its root file system is
 * listed and readable.
 */
#include "platform/LinuxDrives.h"
#include "platform/VolumeProbe.h"

#include "catalog/ItemRecords.h"
#include "medium/DriveInfo.h"
#include "medium/MediaType.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvex;

namespace
{

// A machine in a folder: a mount table, a sysfs tree and the images that stand for the
// mounted devices, so the whole Linux drive layer runs without mounting anything.
class LinuxMachine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        // Each image is the source named by a mount line, so volume information is read from these
        // files.
        for (const char* image : {"fat12.img", "cd.iso", "ext2.img"})
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(QUORVEX_FIXTURES "/drives/") + image, Path(image)));
        // mnt/again is a second mount of the same partition, and mnt/notadir is made a plain file
        // used as a mount point.
        for (const char* mount : {"mnt/floppy/docs", "mnt/cd", "mnt/data", "mnt/share", "mnt/ram",
                                  "mnt/again", "dev", "sys/dev/block"})
            QDir().mkpath(Path(mount));
        Write("mnt/notadir", "");

        // sdb: a ZIP drive with one partition; sr0: an optical drive; sdc: a card reader
        // with no card; sda: a fixed disk nobody mounted.
        Disk("sdb", "1", "196608", "512", "ZIP 100");
        Partition("sdb", "sdb1", "8:17");
        Disk("sr0", "1", "0", "2048", "DVD-ROM");
        Disk("sdc", "1", "0", "512", "Card Reader");
        Disk("sda", "0", "1000000", "512", "SSD");
        Link("sys/dev/block/8:17", "devices/pci0/block/sdb/sdb1");
        Link("sys/dev/block/11:0", "devices/pci0/block/sr0");

        // Lines for proc, sdb1 and sr0 matching sysfs numbers, an ext2 loop device 7:0 with no
        // sysfs entry, an NFS share, tmpfs, a repeat of 8:17 and a mount onto a plain file.
        const QString table =
            Line(21, "0:20", "/proc", "rw", "proc", "proc") +
            Line(30, "8:17", Path("mnt/floppy"), "rw,nosuid", "vfat", Path("fat12.img")) +
            Line(31, "11:0", Path("mnt/cd"), "ro", "iso9660", Path("cd.iso")) +
            Line(32, "7:0", Path("mnt/data"), "rw", "ext2", Path("ext2.img")) +
            Line(33, "0:50", Path("mnt/share"), "rw", "nfs4", "server:/export") +
            Line(34, "0:51", Path("mnt/ram"), "rw", "tmpfs", "tmpfs") +
            Line(35, "8:17", Path("mnt/again"), "rw", "vfat", Path("fat12.img")) +
            Line(36, "0:52", Path("mnt/notadir"), "rw", "ext4", "/dev/vdz");
        Write("mountinfo", table);
        // The udev folder is not created here; a test that needs records writes them into it.
        paths = {Path("mountinfo"), Path("sys"), Path("dev"), Path("udev")};
    }

    QString Path(const QString& relative) const { return root + QLatin1Char('/') + relative; }
    // Creates the parent folders and ends the text with a newline, as sysfs values read.
    void Write(const QString& relative, const QString& text)
    {
        QDir().mkpath(QFileInfo(Path(relative)).path());
        QFile f(Path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8() + "\n");
    }
    // The target is taken relative to sys/, as sysfs links point into sys/devices.
    void Link(const QString& relative, const QString& target)
    {
        QDir().mkpath(QFileInfo(Path(relative)).path());
        ASSERT_TRUE(QFile::link(Path("sys/") + target, Path(relative)));
    }
    void Disk(const QString& name, const char* removable, const char* size, const char* sector,
              const char* model)
    {
        const QString d = "sys/devices/pci0/block/" + name;
        Write(d + "/removable", removable);
        Write(d + "/size", size);
        Write(d + "/queue/logical_block_size", sector);
        Write(d + "/device/model", model);
        // sr0 gets 11:0 and every other disk 8:16.
        Write(d + "/dev", name == "sr0" ? "11:0" : "8:16");
        Link("sys/block/" + name, "devices/pci0/block/" + name);
    }
    void Partition(const QString& disk, const QString& name, const char* dev)
    {
        const QString d = "sys/devices/pci0/block/" + disk + "/" + name;
        Write(d + "/partition", "1");
        Write(d + "/dev", dev);
    }
    // Builds one mountinfo line: id, parent 1, major:minor, root /, mount point with spaces
    // escaped as \040, options, one optional field, the separator, type, source and super options.
    static QString Line(int id, const char* dev, const QString& mountPoint, const char* options,
                        const char* type, const QString& source)
    {
        QString escaped = mountPoint;
        escaped.replace(" ", "\\040");
        return QStringLiteral("%1 1 %2 / %3 %4 shared:1 - %5 %6 rw\n")
            .arg(id)
            .arg(dev, escaped, options, type, source);
    }

    QTemporaryDir dir;
    QString root;
    TLinuxPaths paths;
};

} // namespace

TEST_F(LinuxMachine, ListsVolumesAndEmptyRemovableDrives)
{
    TLinuxDrives drives(paths);
    std::vector<std::pair<QString, QString>> listed;
    for (const TDrive& d : drives.List())
        listed.emplace_back(d.Id, d.Root);
    // proc, the repeated 8:17 mount and the mount onto a file are left out, as is sda, which is
    // fixed and unmounted; sdc, removable and empty, is listed with an empty root, and data and
    // share take their mount folder's name.
    const std::vector<std::pair<QString, QString>> expected = {
        {"sdb1", Path("mnt/floppy")}, {"sr0", Path("mnt/cd")},  {"data", Path("mnt/data")},
        {"share", Path("mnt/share")}, {"ram", Path("mnt/ram")}, {"sdc", QString()},
    };
    EXPECT_EQ(listed, expected);

    EXPECT_EQ(drives.DriveType("sdb1"), dtRemovable);
    EXPECT_EQ(drives.DriveType("sr0"), dtCDROM);
    EXPECT_EQ(drives.DriveType("data"), dtFixed);
    EXPECT_EQ(drives.DriveType("share"), dtRemote);
    EXPECT_EQ(drives.DriveType("ram"), dtRamDisk);
    EXPECT_EQ(drives.DriveType("sdc"), dtRemovable);
    EXPECT_EQ(drives.DriveType("nope"), dtNoRootDir);
    EXPECT_EQ(drives.ProductId("sdb1"), "ZIP 100");
    EXPECT_EQ(drives.DeviceType("sdb1"), 255); // 96 MiB is no floppy size
}

TEST_F(LinuxMachine, VolumeInformation)
{
    TLinuxDrives drives(paths);
    std::optional<TVolumeInfo> v = drives.VolumeInfo("sdb1");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Label, "BACKUP 1");
    EXPECT_EQ(v->Serial, 0x1A2B3C4Du);
    EXPECT_EQ(v->FileSystem, "FAT");
    EXPECT_GT(v->MaxComponentLength, 0u);

    v = drives.VolumeInfo("sr0");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Label, "MYCD");
    EXPECT_EQ(v->FileSystem, "CDFS");

    v = drives.VolumeInfo("data");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Label, "Data Disk");
    EXPECT_EQ(v->Serial, 0x028C2537u);

    v = drives.VolumeInfo("share");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->FileSystem, "NFS4");
    // A network share has no serial of its own; it gets TextSerial of its source.
    EXPECT_EQ(v->Serial, TextSerial("server:/export"));
    EXPECT_TRUE(v->Label.isEmpty());

    v = drives.VolumeInfo("ram");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->FileSystem, "TMPFS");
    EXPECT_EQ(v->Serial, 0u);

    // The empty card reader has neither volume nor free space.
    EXPECT_FALSE(drives.VolumeInfo("sdc"));
    EXPECT_FALSE(drives.FreeSpace("sdc"));
    const std::optional<TFreeSpace> cd = drives.FreeSpace("sr0");
    ASSERT_TRUE(cd);
    EXPECT_EQ(cd->BytesPerSector % 2048, 0);
    EXPECT_GT(cd->TotalClusters, 0);
    // Total bytes are clusters times bytes per sector times sectors per cluster.
    EXPECT_EQ(cd->TotalBytes, cd->TotalClusters * cd->BytesPerSector * cd->SectorsPerCluster);

    // Folder paths are taken below the drive root, with or without backslashes.
    EXPECT_TRUE(drives.FolderExists("sdb1", "\\docs\\"));
    EXPECT_TRUE(drives.FolderExists("sdb1", "docs"));
    EXPECT_FALSE(drives.FolderExists("sdb1", "\\nothing\\"));
    EXPECT_FALSE(drives.FolderExists("sdc", "\\"));
}

TEST_F(LinuxMachine, MediaLogicOnTop)
{
    TLinuxDrives drives(paths);
    EXPECT_EQ(DriveMediaType(drives, "sdb1"), mtZip100);
    EXPECT_EQ(DriveMediaType(drives, "sr0"), mtCDROM);
    // An empty removable drive falls back to mtRemovable.
    EXPECT_EQ(DriveMediaType(drives, "sdc"), mtRemovable);
    TDiskRec disk;
    ReadDriveInfo(drives, "sdb1", disk);
    // The record keeps the label in mixed case: "BACKUP 1" is stored as "Backup 1".
    EXPECT_EQ(disk.VolumeLabel, "Backup 1");
    EXPECT_EQ(disk.FileSystem, "FAT");
    EXPECT_EQ(disk.SerialNumber, 0x1A2B3C4Du);
    EXPECT_EQ(disk.BytesPerSector, 512);
    // A drive without a medium never becomes ready.
    EXPECT_FALSE(WaitUntilReady(drives, "sdc", nullptr));
}

// Volumes this user may not read: the file system and serial number are the ones udev's probe
// found, the same as a reader of the device gets, not the mount type's ("fuseblk").
TEST_F(LinuxMachine, UnreadableVolumesAreKnownByWhatUdevFound)
{
    // A fourth disk, sdd, gets three partitions whose device nodes are never created.
    Disk("sdd", "1", "1000000", "512", "USB Disk");
    struct TCase {
        const char* Id;
        const char* Numbers;
        const char* MountType;
        const char* Record;
        const char* Label;
        uint32_t Serial;
        const char* FileSystem;
    } cases[] = {
        {"sdd1", "8:49", "fuseblk",
         "E:ID_FS_TYPE=ntfs\nE:ID_FS_UUID=1BE5E93A61DDBC0A\nE:ID_FS_LABEL_ENC=My\\x20Files",
         "My Files", 0x61DDBC0Au, "NTFS"},
        {"sdd2", "8:50", "fuseblk",
         "E:ID_FS_TYPE=exfat\nE:ID_FS_UUID=7A38-5530\nE:ID_FS_LABEL=CARD", "CARD", 0x7A385530u,
         "EXFAT"},
        {"sdd3", "8:51", "vfat",
         "S:disk/by-uuid/"
         "0E3F-1A22\nE:ID_FS_TYPE=vfat\nE:ID_FS_VERSION=FAT32\nE:ID_FS_UUID=0E3F-1A22",
         "", 0x0E3F1A22u, "FAT32"},
    };
    // The table is rebuilt with only proc, so the fixture's other mounts are not part of this
    // test.
    QString table = Line(21, "0:20", "/proc", "rw", "proc", "proc");
    int mountId = 40;
    for (const TCase& c : cases) {
        Partition("sdd", c.Id, c.Numbers);
        Link(QString("sys/dev/block/") + c.Numbers, QString("devices/pci0/block/sdd/") + c.Id);
        // Records are named b plus major:minor, as in udev's data folder.
        Write(QString("udev/b") + c.Numbers, c.Record);
        QDir().mkpath(Path(QString("mnt/") + c.Id));
        // The device node is missing here, as one this user may not open would be.
        table += Line(mountId++, c.Numbers, Path(QString("mnt/") + c.Id), "rw", c.MountType,
                      Path(QString("dev/") + c.Id));
    }
    Write("mountinfo", table);

    TLinuxDrives drives(paths);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Id);
        const std::optional<TVolumeInfo> v = drives.VolumeInfo(c.Id);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->Label, c.Label);
        TDiskRec disk;
        ReadDriveInfo(drives, c.Id, disk);
        // "vfat" with version FAT32 is reported as FAT32, and NTFS and exFAT replace the mount
        // type fuseblk.
        EXPECT_EQ(disk.FileSystem, c.FileSystem);
        // For NTFS the serial is the low 32 bits of the 64-bit UUID (1BE5E93A61DDBC0A gives
        // 0x61DDBC0A); for exFAT and FAT the dashed UUID is read as eight hex digits.
        EXPECT_EQ(disk.SerialNumber, c.Serial);
    }
}

TEST_F(LinuxMachine, SerialIsWrittenOnlyIntoFatBootSectors)
{
    TLinuxDrives drives(paths);
    QFile before(Path("fat12.img"));
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    // The whole image is kept, to be compared byte by byte after the write.
    const QByteArray original = before.readAll();
    before.close();

    EXPECT_TRUE(drives.WriteSerial("sdb1", 0xCAFEF00D));
    EXPECT_EQ(drives.VolumeInfo("sdb1")->Serial, 0xCAFEF00Du);
    QFile after(Path("fat12.img"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    const QByteArray written = after.readAll();
    ASSERT_EQ(written.size(), original.size());
    // Only the four bytes 0x27 to 0x2A, the width of a 32-bit serial, may differ.
    for (qsizetype i = 0; i < written.size(); ++i)
        if (i < 0x27 || i > 0x2A) {
            ASSERT_EQ(written[i], original[i]) << "byte " << i;
        }

    // Drives that are read-only, lack a FAT boot sector or have no medium refuse the write.
    EXPECT_FALSE(drives.WriteSerial("sr0", 1));  // read-only, and no FAT
    EXPECT_FALSE(drives.WriteSerial("data", 1)); // ext2 has no such field
    EXPECT_FALSE(drives.WriteSerial("share", 1));
    EXPECT_FALSE(drives.WriteSerial("sdc", 1));
    // The refused write left the ext2 serial as it was.
    EXPECT_EQ(drives.VolumeInfo("data")->Serial, 0x028C2537u);
}

TEST_F(LinuxMachine, EjectIsRefusedWithoutADevice)
{
    TLinuxDrives drives(paths);
    // No device nodes in this machine's /dev, fixed and network drives are never ejected.
    for (const char* id : {"sdb1", "sr0", "data", "share", "ram", "sdc", "nope"})
        EXPECT_FALSE(drives.Eject(id)) << id;
    // Failed ejects leave all six drives listed and sdb1 still readable.
    EXPECT_EQ(drives.List().size(), 6u);
    EXPECT_TRUE(drives.FreeSpace("sdb1"));
}

TEST(LinuxDrivesOnThisMachine, ListsTheRootFileSystem)
{
    // Built without paths, so it reads the real machine.
    TLinuxDrives drives;
    const std::vector<TDrive> list = drives.List();
    const auto rootDrive =
        std::find_if(list.begin(), list.end(), [](const TDrive& d) { return d.Root == "/"; });
    ASSERT_NE(rootDrive, list.end());
    for (const TDrive& d : list) {
        TDiskRec disk;
        // Drives not ready are skipped; every ready one must report a file system.
        if (!WaitUntilReady(drives, d.Id, nullptr)) continue;
        ReadDriveInfo(drives, d.Id, disk);
        EXPECT_FALSE(disk.FileSystem.empty()) << d.Id.toStdString();
        if (d.Root == "/") {
            EXPECT_GT(int64_t(disk.TotalClusters) * disk.BytesPerSector * disk.SectorsPerCluster,
                      0);
            EXPECT_NE(disk.FileSystem, "unknown");
        }
    }
    // The root drive is never ejected.
    EXPECT_FALSE(drives.Eject(rootDrive->Id));
}

TEST_F(LinuxMachine, FolderOnAFileSystemMissingFromTheTableGetsADriveOfItsOwn)
{
    TLinuxDrives drives(paths);
    const QString folder = Path("elsewhere/Photos");
    QDir().mkpath(folder);
    const size_t before = drives.List().size();

    // The folder lies under the temporary root, whose file system has no line in the fake table,
    // so a drive is added for it.
    const std::optional<TFolderPlace> place = FindDriveOfFolder(drives, folder);
    ASSERT_TRUE(place) << "no drive of the table holds the folder";
    const QString root = DriveRoot(drives, place->Drive);
    ASSERT_FALSE(root.isEmpty());
    // VirtualRoot uses backslashes with a trailing one; turned into slashes and joined with the
    // drive root it gives back the folder.
    QString rest = place->VirtualRoot;
    rest.replace('\\', '/');
    EXPECT_EQ(QDir::cleanPath(root + rest), folder);
    EXPECT_TRUE(place->VirtualRoot.endsWith("\\elsewhere\\Photos\\"))
        << place->VirtualRoot.toStdString();
    EXPECT_TRUE(drives.FreeSpace(place->Drive)) << "its space comes from statvfs";
    EXPECT_TRUE(drives.VolumeInfo(place->Drive));
    EXPECT_EQ(drives.DriveType(place->Drive), dtFixed);
    TDiskRec disk;
    ReadDriveInfo(drives, place->Drive, disk);
    EXPECT_GT(disk.TotalClusters, 0);

    // A second folder on the same file system reuses that drive, so List grows by one only.
    const std::optional<TFolderPlace> again = FindDriveOfFolder(drives, Path("elsewhere"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Drive, place->Drive) << "one drive per file system";
    EXPECT_EQ(drives.List().size(), before + 1);
}
