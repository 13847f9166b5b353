#pragma once
// The .ctf file type for the user: a shared-mime-info type and a desktop entry that opens
// catalogs with this program, written when they are missing. Errors are ignored.

#include <QString>
#include <QStringList>

namespace quorvex
{

// The desktop entry's name, the same for the package and the user's own registration.
inline constexpr const char* DesktopEntryName = "com.talmirex.Quorvex.desktop";

// dataHome defaults to the user's data folder ($XDG_DATA_HOME or ~/.local/share); there,
// nothing is written when the program is installed for all users.
void RegisterCatalogFileType(const QString& programPath, const QString& dataHome = {});

// Whether a folder of systemDataDirs (each like /usr/share) holds the program's desktop entry.
bool InstalledForAllUsers(const QStringList& systemDataDirs);
QString CatalogMimeXml();
QString CatalogDesktopEntry(const QString& programPath);

} // namespace quorvex
