#pragma once
// The ZIP records that the type detection, the listing and the extractor all read: their
// signatures and lengths, the end of the central directory (with its Zip64 form) and the
// Zip64 extra field.

#include <cstddef>
#include <cstdint>

namespace quorvex
{

class TArchiveSource;

namespace zip
{

constexpr uint32_t LocalHeaderSignature = 0x04034B50;
constexpr uint32_t Zip250Signature = 0x50000000; // the variant that starts 00 00 00 50
constexpr uint32_t CentralHeaderSignature = 0x02014B50;
constexpr uint32_t EndRecordSignature = 0x06054B50;
constexpr uint32_t Zip64EndSignature = 0x06064B50;
constexpr uint32_t Zip64LocatorSignature = 0x07064B50;

constexpr size_t LocalHeaderLength = 30;
constexpr size_t CentralHeaderLength = 46;
constexpr size_t EndRecordLength = 22;
constexpr size_t Zip64LocatorLength = 20;
constexpr size_t Zip64EndLength = 56;

constexpr uint32_t Escape32 = 0xFFFFFFFF;

// What the end record (and the Zip64 end record, where it applies) says about the central
// directory.
struct TEndRecord {
    int64_t RecordPos = 0;  // where the 22-byte end record stands
    uint64_t Directory = 0; // offset of the central directory, as stored
    uint64_t DirectorySize = 0;
    uint16_t CommentLength = 0;
};

// Reads the end record at recordPos and, when its fields are escaped, the Zip64 end record
// through its locator. False when the Zip64 records cannot be read.
bool ReadEndRecord(TArchiveSource& src, int64_t recordPos, TEndRecord& out);

// Where the central directory starts in the file: at its stored offset plus `base`, or,
// when no central header stands there, right before the end record, which is where bytes
// put in front of an archive (a script or program stub) leave it. `shift` receives what
// must be added to the stored offsets of the archive. -1 when neither place holds a
// central header.
int64_t LocateDirectory(TArchiveSource& src, const TEndRecord& end, int64_t base, int64_t& shift);

// The values a Zip64 extra field (id 1) gives for the central header's escaped fields, in
// their fixed order; fields not escaped keep their values.
void ApplyZip64Extra(const uint8_t* extra, size_t length, uint64_t& unpacked, uint64_t& packed,
                     uint64_t& localOffset);

} // namespace zip

} // namespace quorvex
