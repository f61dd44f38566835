/*
 * Runs each GET or form POST as one blocking exchange inside a local event loop; Get and PostForm
 * both end in Run. Run builds the request and the reply, then wires four timers and the reply's
 * signals to lambdas that share stack state: the stop reason, the collected body, and whether a
 * certificate exemption applies. The first abort decides the reason, and after the loop Run turns
 * that reason into an exception, or else returns the status and body. The network manager outlives
 * single calls, so its connection cache is cleared after any request that accepted a refused
 * certificate.
 */
#include "sources/HttpClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QTimer>

namespace tallomir {

namespace {

// How often a running request looks at its cancel token.
constexpr int CancelPollMs = 100;
// Qt keeps at most this much unread answer in memory; we read it away as it comes.
constexpr qint64 ReadBufferBytes = 1024 * 1024;

// Why Run stopped a reply itself; None means the reply finished on its own, with or without a
// network error.
enum class TStopReason {
    None,
    ConnectTimeout,
    ResponseTimeout,
    Deadline,
    TooLarge,
    Cancelled,
    ExemptionLeftServer,
    CredentialsLeftServer
};

bool SameServer(const QUrl& ALeft, const QUrl& ARight)
{
    return ALeft.scheme() == ARight.scheme() && ALeft.host() == ARight.host() && ALeft.port(-1) == ARight.port(-1);
}

}  // namespace

THttpClient::THttpClient(int AConnectTimeoutMs, int AResponseTimeoutMs, qint64 AMaxBodyBytes)
    : FConnectTimeoutMs(AConnectTimeoutMs),
      FResponseTimeoutMs(AResponseTimeoutMs),
      FMaxBodyBytes(AMaxBodyBytes),
      FManager(std::make_unique<QNetworkAccessManager>())
{
}

THttpClient::~THttpClient() = default;

THttpResponse THttpClient::Get(const QString& AUrl, const THttpHeaders& AHeaders)
{
    return Run(AUrl, AHeaders, nullptr);
}

THttpResponse THttpClient::PostForm(const QString& AUrl, const QString& AForm, const THttpHeaders& AHeaders)
{
    // The array lives until Run returns, so the pointer handed on stays valid for the whole
    // exchange.
    const QByteArray LBody = AForm.toUtf8();
    return Run(AUrl, AHeaders, &LBody);
}

THttpResponse THttpClient::Run(const QString& AUrl, const THttpHeaders& AHeaders, const QByteArray* APostBody)
{
    const QUrl LUrl(AUrl, QUrl::StrictMode);
    if (!LUrl.isValid() || LUrl.host().isEmpty())
        throw HttpError(QStringLiteral("Invalid address: %1").arg(AUrl));
    // Checked up front so that an already cancelled operation starts no request at all.
    if (FCancelToken && FCancelToken->IsCancelled())
        throw HttpError(QStringLiteral("Operation cancelled"));

    QNetworkRequest LRequest(LUrl);
    bool LCarriesCredentials = false;
    for (const auto& [LName, LValue] : AHeaders) {
        LRequest.setRawHeader(LName, LValue);
        // Header names match in any letter case; the flag decides later whether a redirect may
        // leave the server.
        LCarriesCredentials = LCarriesCredentials || LName.compare("Authorization", Qt::CaseInsensitive) == 0;
    }
    if (APostBody)
        LRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));

    // An exemption covers this request only. Qt keeps the connection, and the ignored reasons with it, for the
    // next request to the same server; dropping the connection cache afterwards makes that one check afresh.
    bool LExempted = false;
    // The address whose certificate was accepted; redirects are compared against it.
    QUrl LExemptedUrl;
    // Runs on every exit from Run, thrown errors included.
    const auto LForgetExemption = qScopeGuard([&] {
        if (LExempted)
            FManager->clearConnectionCache();
    });
    QNetworkReply* LReply = APostBody ? FManager->post(LRequest, *APostBody) : FManager->get(LRequest);
    // Deletes the reply on every exit; it is declared after the guard, so the reply is gone before
    // the cache is cleared.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> LOwner(LReply, [](QNetworkReply* R) { delete R; });
    // Bounds Qt's own buffer; readyRead drains it into the body, where FMaxBodyBytes is checked.
    LReply->setReadBufferSize(ReadBufferBytes);

    QEventLoop LLoop;
    QTimer LConnectTimer;
    QTimer LResponseTimer;
    QTimer LDeadlineTimer;
    QTimer LCancelTimer;
    LConnectTimer.setSingleShot(true);
    LResponseTimer.setSingleShot(true);
    LDeadlineTimer.setSingleShot(true);
    TStopReason LStop = TStopReason::None;
    THttpResponse LResult;

    // Only the first reason is kept, so the abort's own signals or a later timer cannot replace
    // it.
    const auto LAbort = [&](TStopReason AReason) {
        if (LStop == TStopReason::None)
            LStop = AReason;
        LReply->abort();
    };
    QObject::connect(&LConnectTimer, &QTimer::timeout, [&] { LAbort(TStopReason::ConnectTimeout); });
    QObject::connect(&LResponseTimer, &QTimer::timeout, [&] { LAbort(TStopReason::ResponseTimeout); });
    QObject::connect(&LDeadlineTimer, &QTimer::timeout, [&] { LAbort(TStopReason::Deadline); });
    // Once the request is out, the connection bound gives way to the silence bound.
    QObject::connect(LReply, &QNetworkReply::requestSent, [&] {
        LConnectTimer.stop();
        LResponseTimer.start(FResponseTimeoutMs);
    });
    // Each chunk restarts the silence timer. With the default bound of 64 MiB, the chunk that
    // takes the body past 67108864 bytes stops the transfer.
    QObject::connect(LReply, &QNetworkReply::readyRead, [&] {
        LResponseTimer.start(FResponseTimeoutMs);
        LResult.Body += LReply->readAll();
        if (LResult.Body.size() > FMaxBodyBytes)
            LAbort(TStopReason::TooLarge);
    });
    // A redirect starts a new exchange: the connection bound applies to it again.
    QObject::connect(LReply, &QNetworkReply::redirected, [&](const QUrl& ATarget) {
        // Qt would carry the ignored reasons over to the new server; an exemption stays with its own.
        if (LExempted && !SameServer(LExemptedUrl, LReply->url().resolved(ATarget))) {
            LAbort(TStopReason::ExemptionLeftServer);
            return;
        }
        // Qt copies every header into the redirected request; a bearer token is for its own server only.
        if (LCarriesCredentials && !SameServer(LUrl, LReply->url().resolved(ATarget))) {
            LAbort(TStopReason::CredentialsLeftServer);
            return;
        }
        // Only the final exchange's body is returned; the connect bound starts again for the new
        // server.
        LResult.Body.clear();
        LResponseTimer.stop();
        LConnectTimer.start(FConnectTimeoutMs);
    });
    // With no handler, the errors stand; the reply then fails without a status, and Run throws the
    // network layer's message.
    QObject::connect(LReply, &QNetworkReply::sslErrors, [&](const QList<QSslError>& AErrors) {
        if (!FCertificateHandler)
            return;
        // The peer certificate can be null at this point; then the first error that carries a
        // certificate supplies it.
        QSslCertificate LCertificate = LReply->sslConfiguration().peerCertificate();
        for (const QSslError& LError : AErrors)
            if (LCertificate.isNull() && !LError.certificate().isNull())
                LCertificate = LError.certificate();
        if (FCertificateHandler(LReply->url(), AErrors, LCertificate)) {
            LExempted = true;
            LExemptedUrl = LReply->url();
            LReply->ignoreSslErrors(AErrors);
        }
    });
    // Covers every ending: normal completion, network failure and each LAbort.
    QObject::connect(LReply, &QNetworkReply::finished, &LLoop, &QEventLoop::quit);
    if (FCancelToken) {
        QObject::connect(&LCancelTimer, &QTimer::timeout, [&] {
            if (FCancelToken->IsCancelled())
                LAbort(TStopReason::Cancelled);
        });
        // The token is only polled, so a cancel can take up to CancelPollMs to take effect.
        LCancelTimer.start(CancelPollMs);
    }

    LConnectTimer.start(FConnectTimeoutMs);
    LDeadlineTimer.start(FDeadlineMs);
    // If the reply has already finished, its finished signal has already fired and would never
    // quit the loop.
    if (!LReply->isFinished())
        LLoop.exec();

    switch (LStop) {
        case TStopReason::ConnectTimeout:
            throw HttpError(QStringLiteral("Connection to %1 timed out").arg(LUrl.host()));
        case TStopReason::ResponseTimeout:
            throw HttpError(QStringLiteral("No response from %1 in time").arg(LUrl.host()));
        case TStopReason::Deadline:
            throw HttpError(QStringLiteral("No complete answer from %1 within %2 seconds")
                                .arg(LUrl.host())
                                .arg(FDeadlineMs / 1000.0));
        case TStopReason::TooLarge:
            throw HttpBodyTooLargeError(
                QStringLiteral("Answer of %1 larger than %2 bytes").arg(LUrl.host()).arg(FMaxBodyBytes));
        case TStopReason::Cancelled:
            throw HttpError(QStringLiteral("Operation cancelled"));
        case TStopReason::ExemptionLeftServer:
            throw HttpError(QStringLiteral("Redirect refused: the certificate of %1 was accepted for that server only")
                                .arg(LExemptedUrl.host()));
        case TStopReason::CredentialsLeftServer:
            throw HttpError(
                QStringLiteral("Redirect refused: %1 sent the request with its credentials to another server")
                    .arg(LUrl.host()));
        case TStopReason::None:
            break;
    }
    // An HTTP status, whatever it is, is an answer; only a failure without one is an error.
    const QVariant LStatus = LReply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means no HTTP answer came back at all: DNS, connection, TLS or an abort by Qt.
    if (!LStatus.isValid())
        throw HttpError(LReply->errorString());
    LResult.Status = LStatus.toInt();
    // Picks up any data still buffered that readyRead did not deliver, and applies the bound to it
    // too.
    LResult.Body += LReply->readAll();
    if (LResult.Body.size() > FMaxBodyBytes)
        throw HttpBodyTooLargeError(
            QStringLiteral("Answer of %1 larger than %2 bytes").arg(LUrl.host()).arg(FMaxBodyBytes));
    return LResult;
}

}  // namespace tallomir
