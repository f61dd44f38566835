#include "sources/LoopbackServer.h"

#include "model/Error.h"
#include "sources/GoogleAuth.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

namespace tallomir {

namespace {

// Error answers carry no body and close the connection; AExtraHeaders must end each header with
// CRLF, as "Allow: GET\r\n" does.
QByteArray BareAnswer(const QByteArray& AStatusLine, const QByteArray& AExtraHeaders = {})
{
    return "HTTP/1.1 " + AStatusLine + "\r\n" + AExtraHeaders + "Content-Length: 0\r\nConnection: close\r\n\r\n";
}

// Content-Length counts the UTF-8 bytes rather than the QString's characters, so a page with
// non-ASCII text still gets the right length.
QByteArray PageAnswer(const QString& APage)
{
    const QByteArray LBody = APage.toUtf8();
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(LBody.size()) + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + LBody;
}

// Where the head of a request ends (after its blank line), or -1 while it is incomplete.
qsizetype HeadEnd(const QByteArray& ABuffer)
{
    const qsizetype LCrLf = ABuffer.indexOf("\r\n\r\n");
    const qsizetype LLf = ABuffer.indexOf("\n\n");
    // The terminator that comes first wins: in "GET / HTTP/1.1\n\nX\r\n\r\n" the LF pair at 14
    // precedes the CRLF pair at 17, so the head ends at 16.
    if (LCrLf >= 0 && (LLf < 0 || LCrLf < LLf))
        return LCrLf + 4;
    return LLf >= 0 ? LLf + 2 : -1;
}

}  // namespace

class TLoopbackContext : public QObject {
public:
    // The server is the context's child and is created on the thread that builds the context,
    // which Start makes the worker thread.
    explicit TLoopbackContext(TGoogleAuthManager* AOwner) : FOwner(AOwner), FServer(new QTcpServer(this)) {}
    // The connections are the server's children; they go while the list they leave is still there.
    ~TLoopbackContext() override { delete FServer; }

    // Listens on the IPv4 loopback address only; AInUse lets Start raise LoopbackPortInUseError
    // instead of a plain Error.
    bool Listen(int APort, QString& AError, bool& AInUse)
    {
        // A flood of connections must not keep the browser's out of the queue for long.
        FServer->setListenBacklogSize(4 * TLoopbackServer::MaxConnections);
        if (!FServer->listen(QHostAddress::LocalHost, static_cast<quint16>(APort))) {
            AError = FServer->errorString();
            AInUse = FServer->serverError() == QAbstractSocket::AddressInUseError;
            return false;
        }
        // Connected only after a successful listen, so a failed Listen leaves no handler behind.
        QObject::connect(FServer, &QTcpServer::newConnection, this, [this] { Accept(); });
        return true;
    }

    quint16 Port() const { return FServer->serverPort(); }

private:
    // Drains every pending connection per signal; at the limit the oldest tracked socket is
    // aborted first, so FConnections holds at most MaxConnections.
    void Accept()
    {
        while (QTcpSocket* LSocket = FServer->nextPendingConnection()) {
            if (static_cast<int>(FConnections.size()) >= TLoopbackServer::MaxConnections) {
                QTcpSocket* LOldest = FConnections.front();
                FConnections.pop_front();
                LOldest->abort();
                LOldest->deleteLater();
            }
            FConnections.push_back(LSocket);
            Serve(LSocket);
        }
    }

    void Serve(QTcpSocket* ASocket)
    {
        // Qt buffers no more than we would read anyway.
        ASocket->setReadBufferSize(TLoopbackServer::MaxHeadBytes);
        // Forget runs however the socket goes (disconnect, deadline, eviction, server teardown),
        // so FConnections keeps no pointer to a deleted socket.
        QObject::connect(ASocket, &QObject::destroyed, this, [this, ASocket] { Forget(ASocket); });
        QObject::connect(ASocket, &QTcpSocket::disconnected, ASocket, &QObject::deleteLater);
        // The socket is the timer's context, so the timer is dropped if the socket goes first;
        // otherwise it ends the connection after ConnectionDeadlineMs, answered or not.
        QTimer::singleShot(TLoopbackServer::ConnectionDeadlineMs, ASocket, [ASocket] {
            ASocket->abort();
            ASocket->deleteLater();
        });
        // Shared by the copies of the lambda, which live as long as the socket's readyRead
        // connection.
        auto LBuffer = std::make_shared<QByteArray>();
        auto LAnswered = std::make_shared<bool>(false);
        QObject::connect(ASocket, &QTcpSocket::readyRead, ASocket, [this, ASocket, LBuffer, LAnswered] {
            // After an answer, further bytes are drained and ignored, so a connection reaches the
            // handler at most once.
            if (*LAnswered) {
                ASocket->readAll();
                return;
            }
            *LBuffer += ASocket->read(TLoopbackServer::MaxHeadBytes - LBuffer->size());
            const qsizetype LEnd = HeadEnd(*LBuffer);
            if (LEnd < 0) {
                // No blank line within MaxHeadBytes gives 431; below that limit the lambda waits
                // for more data.
                if (LBuffer->size() >= TLoopbackServer::MaxHeadBytes)
                    Answer(ASocket, LAnswered, BareAnswer("431 Request Header Fields Too Large"));
                return;
            }
            Answer(ASocket, LAnswered, Respond(LBuffer->left(LEnd)));
        });
    }

