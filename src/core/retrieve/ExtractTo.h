#pragma once
// "Extract To...": archive members, and whole archives, unpacked from their media into a
// folder the user picks. The members of one RAR archive go to the library in one pass; any
// other member or archive takes a pass of its own.

#include "retrieve/OpenCommands.h"

#include <QString>

#include <functional>
#include <vector>

namespace quorvex
{

class TWorkspace;
struct TItemRec;

// "Extract "NAME" to:" or "Extract 3 selected items to:".
QString ExtractCaption(const std::vector<TItemRec*>& items);

// The whole command: the first item's medium, the folder browser, the unpacking. Items that
// are neither members nor archives of an extractable kind are passed over. True when
// everything asked for was unpacked.
bool ExtractTo(TWorkspace& workspace, const std::vector<TItemRec*>& items,
               const TRetrieveWindows& windows);

// An unattended run: every item is tried, and each one that fails without a file of its own
// being reported (extracted or kept) is named through ItemFailed, as the user reads paths.
struct TExtractEach {
    std::function<void(const QString& path)> ItemFailed;
};

// The unpacking alone, into destination; firstRoot: the root already found for the first
// item's medium, empty to ask for it too (the others are asked for when their disk comes up).
// Without each the run stops at the first failure.
bool ExtractItems(TWorkspace& workspace, const std::vector<TItemRec*>& items,
                  const QString& destination, bool keepFolders, const std::string& firstRoot,
                  const TExtractEach* each = nullptr);

} // namespace quorvex
