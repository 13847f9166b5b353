#pragma once
// The item records of the catalog tree: catalog, disk, folder and file.
// Field names, widths and units are those of the stored format; sizes other than a
// file's Size are Currency (bytes x 10000), times are DOS packed date-times.

#include "base/ItemBits.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvex
{

class TTreeNode;
class TReadAheadStream;

constexpr int64_t CurrencyScale = 10000;

enum TSlotIndex { SearchSlot = 0, UserListSlot = 1, DupSlot = 2 };
constexpr int SlotCount = 3;

// A heap text of up to 65535 bytes kept with its length, so stored bytes survive exactly
// (embedded zero bytes included). Null means absent; an empty text is always absent.
class TText
{
public:
    TText() = default;
    explicit TText(std::string_view s) { Assign(s); }
    TText(const TText& other) { Assign(other.View()); }
    TText(TText&& other) noexcept : m_data(std::exchange(other.m_data, nullptr)) {}
    TText& operator=(const TText& other)
    {
        if (this != &other) Assign(other.View());
        return *this;
    }
    TText& operator=(TText&& other) noexcept
    {
        std::swap(m_data, other.m_data);
        return *this;
    }
    ~TText() { Reset(); }

    void Assign(std::string_view s);
    void Reset();
    bool IsNull() const { return m_data == nullptr; }
    size_t Length() const;
    std::string_view View() const;
    std::string Str() const { return std::string(View()); }

private:
    char* m_data = nullptr; // [u32 length][bytes][0]
};

// Common head of every item record.
struct TItemRec {
    struct TFileRec* Next = nullptr; // file: next in its list; folder/disk: first file
    TTreeNode* Node = nullptr;       // own node; for a file: the node of its folder or disk
    uint8_t KindFlags = 0;
};

// A file record's name lies after it in memory, NameOffset bytes from its start: right behind
// a record allocated on its own, or in the names run of the block holding its list.
// The lists a record stands in and its icon are kept elsewhere: a scan makes one per file.
struct TFileRec : TItemRec {
    uint8_t Attr = 0;
    uint8_t CategoryByte = 0;
    uint8_t NameLen = 0;
    int32_t Created = 0; // archive member: Crc
    int32_t Modified = 0;
    int32_t Accessed = 0; // archive member: PackedSize
    int32_t Size = 0;
    uint32_t NameOffset = sizeof(TFileRec); // from the record's first byte
    TText Description;

    int32_t& Crc() { return Created; }
    int32_t& PackedSize() { return Accessed; }
    char* NameData() { return reinterpret_cast<char*>(this) + NameOffset; }
    const char* NameData() const { return reinterpret_cast<const char*>(this) + NameOffset; }
    std::string_view Name() const { return {NameData(), NameLen}; }

    // A record allocated on its own (scans, copies); free it with FreeFileRec.
    static TFileRec* New(std::string_view name);
};
void FreeFileRec(TFileRec* rec);
static_assert(sizeof(TFileRec) == 48, "file record layout");

// A whole file list in one allocation: this header, the records side by side in list order,
// then their names back to back in the same order, so a search reads the names as one run.
struct TFileBlock {
    uint32_t Count = 0;
    uint32_t NameBytes = 0;

    static std::unique_ptr<unsigned char[]> Allocate(size_t count, size_t nameBytes);
    static TFileBlock* Of(unsigned char* block) { return reinterpret_cast<TFileBlock*>(block); }
    static const TFileBlock* Of(const unsigned char* block)
    {
        return reinterpret_cast<const TFileBlock*>(block);
    }
    TFileRec* Records() { return reinterpret_cast<TFileRec*>(this + 1); }
    const TFileRec* Records() const { return reinterpret_cast<const TFileRec*>(this + 1); }
    const char* Names() const { return reinterpret_cast<const char*>(Records() + Count); }
    char* Names() { return reinterpret_cast<char*>(Records() + Count); }
    bool Holds(const TFileRec* rec) const
    {
        const auto at = reinterpret_cast<uintptr_t>(rec);
        return at >= reinterpret_cast<uintptr_t>(Records()) &&
               at < reinterpret_cast<uintptr_t>(Records() + Count);
    }
    // Record i of a block being filled: constructed, its name pointed at position nameAt of
    // the names run (the name's bytes are the caller's to copy), linked after record i - 1.
    TFileRec* Place(size_t i, size_t nameAt, size_t nameLen);
};
static_assert(sizeof(TFileBlock) % alignof(TFileRec) == 0, "records follow the header");

// Fields are ordered by width so the record has no holes: a scan makes one per folder.
struct TFolderRec : TItemRec {
    uint8_t FilesInMemory = 1;
    // Attr, Reserved57, CategoryByte and FilesOffset to TotalSize: the 39-byte run of a
    // folder entry, stored verbatim.
    uint8_t Attr = 0;
    uint8_t Reserved57 = 0;
    uint8_t CategoryByte = 0;
    int32_t SubfolderOffset = 0;
    int32_t FilesOffset = -1;
    int32_t FilesLength = -1;
    int32_t FileCount = 0;
    int32_t FileDescBytes = 0;
    int32_t Created = 0;
    int32_t Modified = 0;
    int32_t Accessed = 0;
    int64_t TotalSize = 0;
    // Not stored.
    TText PathCache; // null = not built yet
    TTreeNode* DiskNode = nullptr;
    TText Description;
    // The block holding the loaded file list (ifFilesLinked), freed as one.
    std::unique_ptr<unsigned char[]> FileBlock;
};
static_assert(sizeof(TFolderRec) == 96, "folder record layout");

struct TDiskRec : TItemRec {
    uint8_t FilesInMemory = 1;
    uint8_t Dirty = 1;
    int32_t RecordOffset = -1;
    int32_t RecordLength = -1;
    int32_t FolderIndexOffset = -1;
    int32_t FilesOffset = -1;
    int32_t FilesLength = -1;
    int32_t FileCount = 0;
    int32_t FileDescBytes = 0;
    // Stored verbatim as the 47-byte run of the disk header.
    uint8_t MediaType = 0;
    uint8_t ScanFlags = 0;
    uint8_t Reserved[2] = {0, 0};
    int32_t BytesPerSector = 0;
    int32_t SectorsPerCluster = 0;
    int32_t MaxNameLength = 0;
    int32_t TotalFiles = 0;
    int32_t TotalArchiveMembers = 0;
    uint16_t TotalFolders = 0;
    int32_t TotalClusters = 0;
    int32_t FreeClusters = 0;
    double Catalogued = 0;
    uint32_t SerialNumber = 0;
    uint8_t Reserved91 = 0;
    // Stored in other places of the header.
    int32_t OtherClusters = 0;
    std::string VolumeLabel; // at most 33
    std::string FileSystem;  // at most 8
    TText VirtualRootPath;
    TText Description;
    std::unique_ptr<unsigned char[]> FileBlock;
};

struct TCatalogRec : TItemRec {
    uint8_t Modified = 0;
    uint8_t CurrentFormat = 1;
    TText Description;
    std::unique_ptr<TReadAheadStream> Stream;
    std::vector<std::pair<std::string, uint8_t>> Categories; // name, number 1..31
    std::array<TText, 3> FlagNames;
    std::string FileName;

    TCatalogRec();
    ~TCatalogRec();
};

constexpr size_t MaxVolumeLabel = 33;
constexpr size_t MaxFileSystemName = 8;
constexpr size_t MaxStoredString = 4096;
constexpr size_t MaxShortString = 255;

} // namespace quorvex
