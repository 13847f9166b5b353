#pragma once
// The four files of a database of the older DOS cataloguer: the disk list (.DSK), the file
// list (.FIL), the disk comments (.CMT) and the item descriptions (.FDS). Each reader checks
// every length and count against what the file holds and throws EVesmodarDamaged when the
// bytes cannot be a database; texts stay as the DOS program wrote them (code page 437).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace quorvex
{

class EVesmodarDamaged : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

constexpr int VesmodarDiskRecordSize = 39;
constexpr int VesmodarFileRecordSize = 20;
constexpr uint8_t VesmodarArchiveBit = 64;
constexpr uint8_t VesmodarTitleMark = 0xEB;

struct TVesmodarDisk {
    int16_t Number = 0;
    int32_t TotalBytes = 0;
    int32_t FreeBytes = 0;
    uint8_t Medium = 0; // bits 0-4 kind, bits 5-7 class
    std::string Name;
    uint8_t Day = 0;
    uint8_t Month = 0;
    uint8_t Year = 0; // years since 1900
};

struct TVesmodarEntry {
    int16_t Disk = 0;
    std::string Name; // ".." closes the current folder
    int32_t Size = 0;
    uint8_t Attr = 0; // DOS bits 0-5, and VesmodarArchiveBit
};

struct TVesmodarComments {
    bool HasTitle = false;
    std::string Title; // as written, not trimmed
    struct TDiskComment {
        int Disk = 0;
        std::string Text;
    };
    std::vector<TDiskComment> Disks;
    int TooLong = 0; // lines over 255 characters, passed over
};

struct TVesmodarDescription {
    int16_t Disk = 0;
    int32_t Entry = 0; // counts the disk's file records from 1
    std::string Text;  // lines separated by CR LF
};

struct TVesmodarDescriptions {
    std::vector<TVesmodarDescription> Records;
    int TooLong = 0; // records whose text is over 255 characters, passed over
};

// Each throws EReadBufferError when the file cannot be opened and EVesmodarDamaged when it
// is not what its kind must be.
std::vector<TVesmodarDisk> ReadVesmodarDisks(const std::string& path);
std::vector<TVesmodarEntry> ReadVesmodarEntries(const std::string& path);
TVesmodarComments ReadVesmodarComments(const std::string& path);
TVesmodarDescriptions ReadVesmodarDescriptions(const std::string& path);

// The disk number a comment line begins with: its first four characters, blanks around the
// digits allowed ("   7", "7   "). False when they are no number.
bool VesmodarCommentDisk(const std::string& line, int& disk);

// The media type of a disk record: hard disk for disk numbers whose low byte is 0, floppies by
// their kind bits and capacity, CD-ROM by the class bits; 255 (unknown) where nothing says.
uint8_t VesmodarMediaType(int16_t diskNumber, uint8_t medium, int32_t totalBytes);

// The path of a companion file: base + ext, or the file of that name in another letter case
// when only such a one exists (databases copied from DOS media are often in capitals).
std::string VesmodarFilePath(const std::string& base, const std::string& ext);

} // namespace quorvex
