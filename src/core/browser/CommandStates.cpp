/*
 * Works out which tree node or file a browser command targets, from where it was invoked and what
 * has focus. It then sets each item command's enabled flag from that item's kind and archive bits.
 * With several list items selected, a multi-item command is enabled as soon as any one of them
 * qualifies.
 */
#include "browser/CommandStates.h"

#include "archive/ArchiveKinds.h"
#include "catalog/ItemRecords.h"
#include "catalog/ItemRoutines.h"
#include "catalog/ResultLists.h"
#include "catalog/TreeNode.h"

#include <QString>

namespace quorvex
{

bool IsArchiveMember(const TItemRec* rec)
{
    // ifArchive marks both archive members (file records) and archives (folder records), so the
    // kind has to be tested together with it.
    return ItemIs(rec, ikFile) && ItemIs(rec, ifArchive);
}

bool IsArchiveNode(const TItemRec* rec)
{
    return ItemIs(rec, ikFolder) && ItemIs(rec, ifArchive);
}

bool ExtractableArchive(const TTreeNode* archiveNode)
{
    if (!archiveNode || !IsArchiveNode(archiveNode->Data)) return false;
    // The kind is taken from the archive's name alone; a value of 0 or less means it is not
    // recognised.
    const int kind = ArchiveKindOfName(QString::fromStdString(archiveNode->Text));
    return kind > 0 && ArchiveKindRow(kind).Extractable;
}

TCurrentItem CurrentItem(TCommandSource source, const TBrowserFocus& focus)
{
    const bool useTree = source == TCommandSource::TreeMenu ||
                         (source == TCommandSource::Main && (!focus.ListItem || focus.TreeActive));
    if (useTree) return {focus.TreeSelection, nullptr};
    if (!focus.ListItem) return {};
    if (focus.ListItemIsBack)
        return {focus.TreeSelection ? focus.TreeSelection->Parent() : nullptr, nullptr};
    if (TFileRec* file = AsFile(focus.ListItem)) return {focus.TreeSelection, file};
    // A folder, archive or disk in the list acts on its own node.
    return {focus.ListItem->Node, nullptr};
}

namespace
{

const TItemRec* RecordOf(const TCurrentItem& item)
{
    if (item.File) return item.File;
    return item.Node ? item.Node->Data : nullptr;
}

bool InUserList(const TItemRec* rec)
{
    return InList(rec, UserListSlot);
}

// An archive member of an extractable kind, or an extractable archive itself.
bool CanExtract(const TItemRec* rec)
{
    // A member is checked through the node its record points to, and that node must itself be an
    // extractable archive.
    if (IsArchiveMember(rec)) return ExtractableArchive(rec->Node);
    return IsArchiveNode(rec) && ExtractableArchive(rec->Node);
}

bool CanCopy(const TItemRec* rec)
{
    return ItemIs(rec, ikFolder) || (ItemIs(rec, ikFile) && !IsArchiveMember(rec));
}

} // namespace

TItemCommands ItemCommandStates(const TCurrentItem& current, TTreeNode* treeSelection,
                                const std::vector<TItemRec*>& selected)
{
    TItemCommands c;
    // Back is off at a catalog root and when nothing is selected.
    c.Back = treeSelection && treeSelection->Data && !ItemIs(treeSelection->Data, ikCatalog);
    const TItemRec* rec = RecordOf(current);
    if (rec) {
        const bool catalog = ItemIs(rec, ikCatalog);
        const bool file = ItemIs(rec, ikFile);
        const bool member = IsArchiveMember(rec);
        c.ExportDescriptions = !catalog;
        c.OpenInFileManager = !catalog && !member;
        c.CompareToMedia = ItemIs(rec, ikDisk) || (ItemIs(rec, ikFolder) && !IsArchiveNode(rec));
        // A plain file, a member of an extractable archive, or an archive node can be launched.
        // View also needs a file record, so an archive node gets Launch but not View.
        c.Launch =
            (file && !member) || (member && ExtractableArchive(rec->Node)) || IsArchiveNode(rec);
        c.View = c.Launch && file;
    }
    if (selected.size() > 1) {
        for (const TItemRec* s : selected) {
            // Each flag is ORed over the selection; one item not yet in the user list is enough to
            // enable AddToUserList.
            c.AddToUserList = c.AddToUserList || !InUserList(s);
            c.SetCategory = c.SetCategory || ItemIs(s, ikFile) || ItemIs(s, ikFolder);
            c.Extract = c.Extract || CanExtract(s);
            c.CopyTo = c.CopyTo || CanCopy(s);
        }
    } else if (rec) {
        // Unlike the multi-item branch, a single current catalog is never offered for the user
        // list.
        c.AddToUserList = !ItemIs(rec, ikCatalog) && !InUserList(rec);
        c.SetCategory = ItemIs(rec, ikFile) || ItemIs(rec, ikFolder);
        c.Extract = CanExtract(rec);
        c.CopyTo = CanCopy(rec);
    }
    return c;
}

} // namespace quorvex
