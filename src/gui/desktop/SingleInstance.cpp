/*
 * Lets a later start pass its parameters to the copy already running. The running copy's
 * TInstanceServer listens on a local socket open only to the same user. For each connection it
 * reads one line, parses it into a hand-over number and emits HandOver. A later start calls
 * HandToRunningInstance, which writes its parameters to a file, sends that file's number and waits
 * for the reply.
 */
#include "gui/desktop/SingleInstance.h"

#include "session/HandOver.h"
#include "platform/FileSystem.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace quorvex
{

TInstanceServer::TInstanceServer(QObject* parent)
    : QObject(parent), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) return;
                const int n = ParseHandOverMessage(socket->readLine(16));
                socket->write("ok\n");
                socket->flush();
                // "ok" is written back even when the line did not parse; only a number of 0 or
                // more is signalled.
                if (n >= 0) emit HandOver(n);
            });
        }
    });
}

bool TInstanceServer::Listen(const QString& name)
{
    if (m_server->listen(name)) return true;
    // A socket left behind by a copy that crashed: nobody answers on it.
    QLocalSocket probe;
    probe.connectToServer(name);
    // A copy that answers within 200 ms is alive, so the name stays its own and this start gets
    // false.
    if (probe.waitForConnected(200)) return false;
    QLocalServer::removeServer(name);
    return m_server->listen(name);
}

bool HandToRunningInstance(const QString& name, const std::vector<std::string>& params)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(2000)) return false;
    // With no parameters no file is written and 0 goes out, which the server reports as a bare
    // hand-over.
    const int n = params.empty() ? 0 : WriteHandOverFile(params, TempFolder());
    socket.write(HandOverMessage(n));
    socket.flush();
    socket.waitForBytesWritten(1000);
    socket.waitForReadyRead(2000); // the running copy has the message once it answers
    socket.disconnectFromServer();
    // True as soon as the connection was made, whether or not the "ok" came back within the wait.
    return true;
}

} // namespace quorvex
