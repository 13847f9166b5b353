/*
 * Writes, into a user's data folder, a shared-mime-info package file that types catalogs by a
 * leading signature and the .ctf extension, and a desktop entry that opens them with the given
 * program. RegisterCatalogFileType chooses the folder and skips the user's own folder when a
 * system data folder already holds the desktop entry. WriteWhenMissing leaves every existing file
 * untouched and ignores failures.
 */
#include "session/FileTypeRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quorvex
{

QString CatalogMimeXml()
{
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-quorvex-catalog\">\n"
        "    <comment>Quorvex Catalog File</comment>\n"
        "    <magic priority=\"60\"><match type=\"string\" offset=\"0\" value=\"Catalog "
        "1.0\"/></magic>\n"
        "    <glob pattern=\"*.ctf\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

QString CatalogDesktopEntry(const QString& programPath)
{
    QString quoted = programPath;
    // Backslashes are doubled before quotes are escaped, so the backslash added for a quote is not
    // doubled again; %F after the quoted path passes the chosen files.
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return "[Desktop Entry]\nType=Application\nName=Quorvex\nComment=Disk cataloguer\nExec=\"" +
           quoted +
           "\" %F\nMimeType=application/x-quorvex-catalog;\nCategories=Utility;\nTerminal=false\n";
}

static void WriteWhenMissing(const QString& path, const QString& text)
{
    if (QFile::exists(path)) return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // NewOnly keeps a file created after the existence check, and a failed open or write is
    // ignored.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) file.write(text.toUtf8());
}

bool InstalledForAllUsers(const QStringList& systemDataDirs)
{
    for (const QString& dir : systemDataDirs)
        if (QFile::exists(dir + "/applications/" + DesktopEntryName)) return true;
    return false;
}

void RegisterCatalogFileType(const QString& programPath, const QString& dataHome)
{
    QString home = dataHome;
    if (home.isEmpty()) {
        // An installed package has registered the type already; an entry of the user's own
        // would only stand beside it in the desktop's menu.
        QStringList systemDirs =
            QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // The writable folder can also be among the standard locations; removing it keeps the
        // user's own earlier entry from counting as an installation for all users.
        systemDirs.removeAll(home);
        if (InstalledForAllUsers(systemDirs)) return;
    }
    if (home.isEmpty()) return;
    WriteWhenMissing(home + "/mime/packages/quorvex-catalog.xml", CatalogMimeXml());
    WriteWhenMissing(home + "/applications/" + DesktopEntryName, CatalogDesktopEntry(programPath));
}

} // namespace quorvex
