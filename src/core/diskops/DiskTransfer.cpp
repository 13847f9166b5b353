/*
 * Copies or moves a disk subtree between catalogs in two phases. TContentsCopy::Read builds the
 * target tree and loads anything the source never read; for a move it also notes hand-overs.
 * Commit then moves file lists and result-list slots without reading anything. While the copy
 * runs, TStreamSwap points the target catalog at the source's stream, and TDamagedListFails makes
 * a damaged file list throw. A failure therefore stops before Commit and leaves the source
 * untouched. TransferDisk adds the refusals, the new node, cleanup on failure and, for a move, the
 * deletion of the source.
 */
#include "diskops/DiskTransfer.h"

#include "catalog/CatalogContext.h"
#include "catalog/CatalogErrors.h"
#include "catalog/CatalogOpener.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "catalog/ReadAheadStream.h"
#include "catalog/TreeNode.h"
#include "platform/FileSystem.h"
#include "platform/Prompt.h"
#include "search/SearchGuard.h"

#include <exception>
#include <utility>
#include <vector>

namespace quorvex
{

namespace
{

void CopyFolderRecord(const TFolderRec& from, TFolderRec& to)
{
    // The copy starts without the linked bit; for a move, Commit later gives it the source's bit
    // together with the list itself.
    to.KindFlags = from.KindFlags & ~ifFilesLinked;
    to.FilesInMemory = from.FilesInMemory;
    to.SubfolderOffset = from.SubfolderOffset;
    to.FilesOffset = from.FilesOffset;
    to.FilesLength = from.FilesLength;
    to.FileCount = from.FileCount;
    to.FileDescBytes = from.FileDescBytes;
    to.TotalSize = from.TotalSize;
    to.Attr = from.Attr;
    to.Created = from.Created;
    to.Modified = from.Modified;
    to.Accessed = from.Accessed;
    to.Reserved57 = from.Reserved57;
    to.CategoryByte = from.CategoryByte;
    to.PathCache = from.PathCache;
    to.Description = from.Description;
}

void CopyDiskRecord(const TDiskRec& from, TDiskRec& to)
{
    to.KindFlags = from.KindFlags & ~ifFilesLinked;
    to.FilesInMemory = from.FilesInMemory;
    to.Dirty = from.Dirty;
    to.RecordOffset = from.RecordOffset;
    to.RecordLength = from.RecordLength;
    to.FolderIndexOffset = from.FolderIndexOffset;
    to.FilesOffset = from.FilesOffset;
    to.FilesLength = from.FilesLength;
    to.FileCount = from.FileCount;
    to.FileDescBytes = from.FileDescBytes;
    to.MediaType = from.MediaType;
    to.ScanFlags = from.ScanFlags;
    to.Reserved[0] = from.Reserved[0];
    to.Reserved[1] = from.Reserved[1];
    to.BytesPerSector = from.BytesPerSector;
    to.SectorsPerCluster = from.SectorsPerCluster;
    to.MaxNameLength = from.MaxNameLength;
    to.TotalFiles = from.TotalFiles;
    to.TotalArchiveMembers = from.TotalArchiveMembers;
    to.TotalFolders = from.TotalFolders;
    to.TotalClusters = from.TotalClusters;
    to.FreeClusters = from.FreeClusters;
    to.Catalogued = from.Catalogued;
    to.SerialNumber = from.SerialNumber;
    to.Reserved91 = from.Reserved91;
    to.OtherClusters = from.OtherClusters;
    to.VolumeLabel = from.VolumeLabel;
    to.FileSystem = from.FileSystem;
    to.VirtualRootPath = from.VirtualRootPath;
    to.Description = from.Description;
}

void SetListInMemory(TItemRec* rec)
{
    // A record is either a folder or a disk, so only one of the two casts matches.
    if (auto* folder = AsFolder(rec)) folder->FilesInMemory = 1;
    if (auto* disk = AsDisk(rec)) disk->FilesInMemory = 1;
}

// The target gets copies of its own, whatever happens to the source's records later.
void CopyFileList(const TItemRec* from, TItemRec* to, TTreeNode* toNode)
{
    // Next heads the source's file list; when it is empty, nothing is built.
    if (from->Next) AdoptFileBlock(to, BuildFileBlock(from->Next, toNode, false));
}

// A source record whose file list and result-list places go to its new record once
// everything has been read.
struct THandOver {
    TItemRec* From;
    TItemRec* To;
    TTreeNode* ToNode;
    // True when the source's file list was already in memory at Read time, so Commit must move it.
    // Otherwise the target loaded its own list from the file.
    bool List;
};

// Builds the target from the source, reading what the source never loaded; the source is
// only changed by Commit, which reads nothing and cannot fail.
class TContentsCopy
{
public:
    explicit TContentsCopy(bool move) : m_move(move) {}

