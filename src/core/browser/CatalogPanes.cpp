/*
 * Picks the catalogs the two panes start on, enables the manager's buttons from the active pane's
 * state, and builds the status line from summed disk capacities.
 */
#include "browser/CatalogPanes.h"

#include "base/Saturating.h"
#include "browser/ItemText.h"
#include "catalog/ItemRoutines.h"

namespace quorvex
{

TPaneCatalogs InitialPaneCatalogs(int catalogCount, int selectedCatalog)
{
    TPaneCatalogs panes;
    if (catalogCount <= 0) return panes;
    // An out-of-range selection falls back to the first catalog. With 3 catalogs, selection 2
    // gives Left 2, Right 0; selection 0 gives Left 0, Right 1.
    panes.Left = selectedCatalog >= 0 && selectedCatalog < catalogCount ? selectedCatalog : 0;
    // With one catalog, Right stays -1.
    if (catalogCount >= 2) panes.Right = panes.Left != 0 ? 0 : 1;
    return panes;
}

TPaneButtons PaneButtonStates(int catalogCount, bool activeHasCurrent, bool sameCatalog,
                              bool propertiesAvailable)
{
    TPaneButtons buttons;
    buttons.Edit = activeHasCurrent;
    buttons.Properties = activeHasCurrent && propertiesAvailable;
    // Copy and Move need a current disk, at least two catalogs, and different catalogs in the two
    // panes.
    buttons.Transfer = activeHasCurrent && catalogCount >= 2 && !sameCatalog;
    return buttons;
}

static int64_t CapacityBytes(const std::vector<const TDiskRec*>& disks)
{
    int64_t sum = 0;
    for (const TDiskRec* disk : disks)
        if (disk) sum = SaturatingAdd(sum, DiskSize(disk, TDiskSizeKind::Capacity) / CurrencyScale);
    return sum;
}

QString PaneStatusText(bool rightPane, const std::vector<const TDiskRec*>& disks,
                       const std::vector<const TDiskRec*>& selected)
{
    return QStringLiteral("%1 pane: %2 disks, total capacity %3 (%4 selected, %5)")
        .arg(rightPane ? QStringLiteral("Right") : QStringLiteral("Left"))
        .arg(disks.size())
        .arg(FormatSize(double(CapacityBytes(disks))))
        .arg(selected.size())
        .arg(FormatSize(double(CapacityBytes(selected))));
}

} // namespace quorvex
