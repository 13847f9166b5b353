/*
 * Works out which commands the compare results window enables, from the list shown, whether its
 * files are gone, the focused item and the selection. Commands for the focused row come from the
 * focused item alone. Selection commands are on when any selected item allows them.
 */
#include "compare/CompareCommandStates.h"

#include "browser/CommandStates.h"
#include "catalog/ItemRoutines.h"
#include "catalog/ResultLists.h"

namespace quorvex
{

TCompareCommandStates CompareCommandStates(int list, bool gone, const TItemRec* focused,
                                           const std::vector<const TItemRec*>& selected)
{
    TCompareCommandStates s;
    if (list <= 0) return s;
    if (focused) {
        s.Locate = s.EditDescription = s.Properties = true;
        const bool member = IsArchiveMember(focused);
        const bool plainFile = ItemIs(focused, ikFile) && !member;
        // Opening in the file manager needs a selection and a focused item that is not inside an
        // archive.
        s.OpenInFileManager = !gone && !selected.empty() && !member;
        // Launching works for a plain file, an archive node, or an archive member whose archive
        // can be extracted.
        s.Launch = !gone && (plainFile || (member && ExtractableArchive(focused->Node)) ||
                             IsArchiveNode(focused));
        s.View = s.Launch;
    }
    for (const TItemRec* item : selected) {
        const bool disk = ItemIs(item, ikDisk);
        s.AddToUserList = s.AddToUserList || !InList(item, UserListSlot);
        s.SetCategory = s.SetCategory || !disk;
        const bool archive = !disk && ItemIs(item, ifArchive);
        // A member's node is its archive; an archive's node is itself.
        s.Extract = s.Extract || (!gone && archive && ExtractableArchive(item->Node));
        const bool copyable =
            ItemIs(item, ikFolder) || (ItemIs(item, ikFile) && !IsArchiveMember(item));
        s.CopyTo = s.CopyTo || (!gone && copyable);
    }
    return s;
}

} // namespace quorvex
