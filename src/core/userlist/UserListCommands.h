#pragma once
// Which of the user list's commands are enabled for its focused and selected entries, and what
// a double click (or Enter) on an entry does.

#include <vector>

namespace quorvex
{

struct TItemRec;

struct TUserListCommands {
    bool Locate = false;
    bool EditDescription = false;
    bool Properties = false;
    bool Delete = false;
    bool OpenFolder = false; // "Open in Explorer"
    bool Launch = false;
    bool View = false;
    bool SetCategory = false;
    bool Extract = false;
    bool CopyTo = false;
    bool Clear = false;
    bool Report = false;
};

// focused: the focused entry (null when none); selected: the selected entries; count: the
// number of entries in the list.
TUserListCommands UserListCommandStates(const TItemRec* focused,
                                        const std::vector<TItemRec*>& selected, int count);

enum class TListAction { None, Properties, OpenFolder, Launch, View };

// The file double-click setting (TFileDoubleClick) applied to an entry of a result list:
// launching something that is not a file opens its folder instead, viewing something that is
// neither a file nor an archive shows its properties, and the description assistant does
// nothing.
TListAction DoubleClickAction(int setting, const TItemRec* focused);
// The popup menu's default item for the same setting (None: no default item).
TListAction DefaultMenuAction(int setting, const TItemRec* focused);

} // namespace quorvex
