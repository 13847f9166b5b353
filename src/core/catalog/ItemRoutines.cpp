/*
 * Helpers over the item records of a catalog tree: they read the kind and shared fields of file,
 * folder, disk and catalog records, find the disk or catalog that owns a node, build paths inside
 * a disk and flag disks and catalogs as changed. A folder's or disk's files hang from its Next
 * pointer as a chain, made either of loose records or of records inside one block the owner holds.
 * ReleaseFileList, PackFileList and BuildFileBlock with AdoptFileBlock move chains between those
 * forms. A record must leave the tree's result lists before it is freed or moved, since the lists
 * hold records by address.
 */
#include "catalog/ItemRoutines.h"

#include "base/Saturating.h"
#include "catalog/CatalogContext.h"
#include "catalog/FileBlockBuild.h"
#include "catalog/ReadAheadStream.h"
#include "catalog/ResultLists.h"
#include "catalog/TreeNode.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

namespace quorvex
{

void SetItemBits(TItemRec* rec, uint8_t m, bool on)
{
    // The low three bits hold the kind: KindFlags 0x0B with m 2 keeps flag 8 and gives 0x0A.
    if (m <= 7) {
        rec->KindFlags = static_cast<uint8_t>((rec->KindFlags & ~7) | m);
    } else if (on) {
        rec->KindFlags |= m;
    } else {
        rec->KindFlags &= static_cast<uint8_t>(~m);
    }
}

bool FileListInMemory(const TItemRec* rec)
{
    if (ItemIs(rec, ikFolder)) return AsFolder(rec)->FilesInMemory != 0;
    if (ItemIs(rec, ikDisk)) return AsDisk(rec)->FilesInMemory != 0;
    return true;
}

int64_t ItemSizeCurrency(const TItemRec* r)
{
    if (ItemKind(r->KindFlags) == ikFile) return int64_t(AsFile(r)->Size) * CurrencyScale;
    return AsFolder(r)->TotalSize;
}

uint32_t ItemModified(const TItemRec* r)
{
    return static_cast<uint32_t>(ItemKind(r->KindFlags) == ikFile ? AsFile(r)->Modified
                                                                  : AsFolder(r)->Modified);
}

uint8_t ItemAttr(const TItemRec* r)
{
    return ItemKind(r->KindFlags) == ikFile ? AsFile(r)->Attr : AsFolder(r)->Attr;
}

// A count of the disk's clusters as Currency.
static int64_t ClusterBytes(const TDiskRec* disk, int64_t clusters)
{
    // Bytes per cluster: 512 bytes per sector and 8 sectors per cluster give 4096.
    const int64_t cluster = int64_t(disk->BytesPerSector) * disk->SectorsPerCluster;
    return SaturatingMul(SaturatingMul(clusters, cluster), CurrencyScale);
}

int64_t DiskSize(const TDiskRec* disk, TDiskSizeKind which)
{
    const bool virtualRoot = ItemIs(disk->KindFlags, ifVirtualRoot);
    // Clusters taken by catalogued data: 1000 total, 300 free and 100 other give 600.
    const int64_t used = int64_t(disk->TotalClusters) - disk->FreeClusters - disk->OtherClusters;
    int64_t clusters = 0;
    switch (which) {
    case TDiskSizeKind::Capacity:
        // A virtual root covers only its folder, so its capacity is its used part and it reports
        // no free space.
        clusters = virtualRoot ? used : disk->TotalClusters;
        break;
    case TDiskSizeKind::Free:
        clusters = virtualRoot ? 0 : disk->FreeClusters;
        break;
    case TDiskSizeKind::Used:
        clusters = used;
        break;
    case TDiskSizeKind::Other:
        clusters = disk->OtherClusters;
        break;
    }
    return ClusterBytes(disk, clusters);
}

TDriveUse DriveUse(const TDiskRec* disk)
{
    TDriveUse use{DiskSize(disk, TDiskSizeKind::Capacity), DiskSize(disk, TDiskSizeKind::Used),
                  DiskSize(disk, TDiskSizeKind::Free)};
    // For an ordinary disk the DiskSize figures already describe the whole drive.
    if (!ItemIs(disk->KindFlags, ifVirtualRoot)) return use;
    use.Capacity = ClusterBytes(disk, disk->TotalClusters);
    use.Free = ClusterBytes(disk, disk->FreeClusters);
    // For a virtual root, whatever is not free counts as used, other clusters included: 1000 total
    // and 300 free give 700, floored at zero.
    use.Used =
        ClusterBytes(disk, std::max<int64_t>(0, int64_t(disk->TotalClusters) - disk->FreeClusters));
    return use;
}

static TTreeNode* WalkUpTo(TTreeNode* node, uint8_t kind)
{
    // The search starts at node itself, so a disk node is its own owning disk; nodes without a
    // record are passed over.
    for (; node; node = node->Parent())
        if (node->Data && ItemIs(node->Data->KindFlags, kind)) return node;
    return nullptr;
}

TTreeNode* OwningDisk(TTreeNode* node)
{
    return WalkUpTo(node, ikDisk);
}
TTreeNode* OwningCatalog(TTreeNode* node)
{
    return WalkUpTo(node, ikCatalog);
}

TTreeNode* ItemNode(TItemRec* rec)
{
    return rec ? rec->Node : nullptr;
}

TDiskRec* OwningDiskRec(TTreeNode* node)
{
    TTreeNode* disk = OwningDisk(node);
    return disk ? AsDisk(disk->Data) : nullptr;
}

TCatalogRec* OwningCatalogRec(TTreeNode* node)
{
    TTreeNode* cat = OwningCatalog(node);
    return cat ? AsCatalog(cat->Data) : nullptr;
}

static std::string_view FolderPath(TTreeNode* node)
{
    auto* folder = AsFolder(node->Data);
    // Built once by walking up through folder nodes and prepending "\" and each name, stopping at
    // the first node that is not a folder: folder b under folder a gives "\a\b". Later calls
    // return the cached text.
    if (folder->PathCache.IsNull()) {
        std::string path;
        for (TTreeNode* n = node; n && n->Data && ItemIs(n->Data, ikFolder); n = n->Parent())
            path.insert(0, "\\" + n->Text);
        folder->PathCache.Assign(path);
    }
    return folder->PathCache.View();
}

std::string ItemPath(TItemRec* rec, bool withSelf, bool withRoot)
{
    if (!rec) return {};
    // A file's record points at its folder node, so the folder path is the file's and withSelf is
    // forced on.
    if (ItemIs(rec, ikFile)) withSelf = true;
    TTreeNode* node = rec->Node;
    if (!node || !node->Data) return {};
    std::string path;
    if (ItemIs(node->Data, ikFolder)) {
        path = FolderPath(node);
        // Without the folder itself, everything after the last separator is cut: "\a\b" becomes
        // "\a\", trimmed below to "\a"; "\a" becomes "\".
        if (!withSelf) path.erase(path.rfind('\\') + 1);
    } else if (ItemIs(node->Data, ikDisk)) {
        path = "\\";
    } else {
        return {};
    }
    if (withRoot) {
        TDiskRec* disk = OwningDiskRec(node);
        if (disk && ItemIs(disk->KindFlags, ifVirtualRoot) && !disk->VirtualRootPath.IsNull())
            path.replace(0, 1, disk->VirtualRootPath.View());
    }
    // A trailing separator is dropped unless the path is the bare root "\".
    if (path.size() > 1 && path.back() == '\\') path.pop_back();
    return path;
}

void MarkCatalogModified(TTreeNode* node, bool on)
{
    TTreeNode* catNode = OwningCatalog(node);
    if (!catNode) return;
    // ModifiedChanged is raised even when the flag already had this value.
    AsCatalog(catNode->Data)->Modified = on ? 1 : 0;
    const TCatalogEvents& events = ContextOf(catNode).Events;
    if (events.ModifiedChanged) events.ModifiedChanged(catNode);
}

void MarkDiskDirty(TTreeNode* node, bool on)
{
    TTreeNode* diskNode = OwningDisk(node);
    if (!diskNode) return;
    AsDisk(diskNode->Data)->Dirty = on ? 1 : 0;
    // The catalog gets the same value, so clearing a disk's dirty flag also clears its catalog's
    // modified flag.
    MarkCatalogModified(diskNode, on);
}

// The result lists that may point at the records of owner's tree; null for records not
// (or no longer) hung in a tree.
static TResultLists* ListsOf(const TItemRec* owner)
{
    return owner->Node && owner->Node->Tree() ? &ContextOf(owner->Node).ResultLists : nullptr;
}

// Records of the block are destroyed in place; any other record of the chain (one added to a
// loaded list on its own) is freed.
static void FreeFileChain(TFileRec* first, const unsigned char* block, TResultLists* lists)
{
    // The block's whole run leaves the lists in one call; loose records are taken out one at a
    // time below.
    const TFileBlock* head = block ? TFileBlock::Of(block) : nullptr;
    if (lists && head) lists->ClearSlots(head->Records(), head->Count);
    for (TFileRec* f = first; f;) {
        // Next is read before the record is destroyed or freed.
        TFileRec* next = f->Next;
        if (head && head->Holds(f)) {
            // A block record's memory belongs to the block, which the caller frees, so only its
            // destructor runs here.
            f->~TFileRec();
        } else {
            if (lists) lists->ClearSlots(f);
            FreeFileRec(f);
        }
        f = next;
    }
}

std::unique_ptr<unsigned char[]>* FileBlockOf(TItemRec* owner)
{
    if (auto* folder = AsFolder(owner)) return &folder->FileBlock;
    if (auto* disk = AsDisk(owner)) return &disk->FileBlock;
    return nullptr;
}

void ReleaseFileList(TItemRec* owner)
{
    std::unique_ptr<unsigned char[]>* block = FileBlockOf(owner);
    if (!block) return;
    // Every record leaves the lists, even one thought to be in none: a record allocated later
    // may get the same address.
    TResultLists* lists = ListsOf(owner);
    if (auto* folder = AsFolder(owner))
        folder->FilesInMemory = 0;
    else
        AsDisk(owner)->FilesInMemory = 0;
    // The chain is freed before the block is reset, because records inside the block are still
    // walked and destroyed here.
    FreeFileChain(owner->Next, block->get(), lists);
    block->reset();
    owner->Next = nullptr;
    SetItemBits(owner, ifFilesLinked, false);
}

std::unique_ptr<unsigned char[]> BuildFileBlock(TFileRec* first, TTreeNode* node,
                                                bool takeDescriptions)
{
    size_t count = 0;
    size_t nameBytes = 0;
    // One pass totals records and name bytes so the block can be sized up front: names of 4, 5 and
    // 6 bytes give count 3 and 15 bytes.
    for (const TFileRec* f = first; f; f = f->Next) {
        ++count;
        nameBytes += f->NameLen;
    }
    // Records are made in list order, so one cursor walks the chain alongside.
    TFileRec* from = first;
    return BuildBlock(
        count, nameBytes, [&](size_t) { return from->NameLen; },
        [&](TFileRec& rec, size_t) {
            TFileRec& f = *from;
            rec.Node = node;
            rec.KindFlags = f.KindFlags;
            rec.Attr = f.Attr;
            rec.Created = f.Created;
            rec.Modified = f.Modified;
            rec.Accessed = f.Accessed;
            rec.Size = f.Size;
            rec.CategoryByte = f.CategoryByte;
            std::memcpy(rec.NameData(), f.NameData(), f.NameLen);
            if (takeDescriptions)
                rec.Description = std::move(f.Description);
            else
                rec.Description = f.Description;
            from = f.Next;
        });
}

void AdoptFileBlock(TItemRec* owner, std::unique_ptr<unsigned char[]> block)
{
    std::unique_ptr<unsigned char[]>* slot = FileBlockOf(owner);
    TFileBlock* head = TFileBlock::Of(block.get());
    // An empty block leaves owner with no files.
    owner->Next = head->Count ? head->Records() : nullptr;
    *slot = std::move(block);
    // The flag marks the list as living in a block, which is how PackFileLists knows to skip it.
    SetItemBits(owner, ifFilesLinked, true);
}

bool PackFileList(TItemRec* owner)
{
    std::unique_ptr<unsigned char[]>* old = FileBlockOf(owner);
    if (!old || !owner->Next) return false;
    // Result lists hold records by address.
    const TResultLists* lists = ListsOf(owner);
    // A record held by any result list would dangle once the chain is freed, so the whole pack is
    // refused.
    for (const TFileRec* f = owner->Next; f; f = f->Next)
        if (lists && lists->Holds(f)) return false;
    // Built before the old chain is freed because it reads from it; descriptions are moved, since
    // the old records are about to go.
    auto block = BuildFileBlock(owner->Next, owner->Node, true);
    // The check above showed no list holds these records, so no slots need clearing.
    FreeFileChain(owner->Next, old->get(), nullptr);
    AdoptFileBlock(owner, std::move(block));
    return true;
}

void PackFileLists(TTreeNode* node)
{
    if (!node || !node->Data) return;
    // Children are visited even when this node's own list was already packed.
    if (!ItemIs(node->Data, ifFilesLinked)) PackFileList(node->Data);
    for (const auto& child : node->Children())
        PackFileLists(child.get());
}

void ReleaseNodeRecords(TTreeNode* node, bool freeOwn)
{
    if (!node || !node->Data) return;
    TItemRec* rec = node->Data;
    // The file list goes first, while the record that owns it still exists.
    ReleaseFileList(rec);
    ContextOf(node).ResultLists.ClearSlots(rec);
    if (!freeOwn) return;
    // Each kind is deleted through its own type so its destructor runs; file records are not
    // deleted here.
    switch (ItemKind(rec->KindFlags)) {
    case ikFolder:
        delete static_cast<TFolderRec*>(rec);
        break;
    case ikDisk:
        delete static_cast<TDiskRec*>(rec);
        break;
    case ikCatalog:
        delete static_cast<TCatalogRec*>(rec);
        break;
    default:
        break;
    }
    // Cleared so that later walks such as WalkUpTo pass over this node.
    node->Data = nullptr;
}

static bool IsNumberAbove1(std::string_view s)
{
    // At most nine digits, so stol cannot overflow; "0" and "1" do not count, so "Disk (1)" keeps
    // its suffix.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return std::stol(std::string(s)) > 1;
}

std::string UniqueDiskName(std::string_view wanted, TTreeNode* catalogNode, const TTreeNode* self)
{
    std::string base(wanted);
    // A trailing " (n)" with n above 1 is stripped so numbering restarts from the bare name: in
    // "Disk (2)" open is 4 and the digits run from 6 for 8-4-3=1 character, giving base "Disk".
    if (!base.empty() && base.back() == ')') {
        const size_t open = base.find(" (");
        if (open != std::string::npos && open + 2 < base.size() &&
            IsNumberAbove1(std::string_view(base).substr(open + 2, base.size() - open - 3)))
            base.erase(open);
    }
    auto taken = [&](const std::string& candidate) {
        if (!catalogNode) return false;
        // self is skipped so a disk renamed to its current name keeps it.
        for (const auto& disk : catalogNode->Children())
            if (disk.get() != self && disk->Text == candidate) return true;
        return false;
    };
    for (int n = 1;; ++n) {
        // Tries base, then base (2), base (3), and so on; with no catalog node nothing is taken
        // and base comes back.
        std::string candidate = n == 1 ? base : base + " (" + std::to_string(n) + ")";
        if (!taken(candidate)) return candidate;
    }
}

std::string SafeFileName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        switch (c) {
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            // The nine characters Windows does not allow in file names each become an underscore:
            // "a:b?" gives "a_b_".
            c = '_';
            break;
        default:
            break;
        }
    return out;
}

} // namespace quorvex
