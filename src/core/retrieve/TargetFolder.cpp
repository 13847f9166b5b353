/*
 * Proposes the folder Copy To and Extract To offer, checking each candidate is an existing folder,
 * and stores the chosen folder back into the options.
 */
#include "retrieve/TargetFolder.h"

#include "config/Options.h"
#include "platform/FileCopy.h"
#include "platform/NativeNames.h"

#include <QDir>
#include <QStandardPaths>

namespace quorvex
{

namespace
{

bool IsFolder(const QString& path)
{
    return !path.isEmpty() && EntryStatusOf(NativeString(path), true).IsFolder;
}

} // namespace

QString ProposedTargetFolder(const TOptions& options)
{
    if (IsFolder(options.LastTargetFolder())) return options.LastTargetFolder();
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (IsFolder(downloads)) return downloads;
    return QDir::homePath();
}

void RememberTargetFolder(TOptions& options, const QString& folder)
{
    QString kept = folder;
    // Trailing slashes are cut but a lone "/" is kept, so "/data//" is stored as "/data" and "/"
    // stays "/".
    while (kept.size() > 1 && kept.endsWith(u'/'))
        kept.chop(1);
    options.SetLastTargetFolder(kept);
}

} // namespace quorvex
