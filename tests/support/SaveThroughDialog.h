#pragma once
// Save and Save As the way the main window runs them: the save dialog first, then the save.

#include "catalog/CatalogSaver.h"
#include "catalog/SaveTargetChoice.h"

#include <optional>
#include <string>

namespace quorvex::testing
{

inline bool SaveThroughDialog(TTreeNode* cat, bool saveAs, const std::string& defaultFolder = {})
{
    const std::optional<TSaveTarget> target = AskSaveTarget(cat, saveAs, defaultFolder);
    return target && SaveCatalog(cat, *target);
}

} // namespace quorvex::testing
