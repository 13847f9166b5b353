/*
 * Shows the messages that follow a scan: an error when it failed, and warnings for unreadable
 * folders, folders that vanished, and damaged archives. The two folder reports share
 * ReportFolders. Each report skips an empty list and lists at most fifteen lines, followed by a
 * count of the rest.
 */
#include "adddisk/ScanReports.h"

#include "platform/Prompt.h"
#include "scan/DiskScanJob.h"

#include <QStringList>

namespace quorvex
{

namespace
{

// The first lines of a long list, and how many more there are.
QString ListedLines(const QStringList& lines)
{
    // Example: 20 lines show the first 15, then "... and 5 more". Each line starts with \r\n, so
    // the list begins on a new line after the lead text.
    constexpr qsizetype listed = 15;
    QString text;
    for (qsizetype i = 0; i < lines.size() && i < listed; ++i)
        text += QStringLiteral("\r\n") + lines[i];
    if (lines.size() > listed)
        text += QStringLiteral("\r\n... and %1 more").arg(lines.size() - listed);
    return text;
}

// A warning that the disk was catalogued but for the folders listed.
void ReportFolders(IPrompt& prompt, const QString& caption, const QString& lead,
                   const std::vector<std::string>& folders)
{
    // An empty list shows no message at all.
    if (folders.empty()) return;
    QStringList lines;
    for (const std::string& folder : folders)
        lines << QString::fromStdString(folder);
    // The lead text ends with a line break, and ListedLines adds another before each line.
    prompt.Inform(caption, lead + ListedLines(lines), TPromptIcon::Warning);
}

} // namespace

void ReportScanFailure(IPrompt& prompt)
{
    // Only the fixed caption and the general failure text are shown; the scan's own Error string
    // is not part of it.
    prompt.Inform(QStringLiteral("Error"), ScanFailedMessage(), TPromptIcon::Error);
}

void ReportUnreadableFolders(IPrompt& prompt, const std::vector<std::string>& folders)
{
    ReportFolders(prompt, QStringLiteral("Unreadable Folders"),
                  QStringLiteral("The disk was catalogued, but these folders could not be read "
                                 "(no permission) and are recorded as empty:\r\n"),
                  folders);
}

void ReportGoneFolders(IPrompt& prompt, const std::vector<std::string>& folders)
{
    ReportFolders(prompt, QStringLiteral("Folders Gone"),
                  QStringLiteral("The disk was catalogued, but these folders were deleted while "
                                 "the scan read them and are not in the catalog:\r\n"),
                  folders);
}

void ReportDamagedArchives(IPrompt& prompt, const std::vector<TDamagedArchive>& archives)
{
    // No damaged archives means no message.
    if (archives.empty()) return;
    QStringList lines;
    for (const TDamagedArchive& archive : archives)
        lines << DamagedArchiveLine(archive);
    prompt.Inform(QStringLiteral("Damaged Archives"),
                  QStringLiteral("The disk was catalogued, but these archive files are damaged or "
                                 "could not be read to their end. The members found before the "
                                 "error are in the catalog:\r\n") +
                      ListedLines(lines),
                  TPromptIcon::Warning);
}

} // namespace quorvex
