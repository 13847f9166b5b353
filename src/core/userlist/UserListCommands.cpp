/*
 * Derives the enabled state of each user-list command from the focused entry, the selection and
 * the entry count. It also maps the double-click setting to an action, and the menu default reuses
 * that mapping except for viewing.
 */
#include "userlist/UserListCommands.h"

#include "browser/CommandStates.h"
#include "catalog/ItemRoutines.h"
#include "config/OptionsTypes.h"

#include <algorithm>

namespace quorvex
{

namespace
{

bool FileOrArchive(const TItemRec* rec)
{
    return ItemIs(rec, ikFile) || IsArchiveNode(rec);
}

bool CanExtract(const TItemRec* rec)
{
    // Both cases test rec->Node with ExtractableArchive; the first covers archive members, the
    // second archive nodes themselves.
    if (IsArchiveMember(rec)) return ExtractableArchive(rec->Node);
    return IsArchiveNode(rec) && ExtractableArchive(rec->Node);
}

bool CanCopy(const TItemRec* rec)
{
    return ItemIs(rec, ikFolder) || (ItemIs(rec, ikFile) && !IsArchiveMember(rec));
}

} // namespace

TUserListCommands UserListCommandStates(const TItemRec* focused,
                                        const std::vector<TItemRec*>& selected, int count)
{
    TUserListCommands c;
    const bool any = !selected.empty();
    c.Locate = c.EditDescription = c.Properties = c.Delete = any;
    // Commands on the focused entry need it to be neither a whole catalog nor an archive member,
    // and Launch, View and SetCategory all build on this.
    c.OpenFolder = any && focused && !ItemIs(focused, ikCatalog) && !IsArchiveMember(focused);
    c.Launch = c.View = c.OpenFolder && FileOrArchive(focused);
    c.SetCategory = c.OpenFolder && std::any_of(selected.begin(), selected.end(), [](auto* s) {
                        return ItemIs(s, ikFile) || ItemIs(s, ikFolder);
                    });
    c.Extract = any && std::any_of(selected.begin(), selected.end(), CanExtract);
    // CopyTo needs no separate selection check, because any_of on an empty selection is false.
    c.CopyTo = std::any_of(selected.begin(), selected.end(), CanCopy);
    c.Clear = c.Report = count > 0;
    return c;
}

TListAction DoubleClickAction(int setting, const TItemRec* focused)
{
    if (!focused) return TListAction::None;
    switch (setting) {
    case dcProperties:
        return TListAction::Properties;
    case dcExplorer:
        return TListAction::OpenFolder;
    case dcLaunch:
        return ItemIs(focused, ikFile) ? TListAction::Launch : TListAction::OpenFolder;
    case dcView:
        return FileOrArchive(focused) ? TListAction::View : TListAction::Properties;
    default:
        return TListAction::None;
    }
}

TListAction DefaultMenuAction(int setting, const TItemRec* focused)
{
    // The view action has no default item.
    return setting == dcView ? TListAction::None : DoubleClickAction(setting, focused);
}

} // namespace quorvex
