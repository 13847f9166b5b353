#pragma once
// The toolbar pictures and the status light, drawn by the program so that they look the same
// with any icon theme.

#include <QIcon>
#include <QPixmap>

namespace quorvex
{

enum TToolIcon {
    tiNew,
    tiOpen,
    tiSave,
    tiBack,
    tiReverse,
    tiSortName,
    tiSortExt,
    tiSortSize,
    tiSortDate,
    tiSortMedia,
    tiSortFree,
    tiLargeIcons,
    tiSmallIcons,
    tiList,
    tiDetails,
    // the toolbar's commands
    tiReport,
    tiAddDisk,
    tiCompare,
    tiSearch,
    tiUserList,
    tiAddToUserList,
    tiEditDescription,
    tiProperties,
    tiSetCategory,
    tiFileManager,
    tiViewFile,
    tiLaunch,
    tiCopyTo,
    tiExtract,
    tiHelp,
    // commands found only in the menus
    tiSettings,
    tiCatalogInfo,
    tiTips,
    tiCatalogManager,
    tiWizard,
    tiCheckCatalog,
};
inline constexpr int ToolIconCount = tiCheckCatalog + 1;
QIcon ToolIcon(TToolIcon which);

enum TStatusLight { slIdle, slBusy, slSearch };
QPixmap StatusLight(TStatusLight which);

} // namespace quorvex
