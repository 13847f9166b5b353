#pragma once
// The order of "Sort items in list by their source": disks before the items of their
// catalog, then by disk (catalog name, disk name), folder path, folders before files, and
// list order otherwise.

#include "reports/ReportSource.h"

#include <functional>
#include <vector>

namespace quorvex
{

// Stable. Stopped when cancelRequested says yes; returns false then (the list is whole but
// partly ordered).
bool SortReportItems(std::vector<TReportItem>& items,
                     const std::function<bool()>& cancelRequested = {});

} // namespace quorvex
