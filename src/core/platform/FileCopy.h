#pragma once
// The file calls of copying files back from a medium: what stands at a name, the source
// opened for reading only, its data moved in pieces the caller sizes, and its times and
// execute bits passed on to the copy.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quorvex
{

struct TEntryStatus {
    bool Exists = false;
    bool IsFolder = false;
    bool IsRegular = false;
    bool IsLink = false; // only when links are not followed
    int64_t Size = 0;
    int64_t Modified = 0; // seconds since 1970 UTC
    int64_t ModifiedNs = 0;
    int64_t Accessed = 0;
    int64_t AccessedNs = 0;
    uint32_t Mode = 0; // permission bits
    uint64_t Device = 0;
    uint64_t Inode = 0;

    bool SameEntry(const TEntryStatus& other) const
    {
        return Exists && other.Exists && Device == other.Device && Inode == other.Inode;
    }
};

// What stands at path (followLinks: the link's target).
TEntryStatus EntryStatusOf(const std::string& path, bool followLinks);
// What stands at name inside the open folder.
TEntryStatus EntryStatusAt(int folder, const std::string& name, bool followLinks);

enum class TSourceOpen { Ok, NotAFile, Failed };
// Opens path for reading only, without waiting on a pipe or device: a regular file (a link
// to one counts) gives Ok and its handle in handle; anything else is not opened. Failed
// leaves the reason in errno.
TSourceOpen OpenSourceFile(const std::string& path, int& handle, TEntryStatus& status);

// Moves the data of one open file into another from the start, piece by piece.
class TFileDataCopier
{
public:
    TFileDataCopier(int from, int to) : m_from(from), m_to(to) {}
    // Copies up to count bytes at the current position: the bytes copied, 0 at the end of
    // the source, -1 on a failure (the reason in Error()).
    int64_t Copy(size_t count);
    int64_t Copied() const { return m_offset; }
    int Error() const { return m_error; }

private:
    int m_from;
    int m_to;
    int64_t m_offset = 0;
    bool m_inKernel = true; // the system copies between the files itself
    std::unique_ptr<char[]> m_buffer;
    size_t m_bufferSize = 0;
    int m_error = 0;
};

// The copy gets the source's access and modification times, and execute rights where the
// source has them and the copy may be read.
bool CopyTimesAndMode(const TEntryStatus& source, int to);

// The system's text for an errno value.
std::string ErrorText(int error);

} // namespace quorvex
