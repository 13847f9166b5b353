/*
 * Checks the drive helpers against a fake machine. FakeMachineTest supplies drives and a scripted
 * prompt. Each test adds drives, inserts a TFakeMedium describing what the volume reports, and
 * reads it back through the code under test. DriveSpace is also called directly with recomputation
 * on, to pin down the geometry rules for each file system. Other tests cover label case, serial
 * text and the day-count clock.
 */
#include "FakeMachine.h"

#include "base/MediaTypes.h"
#include "catalog/ItemRecords.h"
#include "medium/DriveInfo.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

using namespace quorvex;
using quorvex::testing::FakeMachineTest;

TEST(VolumeLabel, CapitalsBecomeLowerCaseWithCapitalFirst)
{
    // An all-capital label becomes lower case with its first letter raised, while any label with a
    // lower case letter keeps its letters and has only the first raised, as bACKUP to BACKUP
    // shows; non-ASCII letters follow the same rule.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"BACKUP 1", "Backup 1"}, {"Backup", "Backup"}, {"bACKUP", "BACKUP"},
        {"MYDISK", "Mydisk"},     {"myDisk", "MyDisk"}, {"", ""},
        {"1234", "1234"},         {"ÄRGER", "Ärger"},   {"éa", "Éa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeVolumeLabel(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(DriveSpaceGeometry, DerivedFromSize)
{
    constexpr int64_t MiB = int64_t(1) << 20;
    constexpr int64_t GiB = int64_t(1) << 30;
    // The boundaries show the steps: FAT moves from 1 to 2 sectors per cluster at exactly 32 MiB,
    // and FAT32 moves from 8 to 16 just above 8 GiB.
    const struct {
        const char* fs;
        int64_t total;
        int64_t bytesPerSector, sectorsPerCluster;
    } cases[] = {
        {"FAT", 100 * MiB, 512, 4},      {"FAT", 32 * MiB - 1, 512, 1},
        {"FAT", 32 * MiB, 512, 2},       {"FAT", 1440 * 1024, 512, 1},
        {"FAT32", 2 * GiB, 512, 8},      {"FAT32", 256 * MiB - 1, 512, 1},
        {"FAT32", 256 * MiB, 512, 8},    {"FAT32", 8 * GiB, 512, 8},
        {"FAT32", 8 * GiB + 1, 512, 16}, {"FAT32", 20 * GiB, 512, 32},
        {"CDFS", 650 * MiB, 2048, 1},    {"NTFS", 3 * GiB, 512, 128},
    };
    TFakeDrives drives; // not asked when only recomputing
    for (const auto& c : cases) {
        TDriveSpace s;
        s.FileSystem = c.fs;
        s.TotalBytes = c.total;
        s.FreeBytes = c.total / 2;
        EXPECT_TRUE(DriveSpace(drives, s, true));
        EXPECT_EQ(s.BytesPerSector, c.bytesPerSector) << c.fs << " " << c.total;
        EXPECT_EQ(s.SectorsPerCluster, c.sectorsPerCluster) << c.fs << " " << c.total;
        const int64_t cluster = c.bytesPerSector * c.sectorsPerCluster;
        // Adding half a cluster before dividing rounds to nearest; for 100 MiB of FAT with
        // 2048-byte clusters that gives exactly 51200.
        EXPECT_EQ(s.TotalClusters, (c.total + cluster / 2) / cluster);
    }
}

TEST(DriveSpaceGeometry, ClusterCountsRoundToNearest)
{
    TFakeDrives drives;
    TDriveSpace s;
    s.FileSystem = "CDFS";
    // Ten 2048-byte clusters plus 1023 bytes, just under half a cluster, rounds down to 10, while
    // 1024 free bytes, exactly half, rounds up to 1.
    s.TotalBytes = 2048 * 10 + 1023;
    s.FreeBytes = 1024;
    DriveSpace(drives, s, true);
    EXPECT_EQ(s.TotalClusters, 10);
    EXPECT_EQ(s.FreeClusters, 1);
}

using DriveInfoTest = FakeMachineTest;

TEST_F(DriveInfoTest, ReadsVolumeIntoFreshDisk)
{
    drives.Add("sdb1", dtRemovable, 255, "ZIP 100");
    TFakeMedium m = Medium("BACKUP 1", 0x1A2B3C4D);
    m.FileSystem = "fat32";
    m.BytesPerSector = 512;
    m.SectorsPerCluster = 8;
    m.TotalClusters = 24000;
    m.FreeClusters = 1000;
    m.MaxComponentLength = 255;
    m.FileSystemFlags = fsfCompressedVolume;
    drives.Insert("sdb1", m);

    TDiskRec disk;
    // Values left from an earlier reading, which reading a fresh volume must reset.
    disk.KindFlags = ikDisk | ifVirtualRoot;
    disk.TotalFiles = 99;
    disk.FilesInMemory = 0;
    disk.RecordOffset = 1234;
    disk.Description.Assign("old");
    disk.VirtualRootPath.Assign("\\old\\");
    const double before = CurrentDateTime();
    ReadDriveInfo(drives, "sdb1", disk);

    // ifVirtualRoot is dropped, ifInScope is set, and the volume's compressed flag becomes
    // ifCompressed.
    EXPECT_EQ(disk.KindFlags, ikDisk | ifInScope | ifCompressed);
    // The removable drive's product name, ZIP 100, decides the media type.
    EXPECT_EQ(disk.MediaType, mtZip100);
    EXPECT_EQ(disk.VolumeLabel, "Backup 1");
    EXPECT_EQ(disk.FileSystem, "FAT32");
    EXPECT_EQ(disk.SerialNumber, 0x1A2B3C4Du);
    EXPECT_EQ(disk.MaxNameLength, 255);
    // FAT32 keeps the geometry the drive reports.
    EXPECT_EQ(disk.BytesPerSector, 512);
    EXPECT_EQ(disk.SectorsPerCluster, 8);
    EXPECT_EQ(disk.TotalClusters, 24000);
    EXPECT_EQ(disk.FreeClusters, 1000);
    // The counters start over for a fresh disk: no files, one file in memory, dirty, and no record
    // offset.
    EXPECT_EQ(disk.TotalFiles, 0);
    EXPECT_EQ(disk.FilesInMemory, 1);
    EXPECT_EQ(disk.Dirty, 1);
    EXPECT_EQ(disk.RecordOffset, -1);
    EXPECT_TRUE(disk.Description.IsNull());
    EXPECT_TRUE(disk.VirtualRootPath.IsNull());
    // Catalogued counts days, so 1/24 is one hour and the stamp must fall within the hour after
    // before.
    EXPECT_GE(disk.Catalogued, before);
    EXPECT_LT(disk.Catalogued - before, 1.0 / 24);
}

TEST_F(DriveInfoTest, FatGeometryComesFromTheSize)
{
    drives.Add("fd", dtFixed);
    TFakeMedium m = Medium("DATA", 7);
    m.FileSystem = "FAT";
    m.BytesPerSector = 512;
    m.SectorsPerCluster = 8; // what the drive says
    m.TotalClusters = 25600; // 100 MiB
    m.FreeClusters = 12800;
    drives.Insert("fd", m);
    TDiskRec disk;
    ReadDriveInfo(drives, "fd", disk);
    // FAT ignores the reported 8 sectors per cluster: 25600 clusters of 4096 bytes is 100 MiB,
    // which the size rule maps to 4 sectors, so 51200 clusters of 2048 bytes.
    EXPECT_EQ(disk.BytesPerSector, 512);
    EXPECT_EQ(disk.SectorsPerCluster, 4);
    EXPECT_EQ(disk.TotalClusters, 51200);
    EXPECT_EQ(disk.FreeClusters, 25600);
}

TEST_F(DriveInfoTest, FailingVolumeReadStillGetsCapacity)
{
    drives.Add("cd", dtCDROM);
    TFakeMedium m = Medium("X", 5);
    m.VolumeInfoFails = true;
    m.BytesPerSector = 2048;
    m.TotalClusters = 300000;
    drives.Insert("cd", m);
    TDiskRec disk;
    disk.KindFlags = ikDisk | ifCompressed;
    ReadDriveInfo(drives, "cd", disk);
    EXPECT_EQ(disk.VolumeLabel, "(unknown)");
    EXPECT_EQ(disk.FileSystem, "unknown");
    EXPECT_EQ(disk.SerialNumber, 0u);
    // A failed volume read still clears a compressed flag left in the record.
    EXPECT_FALSE(disk.KindFlags & ifCompressed);
    EXPECT_EQ(disk.MediaType, mtCDROM);
    EXPECT_EQ(disk.TotalClusters, 300000);
    EXPECT_EQ(disk.BytesPerSector, 2048);
}

TEST_F(DriveInfoTest, LongNamesAreCut)
{
    drives.Add("x", dtFixed);
    TFakeMedium m = Medium(QString(40, QChar(0x00E9)), 1); // 80 bytes of UTF-8
    m.FileSystem = "verylongfsname";
    drives.Insert("x", m);
    TDiskRec disk;
    ReadDriveInfo(drives, "x", disk);
    // File system names are cut to eight characters and upper-cased.
    EXPECT_EQ(disk.FileSystem, "VERYLONG");
    EXPECT_LE(disk.VolumeLabel.size(), MaxVolumeLabel);
    // Each character of this label takes two bytes, so any cut that lands between characters
    // leaves an even length.
    EXPECT_EQ(disk.VolumeLabel.size() % 2, 0u); // no character cut in half
    EXPECT_TRUE(QString::fromStdString(disk.VolumeLabel).startsWith(QChar(0x00C9)));
}

TEST_F(DriveInfoTest, HugeVolumesKeepClusterCountsIn32Bits)
{
    drives.Add("big", dtFixed);
    TFakeMedium m = Medium("BIG", 1);
    m.FileSystem = "EXT4";
    m.BytesPerSector = 512;
    m.SectorsPerCluster = 8;
    m.TotalClusters = int64_t(1) << 32; // 16 TiB
    m.FreeClusters = int64_t(3) << 30;
    drives.Insert("big", m);
    TDiskRec disk;
    ReadDriveInfo(drives, "big", disk);
    // 2^32 clusters of 4096 bytes is 2^44 bytes; 32 sectors per cluster gives 2^30 clusters of
    // 16384 bytes, the same size with a count that fits in 32 bits.
    EXPECT_EQ(disk.SectorsPerCluster, 32);
    EXPECT_EQ(disk.TotalClusters, 1 << 30);
    EXPECT_EQ(int64_t(disk.TotalClusters) * disk.SectorsPerCluster * disk.BytesPerSector,
              int64_t(1) << 44);
}

TEST_F(DriveInfoTest, WaitUntilReadyRetriesUntilMediumOrCancel)
{
    drives.Add("fd0", dtRemovable, 7);
    // Without a prompt, a drive with no medium fails at once and shows nothing.
    EXPECT_FALSE(WaitUntilReady(drives, "fd0", nullptr));
    EXPECT_TRUE(prompt.Shown.empty());

    int asked = 0;
    prompt.Answer = [&](const TPromptMessage& msg) {
        EXPECT_EQ(msg.Caption, "Drive Not Ready");
        EXPECT_EQ(msg.Text, "Drive fd0: is not ready !");
        EXPECT_EQ(msg.Buttons, pbRetry | pbCancel);
        EXPECT_EQ(msg.Icon, TPromptIcon::Error);
        // The medium appears during the second prompt, so the retry after it finds the drive
        // ready.
        if (++asked == 2) drives.Insert("fd0", Medium("A", 1));
        return pbRetry;
    };
    EXPECT_TRUE(WaitUntilReady(drives, "fd0", &prompt));
    EXPECT_EQ(asked, 2);

    drives.Remove("fd0");
    prompt.Answer = [](const TPromptMessage&) { return pbCancel; };
    // Cancel ends the wait with false.
    EXPECT_FALSE(WaitUntilReady(drives, "fd0", &prompt));
}

TEST_F(DriveInfoTest, EjectAndSerialGoToTheDrive)
{
    drives.Add("fd0", dtRemovable, 7);
    drives.Insert("fd0", Medium("A", 1));
    EXPECT_TRUE(WriteSerial(drives, "fd0", 0xCAFEF00D));
    TDiskRec disk;
    ReadDriveInfo(drives, "fd0", disk);
    EXPECT_EQ(disk.SerialNumber, 0xCAFEF00Du);
    // Once the medium is ejected the drive has none, so a second eject and a serial write both
    // fail.
    EXPECT_TRUE(EjectMedium(drives, "fd0"));
    EXPECT_FALSE(WaitUntilReady(drives, "fd0", nullptr));
    EXPECT_FALSE(EjectMedium(drives, "fd0"));
    EXPECT_FALSE(WriteSerial(drives, "fd0", 1));
}

TEST(SerialText, TwoGroupsOfFourHexDigits)
{
    EXPECT_EQ(FormatSerial(0x1A2B3C4D), "1A2B-3C4D");
    // Values are zero-padded to eight upper-case hex digits and split after the fourth.
    EXPECT_EQ(FormatSerial(0xabc), "0000-0ABC");
    EXPECT_EQ(FormatSerial(0), "0000-0000");
}

TEST(CurrentDateTime, CountsDaysFrom1899)
{
    const double now = CurrentDateTime();
    // 30 December 1899 is day zero; the value includes the fraction of today, so the upper bound
    // is just over one day.
    const double expected = double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    EXPECT_GE(now, expected);
    EXPECT_LT(now, expected + 1.0001);
}

TEST_F(DriveInfoTest, DriveRootFollowsTheMedium)
{
    drives.Add("fd0", dtRemovable, 7);
    // A drive with no medium has no root, and neither has an unknown drive.
    EXPECT_EQ(DriveRoot(drives, "fd0"), "");
    drives.Insert("fd0", Medium("A", 1));
    EXPECT_EQ(DriveRoot(drives, "fd0"), "/media/fd0");
    EXPECT_EQ(DriveRoot(drives, "nope"), "");

    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath("photos/2020"));
    // Root points the drive at a real folder; FolderExists takes backslash paths relative to that
    // root.
    drives.Find("fd0")->Root = folder.path();
    EXPECT_EQ(DriveRoot(drives, "fd0"), folder.path());
    EXPECT_TRUE(drives.FolderExists("fd0", "\\photos\\2020\\"));
    EXPECT_FALSE(drives.FolderExists("fd0", "\\photos\\2021\\"));
}
