/*
 * Reads a catalog file into the tree and fills in its folders and file lists later, when they are
 * needed. ReadCatalogFile checks the signature, reads the header and categories, then each disk
 * record with its top-level folders, and keeps the stream on the catalog record. LoadSubfolders
 * and LoadFiles later seek that shared stream to offsets counted from the disk record's start;
 * while the save state names a disk, DiskBase and RootFilesOffset take the old offsets kept there.
 * The folder index is a flat list of entries tagged with their depth, and a folder's
 * SubfolderOffset counts as read once it is zero or negative. A damaged file list or folder index
 * is passed to the context's reader events, or shown as a message, while other structure errors
 * throw EInvalidCatalog.
 */
#include "catalog/CatalogReader.h"

#include "catalog/CatalogContext.h"
#include "catalog/CatalogErrors.h"
#include "catalog/CatalogFormat.h"
#include "catalog/FileBlockBuild.h"
#include "catalog/ItemRoutines.h"
#include "catalog/ReadAheadStream.h"
#include "catalog/TreeNode.h"
#include "platform/Prompt.h"

#include <QDir>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace quorvex
{

std::string DamagedListMessage(const std::string& folderPath)
{
    return "Program detected an error while trying to load files in folder \"" + folderPath +
           "\". Catalog file may be damaged.\r\n"
           "Program will try to recover by skipping the rest of files in this folder.";
}

namespace
{

// The fallback used when the context sets no handler for the damage.
void ShowRecoveryMessage(TTreeNode* owner)
{
    // The user reads the folder's path in this platform's separators.
    std::string path = ItemPath(owner->Data, true, false);
    // Only backslashes are swapped, so the text shows the path in this platform's separators.
    std::replace(path.begin(), path.end(), '\\', char(QDir::separator().toLatin1()));
    ContextOf(owner).Prompt().Inform("Error Loading Catalog",
                                     QString::fromStdString(DamagedListMessage(path)),
                                     TPromptIcon::Error);
}

void ReportDamagedList(TTreeNode* owner)
{
    const TCatalogReaderEvents& events = ContextOf(owner).ReaderEvents;
    if (events.FileListDamaged)
        events.FileListDamaged(owner);
    else
        ShowRecoveryMessage(owner);
}

void ReportDamagedIndex(TTreeNode* folder)
{
    const TCatalogReaderEvents& events = ContextOf(folder).ReaderEvents;
    if (events.FolderIndexDamaged)
        events.FolderIndexDamaged(folder);
    else
        ShowRecoveryMessage(folder);
}

[[noreturn]] void StructureError()
{
    throw EInvalidCatalog(MsgStructureError);
}

// A disk being saved is still read through the stream on the old file, so its old record offset
// applies while SaveState names it.
int32_t DiskBase(const TDiskRec* disk)
{
    const TSaveState& s = ContextOf(disk->Node).SaveState;
    return s.Saving && s.Disk == disk ? s.OldRecordOffset : disk->RecordOffset;
}

int32_t RootFilesOffset(const TDiskRec* disk)
{
    const TSaveState& s = ContextOf(disk->Node).SaveState;
    return s.Saving && s.Disk == disk ? s.OldRootFilesOffset : disk->FilesOffset;
}

// Null when the node has no owning catalog record, or that record's stream was reset.
TReadAheadStream* CatalogStream(TTreeNode* node)
{
    TCatalogRec* cat = OwningCatalogRec(node);
    return cat ? cat->Stream.get() : nullptr;
}

// A stored list must be absent (-1/-1) or lie inside its disk record.
void CheckListBounds(int32_t offset, int32_t length, int32_t count, int32_t descBytes,
                     int32_t recordLength)
{
    // Example: offset 10 with length 20 in a record of 25 bytes ends at 30 and fails. The 64-bit
    // sums keep large values from wrapping past the test.
    if (offset == -1 && length == -1) return;
    if (offset <= 0 || length <= 0 || int64_t(offset) + length > recordLength) StructureError();
    // A count whose smallest possible entries would not fit in length fails here, before any
    // memory is sized from it.
    if (count < 0 || descBytes < 0 || descBytes > length ||
        int64_t(count) * int64_t(MinFileEntrySize) > length)
        StructureError();
}

void ReadCategories(TCatalogInput& in, TCatalogRec& cat)
{
    // 0 means neither categories nor flag names follow; 0xFF means only the flag names follow; any
    // other value gives that many name and number pairs, then the flag names.
    const uint8_t count = in.U8();
    if (count == 0) return;
    if (count != 0xFF) {
        for (int i = 0; i < count; ++i) {
            std::string name = in.String();
            const uint8_t number = in.U8();
            cat.Categories.emplace_back(std::move(name), number);
        }
    }
    for (TText& flag : cat.FlagNames)
        flag.Assign(in.String());
}

void ReadDisk(TCatalogInput& in, TTreeNode* catNode, int64_t fileSize)
{
    TReadAheadStream& s = in.Stream();
    const uint8_t kind = in.U8();
    if (!ItemIs(kind, ikDisk)) StructureError();
    auto disk = std::make_unique<TDiskRec>();
    // The kind byte has already been read, so the record begins one byte back.
    disk->RecordOffset = static_cast<int32_t>(s.Position() - 1);
    unsigned char counts[DiskCountsSize];
    in.Read(counts, sizeof counts);
    disk->RecordLength = GetI32(counts);
    disk->FolderIndexOffset = GetI32(counts + 4);
    disk->FilesOffset = GetI32(counts + 8);
    disk->FilesLength = GetI32(counts + 12);
    disk->FileCount = GetI32(counts + 16);
    disk->FileDescBytes = GetI32(counts + 20);
    // The whole record must end inside the file.
    if (disk->RecordLength <= 0 || disk->RecordOffset + int64_t(disk->RecordLength) > fileSize)
        StructureError();
    std::string name = in.String();
    disk->KindFlags = kind | ifInScope;
    // A negative files offset means no stored list; the -1/-1 pair passes CheckListBounds.
    disk->FilesInMemory = disk->FilesOffset < 0 ? 1 : 0;
    disk->Dirty = 0;
    unsigned char run[DiskRunSize];
    in.Read(run, sizeof run);
    DecodeDiskRun(run, *disk);
    disk->VolumeLabel = in.ShortString().substr(0, MaxVolumeLabel);
    disk->FileSystem = in.ShortString().substr(0, MaxFileSystemName);
    if (ItemIs(kind, ifVirtualRoot)) {
        disk->VirtualRootPath.Assign(in.String());
        disk->OtherClusters = in.I32();
    }
    disk->Description.Assign(in.String());
    const int64_t headerLength = s.Position() - disk->RecordOffset;
    // The folder index must begin after the header just read and not past the record's end.
    if (disk->FolderIndexOffset < headerLength || disk->FolderIndexOffset > disk->RecordLength)
        StructureError();
    CheckListBounds(disk->FilesOffset, disk->FilesLength, disk->FileCount, disk->FileDescBytes,
                    disk->RecordLength);
    // The node is added only after every check, so a failed disk leaves no node, and the
    // unique_ptr frees the record when a check throws.
    TTreeNode* node = catNode->Tree()->AddChild(catNode, std::move(name));
    disk->Node = node;
    node->Data = disk.release();
}

// Parses a stored list from memory into one block of records linked after owner: a first
// pass finds the entries that are whole and sizes the block, a second fills it. Returns false
// when the list is damaged; the entries before the damage are kept.
bool ParseFileList(TItemRec* owner, TTreeNode* ownerNode, const unsigned char* data, size_t length,
                   std::unique_ptr<unsigned char[]>& block)
{
    size_t count = 0;
    size_t nameBytes = 0;
    size_t pos = 0;
    bool whole = true;
    // Each entry is a length byte, the name, a fixed run, then a two-byte description length and
    // the description. With nameLen 5, fixed is 8 + FileRunSize, and the description length sits
    // in the last two of those bytes.
    while (pos < length) {
        const size_t nameLen = data[pos];
        const size_t fixed = 1 + nameLen + FileRunSize + 2;
        // A cut-off entry ends the count; only the whole entries before it are built.
        if (pos + fixed > length) {
            whole = false;
            break;
        }
        const size_t descLen = GetU16(data + pos + fixed - 2);
        if (descLen > MaxStoredString || pos + fixed + descLen > length) {
            whole = false;
            break;
        }
        ++count;
        nameBytes += nameLen;
        pos += fixed + descLen;
    }
    // Set even for an empty list, so the list counts as linked.
    SetItemBits(owner, ifFilesLinked, true);
    // Only an archive's members are marked as such: on a disk the same bit says the volume
    // is compressed, which says nothing about the files at its root.
    const bool archiveMembers = ItemIs(owner, ikFolder) && ItemIs(owner, ifArchive);
    const uint8_t kindFlags = ikFile | (archiveMembers ? ifArchive : 0);
    // pos is shared by both callbacks and is moved on only by the one that fills a record.
    pos = 0;
    bool described = false;
    block = BuildBlock(
        count, nameBytes, [&](size_t) { return size_t(data[pos]); },
        [&](TFileRec& rec, size_t) {
            const size_t nameLen = data[pos];
            const unsigned char* run = data + pos + 1 + nameLen;
            const size_t descLen = GetU16(run + FileRunSize);
            rec.KindFlags = kindFlags;
            rec.Node = ownerNode;
            std::memcpy(rec.NameData(), data + pos + 1, nameLen);
            DecodeFileRun(run, rec);
            if (descLen) {
                rec.Description.Assign(
                    {reinterpret_cast<const char*>(run + FileRunSize + 2), descLen});
                described = true;
            }
            pos += 1 + nameLen + FileRunSize + 2 + descLen;
        });
    if (described) SetItemBits(owner, ifDescribedFiles, true);
    TFileBlock* head = TFileBlock::Of(block.get());
    // An empty list leaves Next null instead of pointing into an empty block.
    owner->Next = count ? head->Records() : nullptr;
    return whole;
}

struct TListInfo {
    int32_t Offset, Length, Count, DescBytes;
};

void ReadFileList(TTreeNode* node, TItemRec* owner, const TListInfo& list, int32_t base,
                  std::unique_ptr<unsigned char[]>& block)
{
    TReadAheadStream* stream = CatalogStream(node);
    std::vector<unsigned char> data(static_cast<size_t>(list.Length));
    stream->Seek(int64_t(base) + list.Offset);
    // A read that stops at the file's end gives fewer bytes; only those are parsed.
    const int32_t got = stream->Read(data.data(), list.Length);
    const bool ok = ParseFileList(owner, node, data.data(), static_cast<size_t>(got), block);
    // Damage is reported, not thrown: LoadFiles has already set FilesInMemory, so the same list is
    // not read again.
    if (!ok || got != list.Length) {
        ReportDamagedList(node);
    }
}

} // namespace

TTreeNode* ReadCatalogFile(TCatalogTree& tree, const std::string& fileName)
{
    auto stream = std::make_unique<TReadAheadStream>(fileName, TReadAheadStream::CatalogBufferSize);
    TCatalogInput in(*stream);
    char signature[SignatureSize];
    if (stream->Read(signature, SignatureSize) != SignatureSize ||
        std::memcmp(signature, "Catalog ", 8) != 0)
        throw EInvalidCatalog(MsgNotACatalog);
    // Bytes 8 to 11 hold the version; a 1.00 file is marked modified and not in the current
    // format.
    const bool oldFormat = std::memcmp(signature + 8, "1.00", 4) == 0;
    const int64_t fileSize = stream->Size();

    std::string name = in.String();
    auto* cat = new TCatalogRec;
    // The node goes in before the body is read, so the catch below can take it out again and leave
    // the tree as it was.
    TTreeNode* node = tree.AddChild(nullptr, std::move(name), cat);
    cat->Node = node;
    try {
        cat->FileName = fileName;
        cat->Modified = oldFormat ? 1 : 0;
        cat->CurrentFormat = oldFormat ? 0 : 1;
        cat->Description.Assign(in.String());
        ReadCategories(in, *cat);
        cat->Stream = std::move(stream);
        TReadAheadStream& s = *cat->Stream;
        while (!s.Eof()) {
            ReadDisk(in, node, fileSize);
            // ReadDisk appended the disk as the last child.
            TTreeNode* diskNode = node->Child(node->Count() - 1);
            auto* disk = AsDisk(diskNode->Data);
            LoadSubfolders(diskNode, false, false);
            // LoadSubfolders leaves the stream somewhere inside the record; the next disk begins
            // where this record ends.
            s.Seek(int64_t(disk->RecordOffset) + disk->RecordLength);
        }
    } catch (...) {
        cat->Stream.reset();
        tree.Delete(node);
        throw;
    }
    return node;
}

void LoadSubfolders(TTreeNode* node, bool recursive, bool withFiles)
{
    if (!node || !node->Data) return;
    TFolderRec* startFolder = AsFolder(node->Data);
    if (!startFolder && !ItemIs(node->Data, ikDisk)) return;
    // Folders read before (and a disk's top-level folders, read when it is opened) must not be
    // read again, which would add them twice; a recursive load goes on below them, where the
    // folders' own offsets say what is left.
    const bool childrenRead = startFolder ? startFolder->SubfolderOffset <= 0 : node->Count() > 0;
    if (childrenRead) {
        if (withFiles) LoadFiles(node);
        if (recursive)
            for (int i = 0; i < node->Count(); ++i)
                LoadSubfolders(node->Child(i), true, withFiles);
        return;
    }
    TTreeNode* diskNode = OwningDisk(node);
    if (!diskNode) return;
    auto* disk = AsDisk(diskNode->Data);
    // The depth that this node's children carry in the index: a disk's own folders are 1, and the
    // children of a folder two levels below the disk are 3.
    const int startDepth = node->Level() - diskNode->Level() + 1;
    TReadAheadStream* stream = CatalogStream(node);
    // A negative record offset means the disk has no record in the file to read from.
    if (!stream || disk->RecordOffset < 0) return;
    const int64_t base = DiskBase(disk);
    const int64_t end = base + disk->RecordLength;

    if (withFiles) LoadFiles(node);
    if (startFolder) {
        stream->Seek(base + startFolder->SubfolderOffset);
        // Negated before reading, so the folder counts as read even if the index throws partway
        // through.
        startFolder->SubfolderOffset = -startFolder->SubfolderOffset;
    } else {
        stream->Seek(base + disk->FolderIndexOffset);
    }

    TCatalogInput in(*stream);
    TTreeNode* parent = node;
    int depth = startDepth;
    TTreeNode* lastCreated = nullptr;
    bool first = true;
    // The index runs to the end of the disk record; entries deeper than the start are skipped, and
    // a shallower one ends the loop.
    while (stream->Position() < end) {
        const int64_t entryPos = stream->Position();
        const uint8_t kind = in.U8();
        if (!ItemIs(kind, ikFolder)) StructureError();
        const int d = in.U8();
        // The first entry must be a child of the starting node; anything else means the offset was
        // wrong.
        if (first && d != startDepth) StructureError();
        first = false;
        // An entry one level deeper than the last folder made shows that folder has children, and
        // the first such entry's offset is where its subfolders will be read from later.
        if (d == depth + 1 && lastCreated) {
            auto* last = AsFolder(lastCreated->Data);
            if (last->SubfolderOffset == 0)
                last->SubfolderOffset = static_cast<int32_t>(entryPos - base);
            lastCreated->HasChildren = true;
        }
        if (recursive) {
            // After a folder is made, depth is its children's depth, so a deeper entry would skip
            // a level.
            if (d > depth) StructureError();
            // A shallower entry closes folders: the walk climbs until depth matches, never above
            // the starting node.
            while (d < depth && parent != node) {
                parent = parent->Parent();
                --depth;
            }
        }
        if (d < startDepth) break;
        // Only happens when not recursive: the entry belongs further down and is passed over,
        // name, run and description.
        if (d != depth) {
            in.SkipString();
            unsigned char skip[FolderRunSize];
            in.Read(skip, sizeof skip);
            in.SkipString();
            continue;
        }
        auto folder = std::make_unique<TFolderRec>();
        std::string name = in.String();
        unsigned char run[FolderRunSize];
        in.Read(run, sizeof run);
        DecodeFolderRun(run, *folder);
        CheckListBounds(folder->FilesOffset, folder->FilesLength, folder->FileCount,
                        folder->FileDescBytes, disk->RecordLength);
        folder->Description.Assign(in.String());
        folder->KindFlags = kind;
        folder->FilesInMemory = folder->FilesOffset < 0 ? 1 : 0;
        folder->DiskNode = diskNode;
        TTreeNode* child = node->Tree()->AddChild(parent, std::move(name));
        folder->Node = child;
        child->Data = folder.release();
        parent->HasChildren = true;
        lastCreated = child;
        if (withFiles) {
            // LoadFiles moves the shared stream, so the index position is put back afterwards.
            const int64_t resume = stream->Position();
            LoadFiles(child);
            stream->Seek(resume);
        }
        if (recursive) {
            parent = child;
            depth = d + 1;
        }
    }
}

void LoadFiles(TTreeNode* node)
{
    if (!node || !node->Data) return;
    TItemRec* rec = node->Data;
    TTreeNode* diskNode = OwningDisk(node);
    if (!diskNode || !CatalogStream(node)) return;
    auto* disk = AsDisk(diskNode->Data);
    if (auto* folder = AsFolder(rec)) {
        // Set before reading, so a damaged list is read and reported only once.
        if (folder->FilesInMemory) return;
        folder->FilesInMemory = 1;
        ReadFileList(
            node, rec,
            {folder->FilesOffset, folder->FilesLength, folder->FileCount, folder->FileDescBytes},
            DiskBase(disk), folder->FileBlock);
    } else if (auto* d = AsDisk(rec)) {
        if (d->FilesInMemory) return;
        d->FilesInMemory = 1;
        // A disk's root list uses RootFilesOffset, which keeps the old offset while the disk is
        // being saved.
        ReadFileList(node, rec,
                     {RootFilesOffset(d), d->FilesLength, d->FileCount, d->FileDescBytes},
                     DiskBase(d), d->FileBlock);
    }
}

void BrowseSubfolders(TTreeNode* node)
{
    try {
        LoadSubfolders(node, false, false);
    } catch (const EInvalidCatalog&) {
        // The folders read before the damage stay, and the folder counts as read.
        ReportDamagedIndex(node);
    }
}

void LoadEverything(TTreeNode* node)
{
    if (!node || !node->Data) return;
    // A catalog has no files of its own; each of its disks is loaded in turn.
    if (ItemIs(node->Data, ikCatalog)) {
        for (int i = 0; i < node->Count(); ++i)
            LoadEverything(node->Child(i));
        return;
    }
    LoadFiles(node);
    // A disk's top-level folders are read when it is opened, so only folders need their subfolders
    // loaded here.
    if (ItemIs(node->Data, ikFolder)) LoadSubfolders(node, false, false);
    for (int i = 0; i < node->Count(); ++i)
        LoadEverything(node->Child(i));
}

} // namespace quorvex
