#pragma once
// Which commands the comparison results window offers on its rows. New files (list 0) are no
// catalog items and get none; deleted files (list 3 of a comparison with a medium) are no
// longer on the medium, so nothing is opened, launched, copied or extracted from them.

#include <vector>

namespace quorvex
{

struct TItemRec;

struct TCompareCommandStates {
    bool Locate = false;
    bool EditDescription = false;
    bool Properties = false;
    bool SetCategory = false;
    bool OpenInFileManager = false;
    bool View = false;
    bool Launch = false;
    bool CopyTo = false;
    bool Extract = false;
    bool AddToUserList = false;
};

// gone: the rows are files deleted from the medium. focused: the focused row's item, or null.
TCompareCommandStates CompareCommandStates(int list, bool gone, const TItemRec* focused,
                                           const std::vector<const TItemRec*>& selected);

} // namespace quorvex
