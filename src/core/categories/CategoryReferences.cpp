/*
 * Clears the references of deleted category numbers and removed flags from every file and folder
 * of one catalog. RemoveCategoryReferences normalises the request, shows the wait window and hands
 * each disk node to a TReferenceWalk, which descends through folders, loading sub-folder and file
 * lists on the way, and counts the items it changed. A disk is marked dirty when its walk changed
 * the count; on a failure the disk in progress is marked too before the error is passed on.
 */
#include "categories/CategoryReferences.h"

#include "catalog/CatalogContext.h"
#include "catalog/CatalogReader.h"
#include "catalog/ItemRoutines.h"
#include "platform/Progress.h"
#include "catalog/ResultLists.h"
#include "catalog/TreeNode.h"
#include "categories/Categories.h"

namespace quorvex
{

namespace
{

class TReferenceWalk
{
public:
    explicit TReferenceWalk(const TReferenceRemoval& removal) : m_removal(removal) {}

    // Only folder and disk nodes are walked; a disk's own record has no category byte and only its
    // files and children are cleaned.
    void Walk(TTreeNode* node)
    {
        TItemRec* rec = node->Data;
        TFolderRec* folder = AsFolder(rec);
        TDiskRec* disk = AsDisk(rec);
        if (!folder && !disk) return;
        if (folder) Clean(folder->CategoryByte);

        // Noted before LoadFiles so that a file list read only for this walk can be dropped again.
        const bool wasLoaded = folder ? folder->FilesInMemory : disk->FilesInMemory;
        LoadFiles(node);
        bool filesChanged = false;
        // Every file is cleaned, without stopping at the first change, so the count covers all of
        // them.
        for (TFileRec* f = rec->Next; f; f = f->Next)
            filesChanged |= Clean(f->CategoryByte);
        // A list that had changes stays in memory so the changes can be saved with the disk.
        if (!wasLoaded && !filesChanged) ReleaseFileList(rec);

        // Sub-folders are loaded before the loop because the recursion visits only the node's
        // present children.
        if (folder && folder->SubfolderOffset > 0) LoadSubfolders(node, false, false);
        for (int i = 0; i < node->Count(); ++i)
            Walk(node->Child(i));
    }

    int64_t Changed() const { return m_changed; }

private:
    // Returns whether the byte changed; each changed item adds one to m_changed, even when both
    // its category and a flag were cleared.
    bool Clean(uint8_t& categoryByte)
    {
        uint8_t value = categoryByte;
        // Bit n of DeletedNumbers stands for category number n; a match sets the category bits to
        // 0.
        if (m_removal.DeletedNumbers & (1u << CategoryNumber(value)))
            value &= uint8_t(~CategoryMask);
        value &= uint8_t(~m_removal.ClearFlagBits);
        if (value == categoryByte) return false;
        categoryByte = value;
        ++m_changed;
        return true;
    }

    TReferenceRemoval m_removal;
    int64_t m_changed = 0;
};

} // namespace

int64_t RemoveCategoryReferences(TTreeNode* catalogNode, const TReferenceRemoval& given)
{
    TReferenceRemoval removal = given;
    removal.DeletedNumbers &= ~1u; // number 0 means "no category"
    // Bits outside AllFlagBits are dropped so the category number can never be touched through
    // ClearFlagBits.
    removal.ClearFlagBits &= AllFlagBits;
    if (!catalogNode || !removal.Any()) return 0;
    TCatalogContext& context = ContextOf(catalogNode);
    IProgress& progress = context.Progress();
    progress.SetStatus(QStringLiteral("Updating categories and flags, please wait..."), StatusBusy);
    progress.ShowWait(QStringLiteral("Updating categories and flags..."), false, false);
    progress.ShowWaitWindow();
    progress.ProcessEvents();
    TReferenceWalk walk(removal);
    TTreeNode* diskNode = nullptr;
    int64_t changedBefore = 0;
    try {
        for (int i = 0; i < catalogNode->Count(); ++i) {
            diskNode = catalogNode->Child(i);
            if (!AsDisk(diskNode->Data)) continue;
            // Comparing the count before and after tells whether this disk needs marking.
            changedBefore = walk.Changed();
            walk.Walk(diskNode);
            if (walk.Changed() != changedBefore) MarkDiskDirty(diskNode, true);
            progress.ProcessEvents();
        }
    } catch (...) {
        // What was changed before the failure must still be saved.
        if (diskNode && walk.Changed() != changedBefore) MarkDiskDirty(diskNode, true);
        context.ResultLists.CompactPending();
        progress.CloseWait();
        progress.SetStatus({}, 0);
        throw;
    }
    context.ResultLists.CompactPending();
    progress.CloseWait();
    progress.SetStatus({}, 0);
    return walk.Changed();
}

} // namespace quorvex
