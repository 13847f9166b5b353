/*
 * Maps each standard item icon index to a desktop icon theme name and falls back to a drawn plain
 * page when the theme has no such icon. Each index is resolved once and kept in a function-local
 * cache.
 */
#include "gui/reports/print/PrintIcons.h"

#include "browser/IconList.h"

#include <QDir>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace quorvex
{

namespace
{

// Several indexes share one name, such as every closed folder or archive kind; unlisted indexes
// get the generic text document icon.
const char* ThemeName(int index)
{
    switch (index) {
    case siApplication:
    case siSetup:
        return "application-x-executable";
    case siFolderClosed:
    case siArchiveClosed:
    case siVirtual:
        return "folder";
    case siFolderOpen:
    case siArchiveOpen:
        return "folder-open";
    case siHardDisk:
    case siRamDisk:
        return "drive-harddisk";
    case siCdRom:
        return "media-optical";
    case siFloppy35:
    case siFloppy525:
        return "media-floppy";
    case siNetwork:
        return "network-server";
    case siUnnamed:
        return "computer";
    case siRemovable:
    case siTape:
    case siZipDrive:
    case siJazDrive:
        return "drive-removable-media";
    case siCatalog:
        return "x-office-address-book";
    default:
        return "text-x-generic";
    }
}

// A white 18 by 26 rectangle with a grey outline on a transparent 32 pixel square.
QIcon PlainPage()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(7, 3, 18, 26);
    return QIcon(pm);
}

} // namespace

QIcon StandardReportIcon(int index)
{
    static QHash<int, QIcon> made;
    const auto found = made.constFind(index);
    if (found != made.constEnd()) return *found;
    // With no theme set, or only the bare fallback theme, Adwaita is chosen when installed;
    // QIcon::setThemeName changes the theme for the whole application.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        if (QDir(QStringLiteral("/usr/share/icons/Adwaita")).exists())
            QIcon::setThemeName(QStringLiteral("Adwaita"));
    QIcon icon = QIcon::fromTheme(QLatin1String(ThemeName(index)));
    if (icon.isNull()) icon = PlainPage();
    made.insert(index, icon);
    return icon;
}

} // namespace quorvex
