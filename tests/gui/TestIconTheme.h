/*
 * Builds a throwaway icon theme in a temporary folder and makes it Qt's current and fallback
 * theme, so that looking up the icon name document-save gives a 32x32 red picture. The constructor
 * saves the global search paths, theme name and fallback name before replacing them. The
 * destructor puts all three back, so one instance limits the change to its own lifetime.
 */
#pragma once
// A desktop icon theme of the test's own with a single picture, a plain red square named
// document-save, made current for the test's lifetime.

#include "TempDir.h"

#include <QDir>
#include <QIcon>
#include <QImage>

namespace quorvex::testing
{

class TTestIconTheme
{
public:
    static inline const QColor Red{255, 0, 0};

    TTestIconTheme()
        : m_paths(QIcon::themeSearchPaths()), m_name(QIcon::themeName()),
          m_fallback(QIcon::fallbackThemeName())
    {
        const QString root = QString::fromStdString(m_dir.Path("icons"));
        QDir().mkpath(root + "/QuorvexTest/actions");
        // The index declares one scalable directory for sizes 8 to 256, so a request for any size
        // in that range can be served by the single 32-pixel file.
        WriteFileBytes((root + "/QuorvexTest/index.theme").toStdString(),
                       "[Icon Theme]\nName=QuorvexTest\nDirectories=actions\n\n"
                       "[actions]\nSize=32\nType=Scalable\nMinSize=8\nMaxSize=256\n");
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(Red);
        red.save(root + "/QuorvexTest/actions/document-save.png");
        QIcon::setThemeSearchPaths({root});
        QIcon::setFallbackThemeName(QStringLiteral("QuorvexTest"));
        QIcon::setThemeName(QStringLiteral("QuorvexTest"));
    }
    ~TTestIconTheme()
    {
        QIcon::setThemeSearchPaths(m_paths);
        QIcon::setFallbackThemeName(m_fallback);
        QIcon::setThemeName(m_name);
    }

private:
    // Members are destroyed after the destructor body, so the theme folder is still there while
    // the previous settings are being restored.
    TTempDir m_dir;
    QStringList m_paths;
    QString m_name;
    QString m_fallback;
};

} // namespace quorvex::testing