    QByteArray Respond(const QByteArray& AHead)
    {
        // Only the first line counts; trimmed removes the CR that a CRLF line ending leaves.
        const QByteArray LLine = AHead.left(AHead.indexOf('\n')).trimmed();
        const QList<QByteArray> LParts = LLine.split(' ');
        // Exactly three parts: "GET /?code=x HTTP/1.1" passes, while a doubled space makes an
        // extra empty part and fails.
        if (LParts.size() != 3 || !LParts[2].startsWith("HTTP/1."))
            return BareAnswer("400 Bad Request");
        if (LParts[0] != "GET")
            return BareAnswer("405 Method Not Allowed", "Allow: GET\r\n");
        QByteArray LTarget = LParts[1];
        // Accepts a path or an absolute http URL; the path itself is not checked, so any path
        // reaches the handler.
        if (!LTarget.startsWith('/') && !LTarget.startsWith("http://"))
            return BareAnswer("400 Bad Request");
        if (const qsizetype LHash = LTarget.indexOf('#'); LHash >= 0)
            LTarget.truncate(LHash);
        const qsizetype LQuestion = LTarget.indexOf('?');
        const QByteArray LQuery = LQuestion >= 0 ? LTarget.mid(LQuestion + 1) : QByteArray();

        QString LCode, LState, LError;
        bool LHasCode = false, LHasState = false, LHasError = false;
        // Names and values are decoded separately, so "%63ode=1" counts as code; an item without
        // '=' has an empty value. For "?code=a&code=b" the code is "a".
        for (const QByteArray& LItem : LQuery.split('&')) {
            const qsizetype LEquals = LItem.indexOf('=');
            const QString LName = TLoopbackServer::DecodeQueryValue(LEquals >= 0 ? LItem.left(LEquals) : LItem);
            const QString LValue = LEquals >= 0 ? TLoopbackServer::DecodeQueryValue(LItem.mid(LEquals + 1)) : QString();
            // The first of repeated parameters counts.
            if (LName == QLatin1String("code") && !std::exchange(LHasCode, true))
                LCode = LValue;
            else if (LName == QLatin1String("state") && !std::exchange(LHasState, true))
                LState = LValue;
            else if (LName == QLatin1String("error") && !std::exchange(LHasError, true))
                LError = LValue;
        }
        return PageAnswer(FOwner->HandleCommandGet(LCode, LState, LError));
    }

    // The flag is set first, so any later readyRead only drains the socket.
    static void Answer(QTcpSocket* ASocket, const std::shared_ptr<bool>& AAnswered, const QByteArray& AAnswer)
    {
        *AAnswered = true;
        ASocket->write(AAnswer);
        // Handed to the system at once: the sign-in may stop the server before this thread runs again.
        ASocket->flush();
        // disconnectFromHost closes once pending bytes are written; the disconnected signal then
        // deletes the socket.
        ASocket->disconnectFromHost();
    }

    void Forget(QTcpSocket* ASocket)
    {
        const auto LIt = std::find(FConnections.begin(), FConnections.end(), ASocket);
        if (LIt != FConnections.end())
            FConnections.erase(LIt);
    }

    TGoogleAuthManager* FOwner;
    QTcpServer* FServer;
    std::deque<QTcpSocket*> FConnections;
};

// Nothing is opened until Start.
TLoopbackServer::TLoopbackServer(TGoogleAuthManager* AOwner, int APort) : FOwner(AOwner), FPort(APort) {}

TLoopbackServer::~TLoopbackServer()
{
    Stop();
}

void TLoopbackServer::Start()
{
    // A second Start while running keeps the current port and connections.
    if (FThread.isRunning())
        return;
    if (FPort < 0 || FPort > 65535)
        throw Error(QStringLiteral("Invalid loopback port: %1").arg(FPort));
    // A fresh anchor on each start, since Stop resets it after the thread ends.
    FAnchor = std::make_unique<QObject>();
    FAnchor->moveToThread(&FThread);
    FThread.start();
    QString LError;
    bool LListening = false;
    bool LInUse = false;
    // BlockingQueuedConnection runs the lambda on FThread and waits, so the references to locals
    // stay valid and FListeningPort is set before Start returns.
    QMetaObject::invokeMethod(
        FAnchor.get(),
        [this, &LError, &LListening, &LInUse] {
            FContext = new TLoopbackContext(FOwner);
            LListening = FContext->Listen(FPort, LError, LInUse);
            FListeningPort = FContext->Port();
        },
        Qt::BlockingQueuedConnection);
    // Stop deletes the context that failed to listen and ends the thread, so a failed Start leaves
    // nothing running and can be tried again.
    if (!LListening) {
        Stop();
        if (LInUse)
            throw LoopbackPortInUseError(LError);
        throw Error(LError);
    }
}

void TLoopbackServer::Stop()
{
    // Returns early when the thread is not running, so the destructor can call it after a Stop or
    // a failed Start.
    if (!FThread.isRunning())
        return;
    // The context is deleted on its own thread; its destructor deletes the server and with it the
    // sockets, before the thread is told to quit.
    QMetaObject::invokeMethod(
        FAnchor.get(),
        [this] {
            delete FContext;
            FContext = nullptr;
        },
        Qt::BlockingQueuedConnection);
    FThread.quit();
    FThread.wait();
    FAnchor.reset();
}

// "a+b%2B" becomes "a b+": '+' turns into a space before percent-decoding, so an encoded %2B stays
// a plus.
QString TLoopbackServer::DecodeQueryValue(const QByteArray& AValue)
{
    QByteArray LValue = AValue;
    LValue.replace('+', ' ');
    return QUrl::fromPercentEncoding(LValue);
}

}  // namespace tallomir
