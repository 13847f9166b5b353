#pragma once
// The two compare commands of the main window, start to end: "Compare to Media" (confirmation,
// medium request, progress window, results or "No changes detected") and "Compare Files to
// Catalog" (the dialog, the wait window, results or "No files found").

#include "gui/compare/CompareForm.h"

#include <functional>

namespace quorvex
{

class IBrowserLink;
class TCheckFilesForm;
class TGuiWorkspace;
class TWaitCompareForm;
struct TCurrentItem;

// Where tests (and pictures of the windows) can step in.
struct TCompareRunHooks {
    std::function<void(TWaitCompareForm&)> ProgressShown; // the progress window just came up
    std::function<void(TCheckFilesForm&)> DialogShown;    // before the dialog runs
    std::function<void(TCompareForm&)> ResultsShown;      // before the results window runs
};

// item: the command's current item (the main list's focused item or the tree's selection).
void RunCompareToMedia(TGuiWorkspace& workspace, IBrowserLink& browser, const TCurrentItem& item,
                       const TCompareCommands& commands, const TCompareRunHooks& hooks = {});
void RunCompareFiles(TGuiWorkspace& workspace, IBrowserLink& browser,
                     const TCompareCommands& commands, const TCompareRunHooks& hooks = {});

} // namespace quorvex
