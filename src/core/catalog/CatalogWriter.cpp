/*
 * Encodes a catalog tree into a TWriteTarget. WriteCatalog holds a saving mark on the context's
 * save state while TCatalogEncoder::Run writes the header and then each disk. A disk is written
 * either as a byte copy of its old record, or in full: its header, every file list of its tree,
 * then the folder entries. Offsets inside a disk record are relative to the record's start, so a
 * copied record needs only its RecordOffset changed. TSaveUndo snapshots each record before Run or
 * WriteList changes it, so a failed write can be rolled back. CatalogProgressTotal sizes the range
 * that the Advance callbacks count through.
 */
#include "catalog/CatalogWriter.h"

#include "base/Saturating.h"
#include "catalog/CatalogContext.h"
#include "catalog/CatalogErrors.h"
#include "catalog/CatalogFormat.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "catalog/ReadAheadStream.h"
#include "catalog/TreeNode.h"
#include "catalog/WriteTarget.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace quorvex
{

namespace
{

// The flag that only describes memory is never stored.
constexpr uint8_t StoredKindMask = static_cast<uint8_t>(~ifFilesLinked);

// Puts the context's save state into its saving values (true, null, -1, -1) for as long as the
// write runs. The destructor resets it to its default, also when the encoder throws.
class TSavingMark
{
public:
    explicit TSavingMark(TSaveState& state) : m_state(state)
    {
        m_state = TSaveState{true, nullptr, -1, -1};
    }
    ~TSavingMark() { m_state = TSaveState{}; }

private:
    TSaveState& m_state;
};

// Offsets and lengths are stored as int32, so a position past INT32_MAX stops the write instead of
// wrapping. Every stored offset and length is taken through here.
int32_t OffsetOf(const TWriteTarget& out)
{
    const int64_t pos = out.Position();
    if (pos > std::numeric_limits<int32_t>::max())
        throw EStreamError("The catalog file would exceed 2 GB.");
    return static_cast<int32_t>(pos);
}

class TCatalogEncoder
{
public:
    TCatalogEncoder(TTreeNode* catNode, TWriteTarget& out, const TWriteCallbacks& cb,
                    TSaveUndo* undo)
        : m_catNode(catNode), m_cat(AsCatalog(catNode->Data)), m_out(out), m_cb(cb), m_undo(undo)
    {
    }

    void Run()
    {
        // The undo must snapshot the catalog and all disks before anything below touches them.
        // Modified is cleared early and CurrentFormat is set late, and undo brings both back if a
        // later step throws.
        if (m_undo) {
            m_undo->Remember(m_cat);
            for (int i = 0; i < m_catNode->Count(); ++i)
                m_undo->Remember(AsDisk(m_catNode->Child(i)->Data));
        }
        WriteHeader();
        m_cat->Modified = 0;
        for (int i = 0; i < m_catNode->Count(); ++i) {
            TTreeNode* diskNode = m_catNode->Child(i);
            auto* disk = AsDisk(diskNode->Data);
            // A disk is copied byte for byte only when the old file is already format 1, the disk
            // is not Dirty, it has a record in that file (offset > 0) and the old stream is open.
            // A copied disk advances progress by its capacity in one step.
            if (m_cat->CurrentFormat == 1 && !disk->Dirty && disk->RecordOffset > 0 &&
                m_cat->Stream) {
                CopyDiskUnchanged(disk);
                Advance(DiskSize(disk, TDiskSizeKind::Capacity));
            } else {
                WriteDiskInFull(diskNode, disk);
                // Dirty is cleared only after the full write returns, so a throw leaves the disk
                // marked for the next save.
                disk->Dirty = 0;
            }
        }
        // From here on the file is format 1, so a following save may copy its clean disks.
        m_cat->CurrentFormat = 1;
        m_out.Flush();
    }

private:
    void Advance(int64_t amount)
    {
        if (m_cb.Advance) m_cb.Advance(amount);
    }
    void Idle()
    {
        if (m_cb.Idle) m_cb.Idle();
    }

    void WriteHeader()
    {
        m_out.Write(CatalogSignature, SignatureSize);
        WriteString(m_out, m_catNode->Text);
        WriteString(m_out, m_cat->Description.View());
        bool anyFlagName = false;
        for (const TText& flag : m_cat->FlagNames)
            anyFlagName |= !flag.IsNull();
        const size_t count = m_cat->Categories.size();
        // The count byte tells what follows: n categories then the flag names; 0xFF for no
        // categories but flag names; 0 for neither. For example, no categories and one flag name
        // set give 0xFF followed by all three names, the unset ones as empty views.
        const uint8_t countByte = count > 0 ? static_cast<uint8_t>(count) : anyFlagName ? 0xFF : 0;
        WriteU8(m_out, countByte);
        for (const auto& [name, number] : m_cat->Categories) {
            WriteString(m_out, name);
            WriteU8(m_out, number);
        }
        if (countByte != 0)
            for (const TText& flag : m_cat->FlagNames)
                WriteString(m_out, flag.View());
    }

    void CopyOld(int64_t offset, int64_t length)
    {
        TReadAheadStream& old = *m_cat->Stream;
        // The run must lie inside the old file. A record or list reaching past its end is reported
        // as a read error rather than copied short.
        if (offset + length > old.Size())
            throw EStreamError("Read error in catalog file " + m_cat->FileName + ".");
        // Large unchanged runs go file to file in the kernel where the target allows it.
        if (length >= 65536 && m_out.CopyFromFile(old.Handle(), offset, length)) return;
        // This path is taken for runs under 64 KiB, or when CopyFromFile declines: seek the old
        // stream and copy through it.
        old.Seek(offset);
        if (!old.CopyToStream(m_out, length))
            throw EStreamError("Read error in catalog file " + m_cat->FileName + ".");
    }

    void CopyDiskUnchanged(TDiskRec* disk)
    {
        // The old offset is kept before RecordOffset moves to the new position. Offsets inside the
        // record are relative to its start and stay as they are.
        const int32_t oldOffset = disk->RecordOffset;
        disk->RecordOffset = OffsetOf(m_out);
        CopyOld(oldOffset, disk->RecordLength);
    }

    void WriteDiskCounts(const TDiskRec* disk)
    {
        unsigned char counts[DiskCountsSize];
        EncodeDiskCounts(counts, *disk);
        m_out.Write(counts, sizeof counts);
    }

    void WriteDiskInFull(TTreeNode* diskNode, TDiskRec* disk)
    {
        // The save state keeps the disk's old record offset and old root list offset. WriteLists
        // uses them to find never-loaded lists in the old file while the disk's own fields are
        // being overwritten.
        TSaveState& state = ContextOf(diskNode).SaveState;
        state.Disk = disk;
        state.OldRecordOffset = disk->RecordOffset;
        state.OldRootFilesOffset = disk->FilesOffset;
        const int32_t start = OffsetOf(m_out);
        disk->RecordOffset = start;

        // Layout: kind byte without the memory-only flag, counts, name, fixed run, volume label
        // (at most 33 bytes), file system (at most 8), then virtual root path and OtherClusters
        // only for a virtual root, then description.
        WriteU8(m_out, disk->KindFlags & StoredKindMask);
        // This is a fixed-size placeholder, rewritten at the end once the lists and the folder
        // index have set the disk's offsets, lengths and counts.
        WriteDiskCounts(disk);
        WriteString(m_out, diskNode->Text);
        unsigned char run[DiskRunSize];
        EncodeDiskRun(run, *disk);
        m_out.Write(run, sizeof run);
        WriteShortString(m_out, disk->VolumeLabel.substr(0, MaxVolumeLabel));
        WriteShortString(m_out, disk->FileSystem.substr(0, MaxFileSystemName));
        if (ItemIs(disk->KindFlags, ifVirtualRoot)) {
            WriteString(m_out, disk->VirtualRootPath.View());
            WriteI32(m_out, disk->OtherClusters);
        }
        WriteString(m_out, disk->Description.View());

        // All file lists of the disk's tree come first, then the folder index; FolderIndexOffset
        // and RecordLength are both measured from start.
        WriteLists(diskNode, start);
        disk->FolderIndexOffset = OffsetOf(m_out) - start;
        for (int i = 0; i < diskNode->Count(); ++i)
            WriteFolderEntries(diskNode->Child(i), 1);
        disk->RecordLength = OffsetOf(m_out) - start;

        const int64_t end = m_out.Position();
        // start + 1 skips the kind byte to reach the counts. The rewrite has the same size, so
        // nothing after it moves, and the stream then returns to the end.
        m_out.SeekTo(start + 1);
        WriteDiskCounts(disk);
        m_out.SeekTo(end);
        state.Disk = nullptr;
    }

    // A list in memory is encoded; one never loaded is copied from the old file.
    template <typename Owner>
    void WriteList(TTreeNode* node, Owner* owner, int32_t recordStart, int64_t oldListOffset)
    {
        // A catalog still in format 0 has each list loaded before it is written.
        if (m_cat->CurrentFormat == 0) LoadFiles(node);
        if (m_undo) {
            // Run has already remembered the disks, so only folders are remembered here, before
            // their list fields change.
            if (auto* folder = AsFolder(owner)) m_undo->Remember(folder);
        }
        const int32_t listStart = OffsetOf(m_out);
        // The list is encoded when it is in memory or there is no old file. Otherwise the old
        // bytes are copied and FileCount, FileDescBytes and the described flag keep their old
        // values.
        if (owner->FilesInMemory || !m_cat->Stream) {
            int32_t count = 0;
            int32_t descBytes = 0;
            bool described = false;
            // One write per entry: name, fixed run and description length in one piece.
            unsigned char entry[1 + MaxShortString + FileRunSize + 2];
            for (TFileRec* f = owner->Next; f; f = f->Next) {
                const size_t n = f->NameLen;
                entry[0] = f->NameLen;
                std::memcpy(entry + 1, f->NameData(), n);
                EncodeFileRun(entry + 1 + n, *f);
                // Descriptions are cut to MaxStoredString bytes. descBytes adds 2 length bytes per
                // file plus the text: one file with a 10-byte description and one with none give
                // 12 + 2 = 14.
                const std::string_view desc = f->Description.View().substr(0, MaxStoredString);
                PutU16(entry + 1 + n + FileRunSize, static_cast<uint16_t>(desc.size()));
                m_out.Write(entry, 1 + n + FileRunSize + 2);
                if (!desc.empty()) m_out.Write(desc.data(), desc.size());
                descBytes += 2 + static_cast<int32_t>(desc.size());
                described |= !desc.empty();
                ++count;
            }
            owner->FileCount = count;
            owner->FileDescBytes = descBytes;
            SetItemBits(owner, ifDescribedFiles, described);
        } else if (owner->FilesLength > 0) {
            CopyOld(oldListOffset, owner->FilesLength);
        }
        owner->FilesLength = OffsetOf(m_out) - listStart;
        // An empty list is stored as no list, with offset and length both -1. Otherwise the offset
        // is measured from the record's start: a record at 1000 with its list at 1200 gives
        // FilesOffset 200.
        if (owner->FilesLength == 0) {
            owner->FilesOffset = owner->FilesLength = -1;
        } else {
            owner->FilesOffset = listStart - recordStart;
        }
        Idle();
    }

    void WriteLists(TTreeNode* node, int32_t recordStart)
    {
        const TSaveState& state = ContextOf(node).SaveState;
        const int64_t oldBase = state.OldRecordOffset;
        if (auto* disk = AsDisk(node->Data)) {
            // The old list position is the old record offset plus the old relative offset. A
            // folder's FilesOffset is read here, before WriteList replaces it.
            WriteList(node, disk, recordStart, oldBase + state.OldRootFilesOffset);
        } else if (auto* folder = AsFolder(node->Data)) {
            WriteList(node, folder, recordStart, oldBase + folder->FilesOffset);
            // Subfolders are loaded so the recursion below sees every child.
            LoadSubfolders(node, false, false);
        }
        int64_t childTotal = 0;
        for (int i = 0; i < node->Count(); ++i) {
            TTreeNode* child = node->Child(i);
            WriteLists(child, recordStart);
            if (auto* f = AsFolder(child->Data))
                childTotal = SaturatingAdd(childTotal, f->TotalSize);
        }
        // Each node advances its own size less its subfolders' totals. When every child is a
        // folder, the advances over a disk add up to its used size: a folder of 500 with
        // subfolders of 300 and 150 advances 50. The max keeps -childTotal from overflowing.
        const int64_t own = AsDisk(node->Data) ? DiskSize(AsDisk(node->Data), TDiskSizeKind::Used)
                                               : AsFolder(node->Data)->TotalSize;
        Advance(SaturatingAdd(
            own, -std::max<int64_t>(childTotal, -std::numeric_limits<int64_t>::max())));
    }

    // Entries go out in pre-order: each child follows its parent at depth + 1, and the top folders
    // have depth 1.
    void WriteFolderEntries(TTreeNode* node, int depth)
    {
        auto* folder = AsFolder(node->Data);
        WriteU8(m_out, folder->KindFlags & StoredKindMask);
        WriteU8(m_out, static_cast<uint8_t>(depth));
        WriteString(m_out, node->Text);
        unsigned char run[FolderRunSize];
        EncodeFolderRun(run, *folder);
        m_out.Write(run, sizeof run);
        WriteString(m_out, folder->Description.View());
        Idle();
        for (int i = 0; i < node->Count(); ++i)
            WriteFolderEntries(node->Child(i), depth + 1);
    }

    TTreeNode* m_catNode;
    TCatalogRec* m_cat;
    TWriteTarget& m_out;
    const TWriteCallbacks& m_cb;
    TSaveUndo* m_undo;
};

} // namespace

void WriteCatalog(TTreeNode* catNode, TWriteTarget& out, const TWriteCallbacks& callbacks,
                  TSaveUndo* undo)
{
    // The mark covers the whole encode and is reset however Run ends.
    TSavingMark saving(ContextOf(catNode).SaveState);
    TCatalogEncoder(catNode, out, callbacks, undo).Run();
}

void TSaveUndo::Remember(TCatalogRec* cat)
{
    // These are the two catalog fields that Run changes.
    m_cat = cat;
    m_modified = cat->Modified;
    m_currentFormat = cat->CurrentFormat;
}

void TSaveUndo::Remember(TDiskRec* d)
{
    // A snapshot of every disk field that Run, WriteDiskInFull and WriteList can change.
    m_disks.push_back({d, d->RecordOffset, d->RecordLength, d->FolderIndexOffset, d->FilesOffset,
                       d->FilesLength, d->FileCount, d->FileDescBytes, d->Dirty, d->KindFlags});
}

void TSaveUndo::Remember(TFolderRec* f)
{
    m_folders.push_back(
        {f, f->FilesOffset, f->FilesLength, f->FileCount, f->FileDescBytes, f->KindFlags});
}

void TSaveUndo::Restore()
{
    // Newest first, so a record remembered twice ends with its oldest state.
    for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it) {
        TFolderRec* f = it->Folder;
        f->FilesOffset = it->FilesOffset;
        f->FilesLength = it->FilesLength;
        f->FileCount = it->FileCount;
        f->FileDescBytes = it->FileDescBytes;
        // ifFilesLinked keeps its current value because it describes which list is loaded now, and
        // rolling back the offsets does not change that.
        f->KindFlags =
            static_cast<uint8_t>((it->KindFlags & ~ifFilesLinked) | (f->KindFlags & ifFilesLinked));
    }
    for (auto it = m_disks.rbegin(); it != m_disks.rend(); ++it) {
        TDiskRec* d = it->Disk;
        d->RecordOffset = it->RecordOffset;
        d->RecordLength = it->RecordLength;
        d->FolderIndexOffset = it->FolderIndexOffset;
        d->FilesOffset = it->FilesOffset;
        d->FilesLength = it->FilesLength;
        d->FileCount = it->FileCount;
        d->FileDescBytes = it->FileDescBytes;
        d->Dirty = it->Dirty;
        d->KindFlags =
            static_cast<uint8_t>((it->KindFlags & ~ifFilesLinked) | (d->KindFlags & ifFilesLinked));
    }
    if (m_cat) {
        m_cat->Modified = m_modified;
        m_cat->CurrentFormat = m_currentFormat;
    }
    // Clearing afterwards makes a second Restore change nothing.
    Clear();
}

void TSaveUndo::Clear()
{
    m_cat = nullptr;
    m_disks.clear();
    m_folders.clear();
}

// For each disk, the sum of its top folders' totals, or its capacity when it has no child nodes.
// The result is at least 1, so the progress maximum is never zero: two disks of capacity 0 give 1.
int64_t CatalogProgressTotal(TTreeNode* catNode)
{
    int64_t total = 0;
    for (int i = 0; i < catNode->Count(); ++i) {
        TTreeNode* diskNode = catNode->Child(i);
        int64_t diskTotal = 0;
        for (int j = 0; j < diskNode->Count(); ++j)
            if (auto* f = AsFolder(diskNode->Child(j)->Data))
                diskTotal = SaturatingAdd(diskTotal, f->TotalSize);
        if (diskNode->Count() == 0)
            diskTotal = DiskSize(AsDisk(diskNode->Data), TDiskSizeKind::Capacity);
        total = SaturatingAdd(total, diskTotal);
    }
    return total > 0 ? total : 1;
}

} // namespace quorvex
