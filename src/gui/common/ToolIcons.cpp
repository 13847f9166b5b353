#include "gui/common/ToolIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

#include <array>

namespace quorvex
{

namespace
{

struct TPicture {
    const char* File;  // in :/icons/tools, without ".svg"
    const char* Theme; // freedesktop.org name of the same meaning, or null
};

// Theme names only where the command does what the standard's name says: "Back One Level"
// goes to the parent folder, the report's picture is also the preview's Print, and "Copy from
// Catalog to..." copies files; sorting, views and the program's own windows have no standard
// name of their meaning.
constexpr std::array<TPicture, ToolIconCount> Pictures = {{
    {"new", "document-new"},
    {"open", "document-open"},
    {"save", "document-save"},
    {"back", "go-up"},
    {"reverse", nullptr},
    {"sort-name", nullptr},
    {"sort-ext", nullptr},
    {"sort-size", nullptr},
    {"sort-date", nullptr},
    {"sort-media", nullptr},
    {"sort-free", nullptr},
    {"large-icons", nullptr},
    {"small-icons", nullptr},
    {"list", nullptr},
    {"details", nullptr},
    {"report", "document-print"},
    {"add-disk", nullptr},
    {"compare", nullptr},
    {"search", "edit-find"},
    {"user-list", nullptr},
    {"add-to-user-list", "list-add"},
    {"edit-description", nullptr},
    {"properties", "document-properties"},
    {"set-category", nullptr},
    {"file-manager", "system-file-manager"},
    {"view-file", nullptr},
    {"launch", "system-run"},
    {"copy-to", "edit-copy"},
    {"extract", nullptr},
    {"help", nullptr},
    {"settings", nullptr},
    {"catalog-info", nullptr},
    {"tips", nullptr},
    {"catalog-manager", nullptr},
    {"wizard", nullptr},
    {"check-catalog", nullptr},
}};

bool UseDesktopTheme = false;

QString PictureFile(const char* name)
{
    return QStringLiteral(":/icons/tools/%1.svg").arg(QLatin1String(name));
}

// Chooses between the theme's picture and ours each time the icon is drawn, so that toolbars
// and menus follow the setting and the theme without their icons being set again.
class TToolIconEngine : public QIconEngine
{
public:
    explicit TToolIconEngine(TToolIcon which) : m_which(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Current().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Current().actualSize(size, mode, state);
    }
    // QIcon asks for device pixels already on a high-density screen, so the pixel ratio of the
    // inner icon stays 1.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Current().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Current().availableSizes(mode, state);
    }
    // Named only while the theme's picture shows, so that a desktop drawing menus by icon name
    // shows ours otherwise.
    QString iconName() override { return Current().name(); }
    QString key() const override { return QStringLiteral("quorvex-tool"); }
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new TToolIconEngine(m_which); }

private:
    QIcon Current() const
    {
        const char* theme = Pictures[size_t(m_which)].Theme;
        if (UseDesktopTheme && theme && QIcon::hasThemeIcon(QLatin1String(theme)))
            return QIcon::fromTheme(QLatin1String(theme));
        return OwnToolIcon(m_which);
    }

    TToolIcon m_which;
};

} // namespace

QIcon OwnToolIcon(TToolIcon which)
{
    static std::array<QIcon, ToolIconCount> icons;
    QIcon& icon = icons[size_t(which)];
    if (icon.isNull()) icon = QIcon(PictureFile(Pictures[size_t(which)].File));
    return icon;
}

QIcon ToolIcon(TToolIcon which)
{
    return QIcon(new TToolIconEngine(which));
}

QString ToolIconThemeName(TToolIcon which)
{
    return QLatin1String(Pictures[size_t(which)].Theme);
}

void SetDesktopIconTheme(bool on)
{
    if (UseDesktopTheme == on) return;
    UseDesktopTheme = on;
    for (QWidget* widget : QApplication::allWidgets())
        widget->update();
}

bool DesktopIconTheme()
{
    return UseDesktopTheme;
}

QPixmap StatusLight(TStatusLight which)
{
    const char* files[] = {"status-idle", "status-busy", "status-search"};
    QSvgRenderer svg(PictureFile(files[which]));
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const int size = 14;
    QPixmap pm(QSize(size, size) * ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    svg.render(&p);
    p.end();
    pm.setDevicePixelRatio(ratio);
    return pm;
}

} // namespace quorvex
