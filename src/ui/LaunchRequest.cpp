#include "ui/LaunchRequest.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallomir {

namespace {

const QByteArray ShowRequest("show\n");

bool PeerIsThisUser(const QLocalSocket& ASocket)
{
    ucred LCredentials{};
    socklen_t LLength = sizeof(LCredentials);
    if (getsockopt(static_cast<int>(ASocket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &LCredentials, &LLength) != 0)
        return false;
    return LCredentials.uid == getuid();
}

QString PrivateFolder()
{
    const QString LRuntime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!LRuntime.isEmpty() && QDir(LRuntime).exists())
        return LRuntime;
    // No runtime folder: one of our own in /tmp, used only when it is really ours and closed to others.
    const QString LFolder = QStringLiteral("/tmp/tallomir-%1").arg(getuid());
    const QByteArray LPath = QFile::encodeName(LFolder);
    mkdir(LPath.constData(), 0700);
    struct stat LStat {};
    if (lstat(LPath.constData(), &LStat) != 0 || !S_ISDIR(LStat.st_mode) || LStat.st_uid != getuid() ||
        (LStat.st_mode & 077) != 0)
        return {};
    return LFolder;
}

}  // namespace

QString LaunchRequestSocketPath()
{
    const QString LFolder = PrivateFolder();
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
    QLocalServer::removeServer(LPath);
    return FServer.listen(LPath);
}

void TLaunchRequestServer::Accept()
{
    while (QLocalSocket* LSocket = FServer.nextPendingConnection()) {
        if (FPending >= MaxPendingConnections || !PeerIsThisUser(*LSocket)) {
            LSocket->abort();
            LSocket->deleteLater();
            continue;
        }
        ++FPending;
        LSocket->setReadBufferSize(ShowRequest.size() + 1);
        QPointer<QLocalSocket> LGuard(LSocket);
        auto LFinish = [this, LGuard](bool AShow) {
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
