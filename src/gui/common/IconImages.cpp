/*
 * Builds the icons behind the icon indexes. The constructor picks an icon theme, then fills the
 * standard slots with theme icons (the style's icons as fallback), the program's SVG artwork, and
 * pictures composed here: badges over a base icon and a zipped folder. File types are added later
 * through Lookup, which the icon list reaches through its LookupExtension hook; Lookup appends
 * each icon it finds after the standard ones.
 */
#include "gui/common/IconImages.h"

#include "gui/common/ToolIcons.h"

#include <QApplication>
#include <QDir>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QSvgRenderer>

namespace quorvex
{

namespace
{

QIcon Themed(const char* name, QStyle::StandardPixmap fallback)
{
    // The style's standard icon stands in where the theme has no icon of that name.
    return QIcon::fromTheme(QLatin1String(name), QApplication::style()->standardIcon(fallback));
}

// base with a small coloured badge in its lower right corner carrying a short text.
QIcon WithBadge(const QIcon& base, const QString& text, const QColor& colour)
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        base.paint(&p, QRect(0, 0, size, size));
        QFont f = QApplication::font();
        f.setBold(true);
        // Example: at 32 pixels the badge text is 12 pixels high, at 16 pixels it is 6.
        f.setPixelSize(std::max(6, size * 3 / 8));
        p.setFont(f);
        const QFontMetrics fm(f);
        // The badge is as wide as its text plus a margin, at most the icon's width, and sits in
        // the lower right corner.
        const int w = std::min(size, fm.horizontalAdvance(text) + size / 8 + 2);
        const int h = fm.height() - 1;
        const QRect badge(size - w, size - h, w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(badge, 2, 2);
        p.setPen(Qt::white);
        p.drawText(badge, Qt::AlignCenter, text);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// An icon of the program's own artwork, drawn from its SVG at the sizes the lists use.
QIcon SvgIcon(const QString& resource)
{
    QSvgRenderer svg(resource);
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p, QRectF(0, 0, size, size));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// A folder with a zipper down its middle: an archive shown as a folder.
QIcon ArchiveIcon(const QIcon& folder)
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        folder.paint(&p, QRect(0, 0, size, size));
        // The coordinates below are in a 32-unit square, scaled to each size.
        const qreal s = size / 32.0;
        p.scale(s, s);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(QRectF(14, 9, 4, 19));
        p.setBrush(QColor(235, 200, 60));
        // Teeth at y 10, 13, 16, ... 25 alternate sides: even rows at x 16, odd rows at x 14.
        for (int y = 10; y < 27; y += 3)
            p.drawRect(QRectF(y % 2 ? 14 : 16, y, 2, 2));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace

QIcon TIconImages::ProgramIcon()
{
    // Built once, on the first call.
    static const QIcon icon = SvgIcon(QStringLiteral(":/icons/quorvex.svg"));
    return icon;
}

void TIconImages::ChooseIconTheme()
{
    const QString current = QIcon::themeName();
    // A theme already chosen, other than hicolor, is kept; otherwise the first of these that is
    // installed wins, and with none installed the theme stays as it is.
    if (!current.isEmpty() && current != "hicolor") return;
    for (const QString& theme :
         {QStringLiteral("Adwaita"), QStringLiteral("breeze"), QStringLiteral("oxygen")})
        if (QDir("/usr/share/icons/" + theme).exists()) {
            QIcon::setThemeName(theme);
            return;
        }
}

TIconImages::TIconImages()
{
    ChooseIconTheme();
    // Sized first so the standard indexes can be assigned directly; found file icons go after
    // them.
    m_icons.resize(StandardIconCount);
    const QIcon folder = Themed("folder", QStyle::SP_DirClosedIcon);
    const QIcon folderOpen = Themed("folder-open", QStyle::SP_DirOpenIcon);
    const QIcon removable = Themed("drive-removable-media", QStyle::SP_DriveFDIcon);
    const QIcon hardDisk = Themed("drive-harddisk", QStyle::SP_DriveHDIcon);
    const QIcon floppy = Themed("media-floppy", QStyle::SP_DriveFDIcon);
    m_icons[siDefault] = Themed("text-x-generic", QStyle::SP_FileIcon);
    m_icons[siApplication] = Themed("application-x-executable", QStyle::SP_FileIcon);
    m_icons[siFolderClosed] = folder;
    m_icons[siFolderOpen] = folderOpen;
    m_icons[siHardDisk] = hardDisk;
    m_icons[siCdRom] = Themed("media-optical", QStyle::SP_DriveCDIcon);
    // Where neither the theme nor the style gives a floppy icon, the removable drive icon carries
    // the badge.
    m_icons[siFloppy35] =
        WithBadge(floppy.isNull() ? removable : floppy, "3½", QColor(70, 90, 160));
    m_icons[siFloppy525] =
        WithBadge(floppy.isNull() ? removable : floppy, "5¼", QColor(120, 80, 40));
    m_icons[siNetwork] = Themed("network-server", QStyle::SP_DriveNetIcon);
    m_icons[siUnnamed] = Themed("computer", QStyle::SP_ComputerIcon);
    m_icons[siRemovable] = removable;
    m_icons[siRamDisk] = WithBadge(hardDisk, "RAM", QColor(30, 130, 60));
    m_icons[siCatalog] = ProgramIcon();
    m_icons[siTape] = WithBadge(removable, "T", QColor(120, 60, 140));
    m_icons[siZipDrive] = WithBadge(removable, "ZIP", QColor(30, 90, 170));
    m_icons[siJazDrive] = WithBadge(removable, "JAZ", QColor(170, 50, 40));
    m_icons[siBack] = ToolIcon(tiBack);
    m_icons[siSetup] = WithBadge(m_icons[siApplication], "S", QColor(200, 120, 0));
    m_icons[siArchiveClosed] = ArchiveIcon(folder);
    m_icons[siArchiveOpen] = ArchiveIcon(folderOpen);
    m_icons[siVirtual] = WithBadge(folder, "V", QColor(30, 120, 130));
    m_list.LookupExtension = [this](const QString& dotExtension) { return Lookup(dotExtension); };
}

const QIcon& TIconImages::Icon(int index) const
{
    // An index out of range shows the default icon.
    return index >= 0 && index < m_icons.size() ? m_icons[index] : m_icons[siDefault];
}

TIconList::TLookup TIconImages::Lookup(const QString& dotExtension)
{
    TIconList::TLookup found;
    // An empty extension or a lone dot finds nothing.
    if (dotExtension.size() < 2) return found;
    static QMimeDatabase mimes;
    // A dummy name, such as x.txt for the extension .txt, matched on its extension only.
    const QMimeType type = mimes.mimeTypeForFile("x" + dotExtension, QMimeDatabase::MatchExtension);
    // The default type is what unknown extensions get, so it counts as not found.
    if (!type.isValid() || type.isDefault()) return found;
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull()) return found;
    found.TypeName = type.comment();
    // The new icon's index is the vector's size before it is appended.
    found.Index = static_cast<int>(m_icons.size());
    m_icons.push_back(icon);
    return found;
}

} // namespace quorvex
