#pragma once
// The desktop's list of recently used files (the XBEL file "recently-used.xbel" in the user's
// data folder), which file dialogs and launchers of every program share. A catalog the user
// opens or saves under a new name goes there too. Everything else in the file is kept as it
// was; a file that does not parse is left alone.

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>

namespace quorvex
{

struct TRecentlyUsedEntry {
    QString Path; // absolute
    QString MimeType;
    QString AppName;
    QString AppExec;
};

enum class TRecentlyUsedResult { Added, Updated, Damaged, WriteFailed };

// The file's text with the entry added, or its times and count brought up to date when the file
// is there already; nothing when the text is not a list of bookmarks.
std::optional<QString> WithRecentlyUsed(const QString& xbel, const TRecentlyUsedEntry& entry,
                                        const QDateTime& now, bool* updated = nullptr);

// Reads the file (a missing one is taken as empty), adds the entry and puts the new text in its
// place through a temporary file.
TRecentlyUsedResult AddToRecentlyUsed(const QString& xbelFile, const TRecentlyUsedEntry& entry,
                                      const QDateTime& now);

// $XDG_DATA_HOME/recently-used.xbel, by default in ~/.local/share.
QString RecentlyUsedFile();

// A catalog file as this program puts it in the desktop's list; failures are passed over.
void AddCatalogToRecentlyUsed(const std::string& fileName);

} // namespace quorvex
