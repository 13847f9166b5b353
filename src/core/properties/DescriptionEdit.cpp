/*
 * Applies a user's edit of an item's description or category byte to the catalog records, doing
 * nothing when the value is unchanged. EditedDescription gives the stored form, and the record is
 * found from the node or the file. A change marks the disk dirty or the catalog modified and, for
 * a file's description, updates its owner's described-files bit.
 */
#include "properties/DescriptionEdit.h"

#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "catalog/TreeNode.h"
#include "scan/DescriptionText.h"

#include <QByteArrayView>

namespace quorvex
{

std::string EditedDescription(std::string_view text)
{
    std::string out = TrimDescriptionLines(text);
    if (out.size() <= MaxStoredString) return out;
    // A UTF-8 text is cut before the character that does not fit whole; other text (bytes of a
    // single-byte code page) at the byte.
    const bool utf8 = QByteArrayView(out).isValidUtf8();
    size_t cut = MaxStoredString;
    // out[cut] exists because out is longer than the limit; the cut backs off over continuation
    // bytes to the lead byte, so a 3-byte character starting at MaxStoredString - 1 is dropped
    // whole.
    if (utf8)
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
    // The cut leaves no line break (or half of one) at the end.
    while (cut > 0 && (out[cut - 1] == '\r' || out[cut - 1] == '\n'))
        --cut;
    out.resize(cut);
    return out;
}

TItemRec* ItemRecord(TTreeNode* node, TFileRec* file)
{
    // A given file record takes precedence over the node's own record.
    if (file) return file;
    return node ? node->Data : nullptr;
}

TText* DescriptionField(TItemRec* rec)
{
    if (TFileRec* f = AsFile(rec)) return &f->Description;
    if (TFolderRec* f = AsFolder(rec)) return &f->Description;
    if (TDiskRec* d = AsDisk(rec)) return &d->Description;
    if (TCatalogRec* c = AsCatalog(rec)) return &c->Description;
    return nullptr;
}

uint8_t* CategoryField(TItemRec* rec)
{
    if (TFileRec* f = AsFile(rec)) return &f->CategoryByte;
    if (TFolderRec* f = AsFolder(rec)) return &f->CategoryByte;
    return nullptr;
}

void RecomputeDescribedFiles(TItemRec* owner)
{
    if (!owner || !owner->Next) return;
    bool described = false;
    // The walk stops at the first file that has a description.
    for (TFileRec* f = owner->Next; f && !described; f = f->Next)
        described = !f->Description.IsNull();
    SetItemBits(owner, ifDescribedFiles, described);
}

bool StoreDescription(TTreeNode* node, TFileRec* file, std::string_view text)
{
    TItemRec* rec = ItemRecord(node, file);
    TText* field = DescriptionField(rec);
    if (!field) return false;
    const std::string stored = EditedDescription(text);
    // The comparison is made with the stored form, so text that trims down to what is already held
    // changes and marks nothing.
    if (stored == field->View()) return false;
    field->Assign(stored); // an empty text leaves the record without one
    // Only a file's description affects its owner's described-files mark.
    if (file && file->Node) RecomputeDescribedFiles(file->Node->Data);
    TTreeNode* itemNode = file ? file->Node : node;
    if (AsCatalog(rec))
        MarkCatalogModified(itemNode, true);
    else
        MarkDiskDirty(itemNode, true);
    return true;
}

bool StoreCategoryByte(TTreeNode* node, TFileRec* file, uint8_t categoryByte)
{
    TItemRec* rec = ItemRecord(node, file);
    uint8_t* field = CategoryField(rec);
    if (!field || *field == categoryByte) return false;
    *field = categoryByte;
    MarkDiskDirty(file ? file->Node : node, true);
    return true;
}

} // namespace quorvex
