/*
 * Lets a second start signal the running copy over a per-user local socket. The server listens on
 * the path from LaunchRequestSocketPath and checks each peer's uid. Each accepted socket gets a
 * one-shot finish routine that releases its FPending slot and closes it. That routine calls the
 * show callback only for an exact "show\n". SendLaunchRequest is the client: connect, write those
 * bytes, disconnect.
 */
#include "ui/LaunchRequest.h"

#include "platform/AppPaths.h"

#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <sys/socket.h>
#include <unistd.h>

namespace tallomir {

namespace {

const QByteArray ShowRequest("show\n");

bool PeerIsThisUser(const QLocalSocket& ASocket)
{
    ucred LCredentials{};
    socklen_t LLength = sizeof(LCredentials);
    // SO_PEERCRED reads the connected peer's credentials on Linux; any failure to read them
    // rejects the peer.
    if (getsockopt(static_cast<int>(ASocket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &LCredentials, &LLength) != 0)
        return false;
    return LCredentials.uid == getuid();
}

}  // namespace

QString LaunchRequestSocketPath()
{
    const QString LFolder = PrivateRuntimeFolder();
    if (LFolder.isEmpty())
        return {};
    return LFolder + QStringLiteral("/tallomir-%1.sock").arg(getuid());
}

TLaunchRequestServer::TLaunchRequestServer(std::function<void()> AOnShow, QObject* AParent)
    : QObject(AParent), FOnShow(std::move(AOnShow))
{
    FServer.setSocketOptions(QLocalServer::UserAccessOption);
    FServer.setMaxPendingConnections(MaxPendingConnections);
    connect(&FServer, &QLocalServer::newConnection, this, &TLaunchRequestServer::Accept);
}

bool TLaunchRequestServer::Listen()
{
    const QString LPath = LaunchRequestSocketPath();
    if (LPath.isEmpty())
        return false;
    // Listening fails while a socket file is left at the path, so a stale one is removed first.
    QLocalServer::removeServer(LPath);
    return FServer.listen(LPath);
}

void TLaunchRequestServer::Accept()
{
    while (QLocalSocket* LSocket = FServer.nextPendingConnection()) {
        // Rejected peers and those beyond the limit are aborted unread, and the loop still drains
        // them from the queue.
        if (FPending >= MaxPendingConnections || !PeerIsThisUser(*LSocket)) {
            LSocket->abort();
            LSocket->deleteLater();
            continue;
        }
        ++FPending;
        // One byte more than the request is enough to tell an exact request from a longer one.
        LSocket->setReadBufferSize(ShowRequest.size() + 1);
        QPointer<QLocalSocket> LGuard(LSocket);
        auto LFinish = [this, LGuard](bool AShow) {
            // The done property lets the first of readyRead, disconnect or timeout win, so
            // FPending drops once per socket.
            if (!LGuard || LGuard->property("done").toBool())
                return;
            LGuard->setProperty("done", true);
            --FPending;
            LGuard->abort();
            LGuard->deleteLater();
            if (AShow && FOnShow)
                FOnShow();
        };
        // AFinal: no more bytes will come, so a short request is a wrong one.
        auto LEvaluate = [LGuard, LFinish](bool AFinal) {
            if (!LGuard)
                return;
            const qint64 LAvailable = LGuard->bytesAvailable();
            // With 6 bytes available the request is too long; with exactly 5 they are compared
            // with "show\n"; fewer wait unless the peer has gone.
            if (LAvailable > ShowRequest.size())
                LFinish(false);
            else if (LAvailable == ShowRequest.size())
                LFinish(LGuard->read(ShowRequest.size()) == ShowRequest);
            else if (AFinal)
                LFinish(false);
        };
        connect(LSocket, &QLocalSocket::readyRead, this, [LEvaluate] { LEvaluate(false); });
        connect(LSocket, &QLocalSocket::disconnected, this, [LEvaluate] { LEvaluate(true); });
        QTimer::singleShot(RequestTimeoutMs, this, [LFinish] { LFinish(false); });
        // Bytes may have arrived before the signals were connected.
        LEvaluate(false);
    }
}

bool SendLaunchRequest(int ATimeoutMs)
{
    const QString LPath = LaunchRequestSocketPath();
    if (LPath.isEmpty())
        return false;
    QLocalSocket LSocket;
    LSocket.connectToServer(LPath);
    if (!LSocket.waitForConnected(ATimeoutMs))
        return false;
    LSocket.write(ShowRequest);
    const bool LSent = LSocket.waitForBytesWritten(ATimeoutMs);
    // The request is in the socket's buffer; the running copy reads it also after we have gone.
    LSocket.disconnectFromServer();
    return LSent;
}

}  // namespace tallomir
