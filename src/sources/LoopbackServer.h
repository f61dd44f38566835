#pragma once

#include "model/Error.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

#include <memory>

namespace tallomir {

class TGoogleAuthManager;
class TLoopbackContext;

// Another socket holds the port asked for.
class LoopbackPortInUseError : public Error {
public:
    using Error::Error;
};

// The HTTP server that receives the browser's redirect at the end of a sign-in. It listens on 127.0.0.1 only
// and runs on a thread of its own, so the sign-in thread can block while it serves. Every GET request, on any
// path, goes to the owner's handler and is answered with the page the handler chooses. Anyone on the machine
// can connect, so requests are outside input: the head is bounded, each connection has a deadline, malformed
// requests are answered with an error status and never reach the handler, and when too many connections are
// open the oldest is dropped.
class TLoopbackServer {
public:
    static constexpr qsizetype MaxHeadBytes = 16 * 1024;
    static constexpr int ConnectionDeadlineMs = 10000;
    static constexpr int MaxConnections = 64;

    TLoopbackServer(TGoogleAuthManager* AOwner, int APort);
    ~TLoopbackServer();
    TLoopbackServer(const TLoopbackServer&) = delete;
    TLoopbackServer& operator=(const TLoopbackServer&) = delete;

    // Starts listening; raises Error with the socket layer's message when the port cannot be opened, as
    // LoopbackPortInUseError when another socket holds it.
    void Start();
    // Stops listening and closes every connection; nothing listens on the port afterwards.
    void Stop();
    // The port listened on (the chosen one when the port asked for was 0).
    quint16 Port() const { return FListeningPort; }

    // Decodes one query value as a form would: "+" is a space, then percent-decoding as UTF-8.
    static QString DecodeQueryValue(const QByteArray& AValue);

private:
    TGoogleAuthManager* FOwner;
    int FPort;
    quint16 FListeningPort = 0;
    QThread FThread;
    // Lives on FThread, so that work can be queued there.
    std::unique_ptr<QObject> FAnchor;
    // Made, used and deleted on FThread.
    TLoopbackContext* FContext = nullptr;
};

}  // namespace tallomir
