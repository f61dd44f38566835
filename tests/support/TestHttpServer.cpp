/*
 * Serves HTTP/1.1 on loopback from a worker thread. Start creates the listening server on that
 * thread and waits for its port. Each accepted socket gets a buffer that TakeRequest cuts into
 * whole requests, and each request is recorded and passed to the handler, whose TTestHttpAnswer
 * decides what is written and whether the connection stays open. Requests are recorded under FLock
 * because tests read them from their own thread.
 */
#include "support/TestHttpServer.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace tallomir::test {

namespace {

// Returns true once ABuffer holds a whole request, which is then moved into ARequest.
bool TakeRequest(QByteArray& ABuffer, TTestHttpRequest& ARequest)
{
    // Until the blank line that ends the head has arrived nothing is taken, and the bytes stay
    // buffered for the next readyRead.
    const qsizetype LHeadEnd = ABuffer.indexOf("\r\n\r\n");
    if (LHeadEnd < 0)
        return false;
    // Splitting on '\n' leaves a trailing '\r' on each line, which trimmed() removes; the first
    // line gives method and target, e.g. "GET /cal.ics?x=1 HTTP/1.1".
    const QList<QByteArray> LLines = ABuffer.left(LHeadEnd).split('\n');
    const QList<QByteArray> LFirst = LLines.value(0).trimmed().split(' ');
    TTestHttpRequest LRequest;
    LRequest.Method = LFirst.value(0);
    LRequest.Target = LFirst.value(1);
    for (qsizetype I = 1; I < LLines.size(); ++I) {
        const qsizetype LColon = LLines[I].indexOf(':');
        // Lines without a colon, or starting with one, are skipped; a repeated header keeps its
        // last value.
        if (LColon > 0)
            LRequest.Headers.insert(LLines[I].left(LColon).trimmed().toLower(), LLines[I].mid(LColon + 1).trimmed());
    }
    // A missing or non-numeric Content-Length reads as 0, so the request has no body.
    const qsizetype LLength = LRequest.Headers.value("content-length", "0").toLongLong();
    // Example: a head ending at index 40 with Content-Length 5 needs 49 buffered bytes; with fewer
    // the buffer is left untouched.
    if (ABuffer.size() < LHeadEnd + 4 + LLength)
        return false;
    LRequest.Body = ABuffer.mid(LHeadEnd + 4, LLength);
    // Only this request's bytes are removed, so a pipelined next request stays at the front of the
    // buffer.
    ABuffer.remove(0, LHeadEnd + 4 + LLength);
    ARequest = LRequest;
    return true;
}

}  // namespace

TTestHttpAnswer TTestHttpAnswer::Status(int ACode, const QByteArray& ABody, const QByteArray& AContentType)
{
    // The reason phrase is "Status" whatever the code.
    QByteArray LRaw = "HTTP/1.1 " + QByteArray::number(ACode) + " Status\r\nContent-Type: " + AContentType +
                      "\r\nContent-Length: " + QByteArray::number(ABody.size()) + "\r\nConnection: close\r\n\r\n" +
                      ABody;
    return {TKind::Raw, LRaw};
}

TTestHttpAnswer TTestHttpAnswer::KeepAlive(const QByteArray& ABody)
{
    QByteArray LRaw =
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(ABody.size()) +
        "\r\nConnection: keep-alive\r\n\r\n" + ABody;
    return {TKind::KeepOpen, LRaw};
}

TTestHttpAnswer TTestHttpAnswer::Trickle(int AIntervalMs, const QByteArray& ABody)
{
    const QByteArray LHead =
        "HTTP/1.1 200 OK\r\nContent-Type: text/calendar\r\nContent-Length: " + QByteArray::number(ABody.size()) +
        "\r\nConnection: close\r\n\r\n";
    return {TKind::Trickle, LHead, ABody, AIntervalMs};
}

