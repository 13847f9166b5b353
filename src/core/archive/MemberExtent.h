#pragma once
// What extraction needs of a member beyond the member record, filled by the same directory
// walk that lists it: where the packed data lies, how it is packed and how it is checked.
// Sizes and offsets keep their full width here; the member record's saturate.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace quorvex
{

enum class TMemberCheck { None, Crc16, Crc32 };

// One run of data of a sparse tar member: where it lands in the unpacked file.
struct TSparseRun {
    uint64_t Offset = 0;
    uint64_t Length = 0;
};

struct TMemberExtent {
    int64_t HeaderPos = 0;
    int64_t DataPos = -1;        // -1 for ZIP: behind the local header at LocalHeaderPos
    int64_t LocalHeaderPos = -1; // ZIP only
    uint64_t PackedSize = 0;
    uint64_t UnpackedSize = 0;
    int Method = 0;       // the format's own code
    std::string MethodId; // LHA: "-lh5-" and the like
    uint32_t Flags = 0;   // ZIP general-purpose flags, gzip FLG, ARJ flags
    TMemberCheck Check = TMemberCheck::None;
    uint32_t StoredCheck = 0;
    bool Folder = false;    // carries no data of its own: extraction only makes the folder
    std::string LinkTarget; // tar hard link: the stored name of the member whose data it has
    std::vector<TSparseRun> Sparse; // tar sparse member: its data runs, in order
    // ARJ: what the extractor checks before unpacking.
    int VersionMadeBy = 0;
    int VersionNeeded = 0;
    int FileType = 0;
};

// A size or offset as the member record keeps it: signed 32-bit, larger values saturated
// as the catalog does for files.
inline int32_t SaturatedSize(uint64_t value)
{
    return value > uint64_t(std::numeric_limits<int32_t>::max())
               ? std::numeric_limits<int32_t>::max()
               : int32_t(value);
}

} // namespace quorvex
