/*
 * Opens folders and files on the desktop. Folders go to the file manager over the session D-Bus
 * when one answers, otherwise to the base shell; files go through Qt's desktop services.
 */
#include "gui/desktop/GuiShell.h"

#include "platform/NativeNames.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QUrl>

namespace quorvex
{

namespace
{

constexpr int BusTimeoutMs = 3000;

// A file URL made from the name's own bytes, so names that are not UTF-8 survive.
QString FileUrl(const QString& path)
{
    // Percent-encoding leaves only ASCII characters and the kept slashes, so reading the result as
    // Latin-1 loses nothing.
    return QStringLiteral("file://") +
           QString::fromLatin1(NativeFromName(path).toPercentEncoding("/"));
}

// The file manager's ShowItems or ShowFolders; false when no file manager answers.
bool AskFileManager(const QString& method, const QString& path)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                       QStringLiteral("org.freedesktop.FileManager1"), method);
    call << QStringList{FileUrl(path)} << QString();
    // Waits at most three seconds; an error reply or a timeout gives false.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, BusTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

TShellResult TGuiShell::ShowInFileManager(const QString& folder, const QString& selected)
{
    // A selected item sends ShowItems for that item, and no selection sends ShowFolders for the
    // folder. A failed call falls back to the base shell and does not try the other method.
    if (QDBusConnection::sessionBus().isConnected()) {
        if (!selected.isEmpty() && AskFileManager(QStringLiteral("ShowItems"), selected))
            return TShellResult::Ok;
        if (selected.isEmpty() && AskFileManager(QStringLiteral("ShowFolders"), folder))
            return TShellResult::Ok;
    }
    return TDesktopShell::ShowInFileManager(folder, selected);
}

bool TGuiShell::OpenWithDesktop(const QString& path, const QString&)
{
    // The second argument is not used; StrictMode makes a malformed URL invalid rather than
    // repairing it.
    return QDesktopServices::openUrl(QUrl(FileUrl(path), QUrl::StrictMode));
}

} // namespace quorvex
