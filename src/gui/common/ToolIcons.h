#pragma once
// The pictures of toolbars and menus and the status light: the program's own SVG artwork
// (icons/tools), so that they look the same with any icon theme unless the user asks for the
// desktop's.

#include <QIcon>
#include <QPixmap>
#include <QString>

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
// The picture of a command. While the desktop's icon theme is used, the icon shows the theme's
// picture of the same meaning when the theme has one; it follows the switch without being
// handed out again.
QIcon ToolIcon(TToolIcon which);
// The program's own picture, whatever the switch says.
QIcon OwnToolIcon(TToolIcon which);
// The freedesktop.org standard icon name of the picture's command, empty where the standard
// names nothing of that meaning.
QString ToolIconThemeName(TToolIcon which);

// "Use the desktop's icon theme": switching repaints every window.
void SetDesktopIconTheme(bool on);
bool DesktopIconTheme();

enum TStatusLight { slIdle, slBusy, slSearch };
// 14 x 14 pixels, drawn for the screen's pixel ratio.
QPixmap StatusLight(TStatusLight which);

} // namespace quorvex
