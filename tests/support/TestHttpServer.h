#pragma once

#include <QByteArray>
#include <QMap>
#include <QSslConfiguration>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace tallomir::test {

struct TTestHttpRequest {
    QByteArray Method;
    QByteArray Target;                     // path and query as sent
    QMap<QByteArray, QByteArray> Headers;  // names in lower case
    QByteArray Body;
};

// What the server does with one request: send Raw (a whole HTTP answer) and close, or send it and wait for the
// next request on the same connection (KeepOpen), or say nothing and keep the connection open (Hang), or close
// at once (Drop), or send Raw (the head) and then the body a byte every TrickleMs (Trickle).
struct TTestHttpAnswer {
    enum class TKind { Raw, KeepOpen, Hang, Drop, Trickle };
    TKind Kind = TKind::Raw;
    QByteArray Raw;
    QByteArray TrickledBody = {};
    int TrickleMs = 0;

    static TTestHttpAnswer Status(int ACode, const QByteArray& ABody = {},
                                  const QByteArray& AContentType = "text/plain; charset=utf-8");
    // 200 with the body, the connection kept for further requests.
    static TTestHttpAnswer KeepAlive(const QByteArray& ABody);
    // A redirect to ALocation.
    static TTestHttpAnswer Found(const QByteArray& ALocation);
    static TTestHttpAnswer Hang() { return {TKind::Hang, {}}; }
    static TTestHttpAnswer Drop() { return {TKind::Drop, {}}; }
    // 200 with ABody, one byte every AIntervalMs.
    static TTestHttpAnswer Trickle(int AIntervalMs, const QByteArray& ABody);
};

// A small HTTP/1.1 server on 127.0.0.1 with its own thread, for tests of our clients. The handler runs on the
// server's thread; every request is recorded. With a TLS configuration (certificate and key) it speaks HTTPS.
class TTestHttpServer {
public:
    using THandler = std::function<TTestHttpAnswer(const TTestHttpRequest&)>;

    explicit TTestHttpServer(THandler AHandler);
    TTestHttpServer(THandler AHandler, const QSslConfiguration& ATls);
    ~TTestHttpServer();
    TTestHttpServer(const TTestHttpServer&) = delete;
    TTestHttpServer& operator=(const TTestHttpServer&) = delete;

    quint16 Port() const { return FPort; }
    // "http://127.0.0.1:<port>", or https with TLS
    QString BaseUrl() const;
    std::vector<TTestHttpRequest> Requests() const;

private:
    void Start();
    void Serve(QTcpSocket* ASocket);
    static void Trickle(QTcpSocket* ASocket, const QByteArray& ABody, int AIntervalMs);
    void Record(const TTestHttpRequest& ARequest);

    THandler FHandler;
    std::optional<QSslConfiguration> FTls;
    QThread FThread;
    std::unique_ptr<QObject> FContext = std::make_unique<QObject>();
    QTcpServer* FServer = nullptr;
    quint16 FPort = 0;
    mutable std::mutex FLock;
    std::vector<TTestHttpRequest> FRequests;
};

// A loopback port with nobody listening: bound, read, closed.
quint16 FreeLoopbackPort();

}  // namespace tallomir::test
