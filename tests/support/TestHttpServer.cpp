#include "support/TestHttpServer.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>

namespace tallomir::test {

namespace {

// Returns true once ABuffer holds a whole request, which is then moved into ARequest.
bool TakeRequest(QByteArray& ABuffer, TTestHttpRequest& ARequest)
{
    const qsizetype LHeadEnd = ABuffer.indexOf("\r\n\r\n");
    if (LHeadEnd < 0)
        return false;
    const QList<QByteArray> LLines = ABuffer.left(LHeadEnd).split('\n');
    const QList<QByteArray> LFirst = LLines.value(0).trimmed().split(' ');
    TTestHttpRequest LRequest;
    LRequest.Method = LFirst.value(0);
    LRequest.Target = LFirst.value(1);
    for (qsizetype I = 1; I < LLines.size(); ++I) {
        const qsizetype LColon = LLines[I].indexOf(':');
        if (LColon > 0)
            LRequest.Headers.insert(LLines[I].left(LColon).trimmed().toLower(), LLines[I].mid(LColon + 1).trimmed());
    }
    const qsizetype LLength = LRequest.Headers.value("content-length", "0").toLongLong();
    if (ABuffer.size() < LHeadEnd + 4 + LLength)
        return false;
    LRequest.Body = ABuffer.mid(LHeadEnd + 4, LLength);
    ABuffer.remove(0, LHeadEnd + 4 + LLength);
    ARequest = LRequest;
    return true;
}

}  // namespace

TTestHttpAnswer TTestHttpAnswer::Status(int ACode, const QByteArray& ABody, const QByteArray& AContentType)
{
    QByteArray LRaw = "HTTP/1.1 " + QByteArray::number(ACode) + " Status\r\nContent-Type: " + AContentType +
                      "\r\nContent-Length: " + QByteArray::number(ABody.size()) + "\r\nConnection: close\r\n\r\n" +
                      ABody;
    return {TKind::Raw, LRaw};
}

TTestHttpServer::TTestHttpServer(THandler AHandler) : FHandler(std::move(AHandler))
{
    FThread.start();
    // The server object lives on the server thread; it is made there and the port handed back.
    FContext->moveToThread(&FThread);
    QMetaObject::invokeMethod(
        FContext.get(),
        [this] {
            FServer = new QTcpServer();
            FServer->listen(QHostAddress::LocalHost, 0);
            FPort = FServer->serverPort();
            QObject::connect(FServer, &QTcpServer::newConnection, FServer, [this] {
                while (QTcpSocket* LSocket = FServer->nextPendingConnection()) {
                    auto LBuffer = std::make_shared<QByteArray>();
                    QObject::connect(LSocket, &QTcpSocket::disconnected, LSocket, &QObject::deleteLater);
                    QObject::connect(LSocket, &QTcpSocket::readyRead, LSocket, [this, LSocket, LBuffer] {
                        *LBuffer += LSocket->readAll();
                        TTestHttpRequest LRequest;
                        if (!TakeRequest(*LBuffer, LRequest))
                            return;
                        Record(LRequest);
                        const TTestHttpAnswer LAnswer = FHandler(LRequest);
                        if (LAnswer.Kind == TTestHttpAnswer::TKind::Hang)
                            return;
                        if (LAnswer.Kind == TTestHttpAnswer::TKind::Raw)
                            LSocket->write(LAnswer.Raw);
                        LSocket->disconnectFromHost();
                    });
                }
            });
        },
        Qt::BlockingQueuedConnection);
}

TTestHttpServer::~TTestHttpServer()
{
    QMetaObject::invokeMethod(
        FContext.get(),
        [this] {
            // Sockets are children of the server and go with it.
            delete FServer;
            FServer = nullptr;
        },
        Qt::BlockingQueuedConnection);
    FThread.quit();
    FThread.wait();
}

QString TTestHttpServer::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(FPort);
}

std::vector<TTestHttpRequest> TTestHttpServer::Requests() const
{
    std::lock_guard LGuard(FLock);
    return FRequests;
}

void TTestHttpServer::Record(const TTestHttpRequest& ARequest)
{
    std::lock_guard LGuard(FLock);
    FRequests.push_back(ARequest);
}

quint16 FreeLoopbackPort()
{
    QTcpServer LServer;
    LServer.listen(QHostAddress::LocalHost, 0);
    return LServer.serverPort();
}

}  // namespace tallomir::test
