#pragma once
// The main window's commands on items and catalogs that other windows carry out. Each has an
// action in the main menu (and toolbar) and, for item commands, one in each context menu; a
// command stays disabled until its window registers a handler.

#include "browser/CommandStates.h"

#include <functional>
#include <vector>

namespace quorvex
{

enum TMainCommand {
    // Item commands: they act on the current item, or on the list's selection.
    mcProperties,
    mcEditDescription,
    mcSetCategory,
    mcAddToUserList,
    mcOpenInFileManager,
    mcViewFile,
    mcLaunchFile,
    mcCopyTo,
    mcExtractTo,
    mcCompareToMedia,
    mcExportDescriptions,
    // Catalog commands: enabled while a catalog is open.
    mcReport,
    mcViewUserList,
    mcCatalogManager,
    mcCompareFiles,
    mcCatalogInfo,
    mcScanDuplicates,
    mcTips,
    mcCommandCount
};

constexpr bool IsItemCommand(TMainCommand command)
{
    return command <= mcExportDescriptions;
}

// current: the item the command acts on; selection: the list's selected items (the ".." item
// left out) when the command came from the list or acted on it, else empty.
using TCommandHandler =
    std::function<void(const TCurrentItem& current, const std::vector<TItemRec*>& selection)>;

} // namespace quorvex