    void Read(TTreeNode* source, TTreeNode* target)
    {
        TItemRec* from = source->Data;
        TItemRec* to = target->Data;
        // This is taken before any loading. In-memory lists are copied now for a copy, or left to
        // Commit for a move; lists that are not in memory are read by LoadFiles at the target's
        // copied offsets.
        const bool inMemory = FileListInMemory(from);
        if (inMemory && !m_move) CopyFileList(from, to, target);
        LoadFiles(target);
        const TFolderRec* fromFolder = AsFolder(from);
        // A disk record is never a folder, so a disk's sub-folders always come from the source's
        // child nodes. A folder whose sub-folders still lie in the file at SubfolderOffset has
        // them read into the target instead.
        if (fromFolder && fromFolder->SubfolderOffset > 0) {
            LoadSubfolders(target, true, true);
        } else {
            TTreeNode* diskNode = OwningDisk(target);
            for (int i = 0; i < source->Count(); ++i) {
                TTreeNode* child = source->Child(i);
                auto* childFrom = AsFolder(child->Data);
                if (!childFrom) continue;
                TTreeNode* childTarget = target->Tree()->AddChild(target, child->Text);
                auto* rec = new TFolderRec;
                childTarget->Data = rec;
                rec->Node = childTarget;
                CopyFolderRecord(*childFrom, *rec);
                // The owning disk is the new disk node, not the source's.
                rec->DiskNode = diskNode;
                childTarget->HasChildren = child->HasChildren;
                // The recursion completes each child subtree before the next sibling. Its
                // hand-overs are therefore queued before the parent's.
                Read(child, childTarget);
                // This is set after the child's Read, so the new folder counts as loaded whatever
                // its copied record said.
                rec->FilesInMemory = 1;
            }
        }
        // A hand-over is queued even when the list was not in memory, so the result-list places
        // still move.
        if (m_move) m_handOvers.push_back({from, to, target, inMemory});
    }

