#pragma once
// The two panes of the catalog manager: the catalogs they show first, which of its buttons
// can be used, and the status line.

#include "catalog/ItemRecords.h"

#include <QString>

#include <vector>

namespace quorvex
{

// Indexes of the open catalogs in tree order; -1 for none.
struct TPaneCatalogs {
    int Left = -1;
    int Right = -1;
};

// The left pane shows the catalog of the main tree's selection (selectedCatalog, -1 when
// nothing is selected: the first catalog), the right one the first catalog or, when the left
// one is the first, the second.
TPaneCatalogs InitialPaneCatalogs(int catalogCount, int selectedCatalog);

struct TPaneButtons {
    bool Transfer = false; // Copy and Move
    bool Edit = false;     // Rename and Delete
    bool Properties = false;
};

// activeHasCurrent: the active pane's list has a current disk. Copy and Move also need a
// second catalog shown in the other pane.
TPaneButtons PaneButtonStates(int catalogCount, bool activeHasCurrent, bool sameCatalog,
                              bool propertiesAvailable);

// "Left pane: 3 disks, total capacity 1.5 GB (1 selected, 650 MB)".
QString PaneStatusText(bool rightPane, const std::vector<const TDiskRec*>& disks,
                       const std::vector<const TDiskRec*>& selected);

} // namespace quorvex
