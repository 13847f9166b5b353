#pragma once
// The save dialog in front of Save and Save As: where the catalog is to go, asked before the
// save starts.

#include "catalog/CatalogSaver.h"

#include <optional>
#include <string>

namespace quorvex
{

class TTreeNode;

// The catalog's own file where Save can use it (or an unchanged catalog needs no file); else,
// and always for Save As, the file chosen in the save dialog, asked again while the choice is
// refused and someone is there to choose again. Nothing when the dialog was cancelled.
// defaultFolder: where the dialog opens for a catalog that has no file yet.
std::optional<TSaveTarget> AskSaveTarget(TTreeNode* catNode, bool saveAs,
                                         const std::string& defaultFolder);

} // namespace quorvex