    void Commit(TResultLists& lists)
    {
        for (const THandOver& h : m_handOvers) {
            if (h.List) {
                // The source is left with no list, so the file records are never owned by both
                // records.
                h.To->Next = std::exchange(h.From->Next, nullptr);
                *FileBlockOf(h.To) = std::move(*FileBlockOf(h.From));
                SetItemBits(h.To, ifFilesLinked, ItemIs(h.From, ifFilesLinked));
                SetItemBits(h.From, ifFilesLinked, false);
                // Each moved file record now points at its new owner node.
                for (TFileRec* f = h.To->Next; f; f = f->Next)
                    f->Node = h.ToNode;
                SetListInMemory(h.To);
            }
            // This runs for every hand-over, whether or not a list moved.
            lists.HandOverSlots(h.From, h.To);
        }
        // Clearing the queue makes a second Commit do nothing.
        m_handOvers.clear();
    }

private:
    bool m_move;
    std::vector<THandOver> m_handOvers;
};

// Records that still carry the source file's offsets are read from the source file.
class TStreamSwap
{
public:
    TStreamSwap(TCatalogRec* source, TCatalogRec* target) : m_a(source), m_b(target)
    {
        // No swap happens when either record is null or both are the same catalog (a copy within
        // one catalog). The destructor swaps back, and it also runs when Read throws.
        if (m_a && m_b && m_a != m_b) std::swap(m_a->Stream, m_b->Stream);
    }
    ~TStreamSwap()
    {
        if (m_a && m_b && m_a != m_b) std::swap(m_a->Stream, m_b->Stream);
    }
    TStreamSwap(const TStreamSwap&) = delete;
    TStreamSwap& operator=(const TStreamSwap&) = delete;

private:
    TCatalogRec* m_a;
    TCatalogRec* m_b;
};

// Browsing goes on after a damaged file list with the files read so far; a copy must not,
// or a move would lose the rest of them for good.
class TDamagedListFails
{
public:
    explicit TDamagedListFails(TCatalogContext& context)
        : m_events(context.ReaderEvents), m_saved(std::move(context.ReaderEvents.FileListDamaged))
    {
        m_events.FileListDamaged = [](TTreeNode* owner) {
            // Throwing here ends Read, so Commit never runs and the source keeps its lists.
            throw EInvalidCatalog("The files of folder \"" + ItemPath(owner->Data, true, false) +
                                  "\" could not be read. The catalog file may be damaged.");
        };
    }
    ~TDamagedListFails() { m_events.FileListDamaged = std::move(m_saved); }
    TDamagedListFails(const TDamagedListFails&) = delete;
    TDamagedListFails& operator=(const TDamagedListFails&) = delete;

private:
    TCatalogReaderEvents& m_events;
    std::function<void(TTreeNode*)> m_saved;
};

void CopyContents(TTreeNode* source, TTreeNode* target, bool move)
{
    // The guard must exist before Read. Commit uses the source's result lists, because the slots
    // being handed over are in them.
    TDamagedListFails damaged(ContextOf(target));
    TContentsCopy copy(move);
    copy.Read(source, target);
    copy.Commit(ContextOf(source).ResultLists);
}

// The two catalogs were opened from two names of one file: saving both would leave only what
// the last one saved.
bool OneCatalogFile(TTreeNode* sourceDisk, TTreeNode* targetCatalog)
{
    const TCatalogRec* from = OwningCatalogRec(sourceDisk);
    const auto* to = AsCatalog(targetCatalog->Data);
    // Both names must be non-empty. A catalog with no file name never counts as the same file.
    return from && to && !from->FileName.empty() && !to->FileName.empty() &&
           SameFile(from->FileName, to->FileName);
}

} // namespace

void CopyNodeContents(TTreeNode* source, TTreeNode* target, bool move)
{
    // Null nodes or records are ignored without a message.
    if (!source || !target || !source->Data || !target->Data) return;
    CopyContents(source, target, move);
}

void CopyDisk(TTreeNode* sourceNode, TTreeNode* newNode, bool move)
{
    auto* from = AsDisk(sourceNode ? sourceNode->Data : nullptr);
    // newNode must be a fresh node with no record; otherwise nothing happens.
    if (!from || !newNode || newNode->Data) return;
    auto* to = new TDiskRec;
    newNode->Data = to;
    to->Node = newNode;
    CopyDiskRecord(*from, *to);
    newNode->Text = UniqueDiskName(sourceNode->Text, newNode->Parent(), newNode);
    {
        // The swap lives only for this block, so the streams are back in place before the node is
        // marked dirty. On a throw, `to` stays attached to newNode for the caller to delete.
        TStreamSwap swap(OwningCatalogRec(sourceNode), OwningCatalogRec(newNode));
        CopyContents(sourceNode, newNode, move);
    }
    // Its offsets belong to the source file; until the next save writes it, the new disk
    // lives in memory only, like a freshly scanned one.
    to->RecordOffset = -1;
    MarkDiskDirty(newNode, true);
}

TTreeNode* TransferDisk(TTreeNode* sourceDisk, TTreeNode* targetCatalog, bool move)
{
    if (!sourceDisk || !AsDisk(sourceDisk->Data) || !targetCatalog ||
        !AsCatalog(targetCatalog->Data))
        return nullptr;
    // A move onto the disk's own catalog, or onto one opened from the same file, is refused before
    // anything is created.
    if (move &&
        (sourceDisk->Parent() == targetCatalog || OneCatalogFile(sourceDisk, targetCatalog)))
        return nullptr;
    TCatalogContext& context = ContextOf(sourceDisk);
    // A move counts as removing a disk, and a copy as updating a catalog.
    if (RefuseWhileSearching(context,
                             move ? TSearchBlocked::RemoveDisk : TSearchBlocked::UpdateCatalog))
        return nullptr;
    TTreeNode* newNode = targetCatalog->Tree()->AddChild(targetCatalog, sourceDisk->Text);
    try {
        CopyDisk(sourceDisk, newNode, move);
    } catch (const std::exception& e) {
        // Only the half-built new node is removed. The source was never changed, because Commit
        // did not run.
        DeleteItemNode(newNode);
        const TCatalogRec* sourceCat = OwningCatalogRec(sourceDisk);
        context.Prompt().Inform(
            "Load error",
            QString::fromStdString(
                "Disk \"" + sourceDisk->Text + "\" could not be " + (move ? "moved" : "copied") +
                ": catalog file " + (sourceCat ? sourceCat->FileName : std::string()) +
                " could not be read.\r" + e.what() + "\rBoth catalogs are left as they were."),
            TPromptIcon::Error);
        return nullptr;
    }
    if (move) {
        // The source is dirtied before deletion, so its catalog counts as modified.
        MarkDiskDirty(sourceDisk, true);
        DeleteItemNode(sourceDisk);
    }
    return newNode;
}

} // namespace quorvex
