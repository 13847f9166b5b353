#pragma once
// Small routines every part of the program uses on item records and tree nodes.

#include "catalog/ItemRecords.h"

#include <functional>
#include <string>
#include <string_view>

namespace quorvex
{

class TTreeNode;

inline uint8_t ItemKind(uint8_t kindFlags)
{
    return kindFlags & 7;
}
// For m <= 7: the kind equals m. For m > 7: any bit of m is set.
inline bool ItemIs(uint8_t kindFlags, uint8_t m)
{
    return m <= 7 ? (kindFlags & 7) == m : (kindFlags & m) != 0;
}
inline bool ItemIs(const TItemRec* rec, uint8_t m)
{
    return rec && ItemIs(rec->KindFlags, m);
}
// For m > 7 sets or clears the flag bits; for m <= 7 replaces the kind, keeping the flags.
void SetItemBits(TItemRec* rec, uint8_t m, bool on);

inline TFileRec* AsFile(TItemRec* r)
{
    return ItemIs(r, ikFile) ? static_cast<TFileRec*>(r) : nullptr;
}
inline TFolderRec* AsFolder(TItemRec* r)
{
    return ItemIs(r, ikFolder) ? static_cast<TFolderRec*>(r) : nullptr;
}
inline TDiskRec* AsDisk(TItemRec* r)
{
    return ItemIs(r, ikDisk) ? static_cast<TDiskRec*>(r) : nullptr;
}
inline TCatalogRec* AsCatalog(TItemRec* r)
{
    return ItemIs(r, ikCatalog) ? static_cast<TCatalogRec*>(r) : nullptr;
}

inline const TFileRec* AsFile(const TItemRec* r)
{
    return ItemIs(r, ikFile) ? static_cast<const TFileRec*>(r) : nullptr;
}
inline const TFolderRec* AsFolder(const TItemRec* r)
{
    return ItemIs(r, ikFolder) ? static_cast<const TFolderRec*>(r) : nullptr;
}
inline const TDiskRec* AsDisk(const TItemRec* r)
{
    return ItemIs(r, ikDisk) ? static_cast<const TDiskRec*>(r) : nullptr;
}
inline const TCatalogRec* AsCatalog(const TItemRec* r)
{
    return ItemIs(r, ikCatalog) ? static_cast<const TCatalogRec*>(r) : nullptr;
}

// True when the record's file list is in memory; records without a list (files, catalogs)
// count as loaded.
bool FileListInMemory(const TItemRec* rec);
// The fields files and folders share, read from either kind of record.
int64_t ItemSizeCurrency(const TItemRec* fileOrFolder); // a file's size scaled like a folder's
uint32_t ItemModified(const TItemRec* fileOrFolder);
uint8_t ItemAttr(const TItemRec* fileOrFolder);

enum class TDiskSizeKind { Capacity, Free, Used, Other };
int64_t DiskSize(const TDiskRec* disk, TDiskSizeKind which); // Currency

// The drive as it stood when the disk was read, for charts: a virtual root counts only its
// folder in DiskSize, but the drive around it was just as full. Currency.
struct TDriveUse {
    int64_t Capacity = 0, Used = 0, Free = 0;
};
TDriveUse DriveUse(const TDiskRec* disk);

TTreeNode* OwningDisk(TTreeNode* node);
TTreeNode* OwningCatalog(TTreeNode* node);
TTreeNode* ItemNode(TItemRec* rec); // a file's folder node, otherwise the record's own node
TDiskRec* OwningDiskRec(TTreeNode* node);
TCatalogRec* OwningCatalogRec(TTreeNode* node);

// Path inside the disk with "\" separators; withRoot puts a virtual root's folder in front.
std::string ItemPath(TItemRec* rec, bool withSelf, bool withRoot);

void MarkCatalogModified(TTreeNode* node, bool on);
void MarkDiskDirty(TTreeNode* node, bool on);

// Frees the file list of a folder or disk and, with freeOwn, the node's own record.
void ReleaseNodeRecords(TTreeNode* node, bool freeOwn);
// Only the file list part: the list goes, the record stays.
void ReleaseFileList(TItemRec* owner);
// The block holding a folder's or disk's loaded list; null for other records.
std::unique_ptr<unsigned char[]>* FileBlockOf(TItemRec* owner);
// Copies of the records of the chain from first, in its order, in one new block (TFileBlock),
// each hanging off node. takeDescriptions moves the descriptions over, for a chain about to
// be freed; otherwise they are copied and the chain is left as it was.
std::unique_ptr<unsigned char[]> BuildFileBlock(TFileRec* first, TTreeNode* node,
                                                bool takeDescriptions);
// Makes block owner's file list; whatever list owner had is the caller's to free first.
void AdoptFileBlock(TItemRec* owner, std::unique_ptr<unsigned char[]> block);
// Moves the file list of a folder or disk into one block (TFileBlock), records freed one by one
// taken in; false when there is nothing to move or a record sits in a result list.
bool PackFileList(TItemRec* owner);
// The same for node and everything below it whose list is not in a block yet.
void PackFileLists(TTreeNode* node);

// The first of name, name (2), name (3), ... that no other disk of the catalog has.
std::string UniqueDiskName(std::string_view wanted, TTreeNode* catalogNode,
                           const TTreeNode* self = nullptr);
// A catalog name turned into something usable as a file name.
std::string SafeFileName(std::string_view name);

} // namespace quorvex
