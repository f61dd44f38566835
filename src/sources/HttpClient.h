#pragma once

#include "model/Error.h"

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslError>
#include <QString>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QNetworkAccessManager;

namespace tallomir {

// A request that failed before a whole answer arrived: no connection, a time-out, a refused certificate,
// a cancellation. The message is the network layer's own.
class HttpError : public Error {
public:
    using Error::Error;
};

// The answer grew past the client's body bound; the transfer was stopped there.
class HttpBodyTooLargeError : public HttpError {
public:
    using HttpError::HttpError;
};

// Set from any thread to stop the requests of every client that shares it; they end with an HttpError.
class THttpCancelToken {
public:
    void Cancel() { FCancelled.store(true); }
    bool IsCancelled() const { return FCancelled.load(); }

private:
    std::atomic_bool FCancelled{false};
};

struct THttpResponse {
    int Status = 0;
    QByteArray Body;
    // The body decoded as UTF-8, whatever the answer's charset says.
    QString Text() const { return QString::fromUtf8(Body); }
};

using THttpHeaders = std::vector<std::pair<QByteArray, QByteArray>>;

// Asked when the platform refused a server certificate. AErrors is the platform's whole list of reasons;
// return true to accept exactly those reasons for this one request. Runs on the client's thread.
using THttpCertificateHandler =
    std::function<bool(const QUrl& AUrl, const QList<QSslError>& AErrors, const QSslCertificate& ACertificate)>;

// A blocking HTTP client for background tasks: each call runs a local event loop until the answer is complete.
// Created, used and destroyed on one thread (its network manager belongs to that thread); one client per
// operation, never shared between tasks. Redirects are followed as Qt does by default (not to a less safe scheme);
// a request with an Authorization header follows them only on its own scheme, host and port.
class THttpClient {
public:
    static constexpr qint64 DefaultMaxBodyBytes = 64LL * 1024 * 1024;
    static constexpr int DefaultDeadlineMs = 120000;

    // AConnectTimeoutMs bounds the time until the request is sent; AResponseTimeoutMs bounds each silence
    // while waiting for and reading the answer; the deadline (SetDeadline) bounds the whole request, redirects
    // included, so that a server sending a byte now and then cannot hold it for ever.
    THttpClient(int AConnectTimeoutMs, int AResponseTimeoutMs, qint64 AMaxBodyBytes = DefaultMaxBodyBytes);
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    void SetCertificateHandler(THttpCertificateHandler AHandler) { FCertificateHandler = std::move(AHandler); }
    void SetCancelToken(std::shared_ptr<const THttpCancelToken> AToken) { FCancelToken = std::move(AToken); }
    void SetDeadline(int AMs) { FDeadlineMs = AMs; }

    // Any status is a response; only a failure to get one raises (HttpError, HttpBodyTooLargeError).
    THttpResponse Get(const QString& AUrl, const THttpHeaders& AHeaders = {});
    // Sends AForm as UTF-8 with Content-Type application/x-www-form-urlencoded.
    THttpResponse PostForm(const QString& AUrl, const QString& AForm, const THttpHeaders& AHeaders = {});

private:
    THttpResponse Run(const QString& AUrl, const THttpHeaders& AHeaders, const QByteArray* APostBody);

    int FConnectTimeoutMs;
    int FResponseTimeoutMs;
    int FDeadlineMs = DefaultDeadlineMs;
    qint64 FMaxBodyBytes;
    THttpCertificateHandler FCertificateHandler;
    std::shared_ptr<const THttpCancelToken> FCancelToken;
    std::unique_ptr<QNetworkAccessManager> FManager;
};

}  // namespace tallomir
