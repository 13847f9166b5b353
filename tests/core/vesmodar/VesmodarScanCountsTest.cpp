// An imported disk counts its files, folders and archive members as a scan of the same tree
// counts them, and its folders hold the same sizes.

#include "../scan/ScanTestSupport.h"

#include "vesmodar/VesmodarImport.h"

#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::testing;

namespace
{

// Writes the low `bytes` bytes of v, least significant first, and drops any higher bits; for
// example v=300 with bytes=2 gives 0x2C then 0x01.
std::string LittleEndian(uint64_t v, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += char((v >> (8 * i)) & 0xFF);
    return out;
}

// Gives a length byte, then the text, then NULs up to width, so the result is always width+1
// bytes; "DOCS" at width 12 is 13 bytes: 4, the four letters and eight NULs. The text must be no
// longer than width.
std::string ShortString(const std::string& text, size_t width)
{
    return char(text.size()) + text + std::string(width - text.size(), '\0');
}

// Lays out a disk record: a 2-byte number, 4-byte total and free, four zero bytes, a byte 3,
// "MEDIUM" as a 20-wide short string and three fixed bytes, 39 bytes in all.
std::string DiskRecord(int16_t number, int32_t total, int32_t free)
{
    return LittleEndian(uint16_t(number), 2) + LittleEndian(uint32_t(total), 4) +
           LittleEndian(uint32_t(free), 4) + std::string(4, '\0') + char(3) +
           ShortString("MEDIUM", 20) + "\x0E\x07\x5E";
}

// Each file record is 20 bytes: a 2-byte 1, the name as a 12-wide short string, the size cut to 32
// bits and one attribute byte, so names here stay within 12 characters.
std::string FileRecord(const std::string& name, int64_t size, uint8_t attr)
{
    return LittleEndian(1, 2) + ShortString(name, 12) + LittleEndian(uint32_t(size), 4) +
           char(attr);
}

class VesmodarAgainstScan : public ScanTest
{
};

TEST_F(VesmodarAgainstScan, ImportCountsWhatAScanOfTheSameTreeCounts)
{
    // Two archives of four members each: one at the root, closed by "..", and one in DOCS,
    // which the file list leaves open, as it does DOCS itself.
    const std::string zip = ReadFileBytes(std::string(QUORVEX_FIXTURES) + "/archive/levels.zip");
    // Each archive record is followed by these four as size-10 records, so the two archives give
    // the eight archive members expected below.
    const char* const members[] = {"A.TXT", "NUMBERS.TXT", "README", "ZERO.TXT"};
    // The real tree mirrors the file list: README.TXT and GAMES.ZIP at the root, and DOCS holding
    // A.TXT and PACK.ZIP.
    File("README.TXT", std::string(300, 'r'));
    File("GAMES.ZIP", zip);
    Folder("DOCS");
    File("DOCS/A.TXT", std::string(1000, 'a'));
    File("DOCS/PACK.ZIP", zip);
    StampFolders({"DOCS"});

    // Attribute bytes for the records: Dir marks ".." and DOCS as folder records, and Archive
    // marks the two zip records.
    constexpr uint8_t Dir = 16, Archive = 64;
    std::string fil =
        FileRecord("README.TXT", 300, 0) + FileRecord("GAMES.ZIP", zip.size(), Archive);
    for (const char* m : members)
        fil += FileRecord(m, 10, 0);
    // The ".." must come after the root archive's members and before DOCS; otherwise DOCS would be
    // read inside GAMES.ZIP.
    fil += FileRecord("..", 0, Dir) + FileRecord("DOCS", 0, Dir) + FileRecord("A.TXT", 1000, 0) +
           FileRecord("PACK.ZIP", zip.size(), Archive);
    for (const char* m : members)
        fil += FileRecord(m, 10, 0);
    // The import is given only the base path; the disk, file list and comment are the .DSK, .FIL
    // and .CMT files beside it.
    const std::string base = dir.Path("db");
    WriteFileBytes(base + ".DSK", DiskRecord(1, 1 << 24, 1 << 23));
    WriteFileBytes(base + ".FIL", fil);
    WriteFileBytes(base + ".CMT", "\xEB Same tree\r\n");
    TTreeNode* imported = ImportVesmodar(workspace, base);
    // The import must yield a node with a Count() of 1, whose child 0 is the disk compared below.
    ASSERT_TRUE(imported);
    ASSERT_EQ(imported->Count(), 1);

    const TScanResult result = Run(TScanOptions{});
    ASSERT_EQ(result.Outcome, TScanOutcome::Finished) << result.Error;
    auto* scanned = static_cast<TDiskRec*>(result.NewDisk->Data);
    auto* disk = static_cast<TDiskRec*>(imported->Child(0)->Data);
    // Scanning the real tree gives 4 files (README.TXT, GAMES.ZIP, A.TXT and PACK.ZIP), 1 folder
    // (DOCS) and 4 members from each of the two copies of levels.zip.
    EXPECT_EQ(scanned->TotalFiles, 4);
    EXPECT_EQ(scanned->TotalFolders, 1);
    EXPECT_EQ(scanned->TotalArchiveMembers, 8);
    EXPECT_EQ(disk->TotalFiles, scanned->TotalFiles);
    EXPECT_EQ(disk->TotalFolders, scanned->TotalFolders);
    EXPECT_EQ(disk->TotalArchiveMembers, scanned->TotalArchiveMembers);

    TTreeNode* scannedDocs = ChildNamed(result.NewDisk, "Docs");
    TTreeNode* importedDocs = ChildNamed(imported->Child(0), "Docs");
    ASSERT_TRUE(scannedDocs && importedDocs);
    EXPECT_EQ(AsFolder(importedDocs->Data)->TotalSize, AsFolder(scannedDocs->Data)->TotalSize);
    // DOCS totals A.TXT's 1000 bytes plus PACK.ZIP's own byte size, and its members add nothing
    // more; a 500-byte zip would give 1500 * CurrencyScale.
    EXPECT_EQ(AsFolder(importedDocs->Data)->TotalSize, int64_t(1000 + zip.size()) * CurrencyScale);
}

} // namespace