TTestHttpAnswer TTestHttpAnswer::Found(const QByteArray& ALocation)
{
    return {TKind::Raw,
            "HTTP/1.1 302 Found\r\nLocation: " + ALocation + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"};
}

TTestHttpServer::TTestHttpServer(THandler AHandler, const QSslConfiguration& ATls) : FHandler(std::move(AHandler))
{
    FTls = ATls;
    Start();
}

TTestHttpServer::TTestHttpServer(THandler AHandler) : FHandler(std::move(AHandler))
{
    Start();
}

void TTestHttpServer::Start()
{
    FThread.start();
    // The server object lives on the server thread; it is made there and the port handed back.
    FContext->moveToThread(&FThread);
    // Blocks until the lambda has run on the server thread, so FServer and FPort are set before
    // the constructor returns.
    QMetaObject::invokeMethod(
        FContext.get(),
        [this] {
            if (FTls) {
                auto* LTlsServer = new QSslServer();
                LTlsServer->setSslConfiguration(*FTls);
                FServer = LTlsServer;
            } else {
                FServer = new QTcpServer();
            }
            FServer->listen(QHostAddress::LocalHost, 0);
            FPort = FServer->serverPort();
            // A TLS connection becomes pending only after its handshake, so newConnection would come too early.
            QObject::connect(FServer, &QTcpServer::pendingConnectionAvailable, FServer, [this] {
                while (QTcpSocket* LSocket = FServer->nextPendingConnection())
                    Serve(LSocket);
            });
        },
        Qt::BlockingQueuedConnection);
}

void TTestHttpServer::Serve(QTcpSocket* ASocket)
{
    // One buffer per connection, held by the lambda, keeps a request that arrives over several
    // reads.
    auto LBuffer = std::make_shared<QByteArray>();
    QObject::connect(ASocket, &QTcpSocket::disconnected, ASocket, &QObject::deleteLater);
    QObject::connect(ASocket, &QTcpSocket::readyRead, ASocket, [this, ASocket, LBuffer] {
        *LBuffer += ASocket->readAll();
        TTestHttpRequest LRequest;
        // Answers each whole request already buffered; only KeepOpen answers let the loop go on
        // past the first.
        while (TakeRequest(*LBuffer, LRequest)) {
            // Recorded before the handler runs, so a request shows in Requests() even when its
            // answer hangs or drops.
            Record(LRequest);
            const TTestHttpAnswer LAnswer = FHandler(LRequest);
            // Hang writes nothing and leaves the socket open; the request has already left the
            // buffer.
            if (LAnswer.Kind == TTestHttpAnswer::TKind::Hang)
                return;
            if (LAnswer.Kind == TTestHttpAnswer::TKind::Trickle) {
                ASocket->write(LAnswer.Raw);
                Trickle(ASocket, LAnswer.TrickledBody, LAnswer.TrickleMs);
                return;
            }
            if (LAnswer.Kind != TTestHttpAnswer::TKind::Drop)
                ASocket->write(LAnswer.Raw);
            if (LAnswer.Kind != TTestHttpAnswer::TKind::KeepOpen) {
                ASocket->disconnectFromHost();
                return;
            }
        }
    });
}

void TTestHttpServer::Trickle(QTcpSocket* ASocket, const QByteArray& ABody, int AIntervalMs)
{
    // The timer goes with the socket when the client gives up.
    auto* LTimer = new QTimer(ASocket);
    auto LSent = std::make_shared<qsizetype>(0);
    // Each tick writes the next byte, and the tick after the last one stops the timer and closes:
    // a 3-byte body at 10 ms sends bytes at 10, 20 and 30 ms and disconnects at 40 ms.
    QObject::connect(LTimer, &QTimer::timeout, ASocket, [ASocket, ABody, LSent, LTimer] {
        if (*LSent >= ABody.size()) {
            LTimer->stop();
            ASocket->disconnectFromHost();
            return;
        }
        ASocket->write(ABody.mid((*LSent)++, 1));
    });
    LTimer->start(AIntervalMs);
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
    // Quit and wait only after the server is gone, since deleting it runs on the thread's event
    // loop.
    FThread.quit();
    FThread.wait();
}

QString TTestHttpServer::BaseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(FTls ? QStringLiteral("https") : QStringLiteral("http")).arg(FPort);
}

std::vector<TTestHttpRequest> TTestHttpServer::Requests() const
{
    std::lock_guard LGuard(FLock);
    // A copy taken under the lock, as the server thread may append meanwhile.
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
    // The server closes on return, so the port is released with nobody listening on it.
    return LServer.serverPort();
}

}  // namespace tallomir::test
