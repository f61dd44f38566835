/*
 * Integration tests that drive THttpClient against local TTestHttpServer instances and check both
 * what the client returned and what the server recorded. They cover status and body handling,
 * failures with no answer raising HttpError, the response time-out, the body-size bound,
 * cancellation from another thread, clients running on separate threads, per-request certificate
 * exemptions, and the redirect rules for https-to-http and for credential headers. Each test
 * builds its own servers and clients as locals, so tests share no state.
 */
#include "sources/HttpClient.h"
#include "support/TestCertificates.h"
#include "support/TestHttpServer.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QThread>

#include <gtest/gtest.h>
#include <thread>

using namespace tallomir;
using namespace tallomir::test;

TEST(HttpClientTest, AnyStatusIsAnAnswerWithItsBodyAndHeadersSent)
{
    // The handler looks only at the method, so any GET path gets the 404 and a POST gets its raw
    // body echoed back, which shows the exact form bytes that were sent.
    TTestHttpServer LServer([](const TTestHttpRequest& R) {
        if (R.Method == "POST")
            return TTestHttpAnswer::Status(200, "posted:" + R.Body);
        return TTestHttpAnswer::Status(404, "caf\xc3\xa9 not here");
    });
    THttpClient LClient(5000, 5000);
    const THttpResponse LGet = LClient.Get(LServer.BaseUrl() + "/x?a=1", {{"Authorization", "Bearer abc"}});
    // A 404 comes back as a response and is not thrown; only failures with no answer at all raise.
    EXPECT_EQ(LGet.Status, 404);
    // The body holds escaped UTF-8 bytes, so Text() must decode it as UTF-8 to equal
    // QString::fromUtf8 of the same bytes.
    EXPECT_EQ(LGet.Text(), QString::fromUtf8("caf\xc3\xa9 not here"));
    const THttpResponse LPost = LClient.PostForm(LServer.BaseUrl() + "/token", "a=%C3%A9&b=2");
    EXPECT_EQ(LPost.Status, 200);
    // The already percent-encoded form body arrives unchanged: PostForm does not encode it a
    // second time.
    EXPECT_EQ(LPost.Text(), "posted:a=%C3%A9&b=2");

    const auto LRequests = LServer.Requests();
    ASSERT_EQ(LRequests.size(), 2u);
    EXPECT_EQ(LRequests[0].Target, "/x?a=1");
    // The client sent the name as "Authorization", but the server's recorded headers are looked up
    // here by the lower-case name.
    EXPECT_EQ(LRequests[0].Headers.value("authorization"), "Bearer abc");
    // The test passed no headers to PostForm, so this content type is set by PostForm itself.
    EXPECT_EQ(LRequests[1].Headers.value("content-type"), "application/x-www-form-urlencoded");
}

TEST(HttpClientTest, FailuresWithoutAnAnswerRaise)
{
    THttpClient LClient(2000, 2000);
    // Nothing listens on the port from FreeLoopbackPort here. A refused connection, an unparsable
    // URL and a server that closes without answering must each throw HttpError rather than return
    // a status.
    EXPECT_THROW(LClient.Get(QStringLiteral("http://127.0.0.1:%1/").arg(FreeLoopbackPort())), HttpError);
    EXPECT_THROW(LClient.Get("not a url"), HttpError);
    TTestHttpServer LDropping([](const TTestHttpRequest&) { return TTestHttpAnswer::Drop(); });
    EXPECT_THROW(LClient.Get(LDropping.BaseUrl() + "/"), HttpError);
}

TEST(HttpClientTest, SilentServerEndsAtTheResponseTimeOut)
{
    TTestHttpServer LServer([](const TTestHttpRequest&) { return TTestHttpAnswer::Hang(); });
    // The first limit is 5000 ms and the second 300 ms. The hanging server never answers, so the
    // check that the call ends in under 4000 ms shows that the 300 ms response limit ended it.
    THttpClient LClient(5000, 300);
    QElapsedTimer LTimer;
    LTimer.start();
    EXPECT_THROW(LClient.Get(LServer.BaseUrl() + "/"), HttpError);
    EXPECT_LT(LTimer.elapsed(), 4000);
}

TEST(HttpClientTest, BodyOverTheBoundStopsTheTransfer)
{
    // The body is 300 KiB against a 100 KiB bound in the first client. The second client's bound
    // equals the body size exactly (307200 bytes allowed, 307200 received), which shows that a
    // body as large as the bound passes.
    const QByteArray LBig(300 * 1024, 'x');
    TTestHttpServer LServer([&](const TTestHttpRequest&) { return TTestHttpAnswer::Status(200, LBig); });
    THttpClient LSmall(5000, 5000, 100 * 1024);
    // The test expects the specific HttpBodyTooLargeError type, not just any failure.
    EXPECT_THROW(LSmall.Get(LServer.BaseUrl() + "/"), HttpBodyTooLargeError);
    THttpClient LLarge(5000, 5000, LBig.size());
    EXPECT_EQ(LLarge.Get(LServer.BaseUrl() + "/").Body.size(), LBig.size());
}

TEST(HttpClientTest, CancelTokenStopsAWaitingRequestFromAnotherThread)
{
    TTestHttpServer LServer([](const TTestHttpRequest&) { return TTestHttpAnswer::Hang(); });
    auto LToken = std::make_shared<THttpCancelToken>();
    // Both limits are 30 s, so only the token can end the wait inside the 5 s bound checked below.
    THttpClient LClient(30000, 30000);
    LClient.SetCancelToken(LToken);
    // The lambda captures its own copy of the shared_ptr, so the token stays alive on the
    // canceller thread while Get blocks on the test thread.
    std::thread LCanceller([LToken] {
        QThread::msleep(200);
        LToken->Cancel();
    });
    QElapsedTimer LTimer;
    LTimer.start();
    EXPECT_THROW(LClient.Get(LServer.BaseUrl() + "/"), HttpError);
    EXPECT_LT(LTimer.elapsed(), 5000);
    // The join comes before the second Get, so the token is certainly cancelled when that request
    // is made.
    LCanceller.join();
    // A cancelled token refuses new requests at once.
    EXPECT_THROW(LClient.Get(LServer.BaseUrl() + "/"), HttpError);
}

TEST(HttpClientTest, ClientsOnTwoThreadsRunSideBySide)
{
    // Echoing the target lets each thread check that it got the answer to its own path and not to
    // another thread's.
    TTestHttpServer LServer([](const TTestHttpRequest& R) { return TTestHttpAnswer::Status(200, R.Target); });
    std::vector<std::thread> LThreads;
    std::atomic_int LGood{0};
    for (int T = 0; T < 4; ++T)
        LThreads.emplace_back([&, T] {
            // Each thread builds its own client; no THttpClient is shared across threads.
            THttpClient LClient(5000, 5000);
            for (int I = 0; I < 10; ++I) {
                const QByteArray LPath = "/" + QByteArray::number(T) + "/" + QByteArray::number(I);
                if (LClient.Get(LServer.BaseUrl() + QString::fromLatin1(LPath)).Body == LPath)
                    ++LGood;
            }
        });
    for (auto& LThread : LThreads)
        LThread.join();
    // 4 threads times 10 requests: every one of the 40 answers must match its path.
    EXPECT_EQ(LGood.load(), 40);
}

TEST(HttpClientTest, CertificateExemptionCoversOneRequestEvenOnAKeptConnection)
{
    TTestCertificateFactory LFactory;
    LFactory.CreateAuthority("Client Test CA");
    // With the CA trusted, the only certificate error left should be the name mismatch checked
    // below.
    TScopedTrustedAuthority LTrust(LFactory.AuthorityCertificate("Client Test CA"));
    // Named for another host than 127.0.0.1: the platform refuses it for the name alone.
    const TTestServerIdentity LIdentity = LFactory.Issue("Client Test CA", "elsewhere.test");
    TTestHttpServer LServer([](const TTestHttpRequest&) { return TTestHttpAnswer::KeepAlive("kept"); },
                            LIdentity.ServerConfiguration());
    int LAsked = 0;
    QList<QSslError::SslError> LReasons;
    THttpClient LClient(5000, 5000);
    // The handler receives the URL, the TLS errors and the peer certificate, and its result
    // decides whether to go on; it accepts only the first time it is asked.
    LClient.SetCertificateHandler([&](const QUrl&, const QList<QSslError>& AErrors, const QSslCertificate& ACert) {
        ++LAsked;
        for (const QSslError& LError : AErrors)
            LReasons.append(LError.error());
        EXPECT_EQ(ACert, LIdentity.Certificate);
        return LAsked == 1;
    });
    EXPECT_EQ(LClient.Get(LServer.BaseUrl() + "/first").Body, "kept");
    EXPECT_EQ(LReasons, QList<QSslError::SslError>{QSslError::HostNameMismatch});
    // The server would keep serving on the first connection; the second request must be asked about again.
    EXPECT_THROW(LClient.Get(LServer.BaseUrl() + "/second"), HttpError);
    // Two calls show that the second request asked the handler again instead of reusing the first
    // acceptance.
    EXPECT_EQ(LAsked, 2);
}

TEST(HttpClientTest, RedirectsAreFollowedButNeverFromHttpsToHttp)
{
    TTestHttpServer LTarget([](const TTestHttpRequest& R) { return TTestHttpAnswer::Status(200, "at " + R.Target); });
    const QByteArray LTargetUrl = LTarget.BaseUrl().toUtf8() + "/final";
    // /start answers with a relative redirect to /next, and every other path with an absolute
    // redirect to the target server, so the plain chain runs start, next, target /final.
    TTestHttpServer LPlain([&](const TTestHttpRequest& R) {
        if (R.Target == "/start")
            return TTestHttpAnswer::Found("/next");
        return TTestHttpAnswer::Found(LTargetUrl);
    });
    THttpClient LClient(5000, 5000);
    const THttpResponse LFollowed = LClient.Get(LPlain.BaseUrl() + "/start");
    EXPECT_EQ(LFollowed.Status, 200);
    EXPECT_EQ(LFollowed.Body, "at /final");

    TTestCertificateFactory LFactory;
    LFactory.CreateAuthority("Redirect Test CA");
    TScopedTrustedAuthority LTrust(LFactory.AuthorityCertificate("Redirect Test CA"));
    TTestHttpServer LSecure([&](const TTestHttpRequest&) { return TTestHttpAnswer::Found(LTargetUrl); },
                            LFactory.Issue("Redirect Test CA", "127.0.0.1").ServerConfiguration());
    // Counting the target's requests now means only requests caused by the https redirect could
    // change the count.
    const size_t LBefore = LTarget.Requests().size();
    // Not followed: the answer is the redirect itself, and the plain server hears nothing.
    EXPECT_EQ(LClient.Get(LSecure.BaseUrl() + "/start").Status, 302);
    EXPECT_EQ(LTarget.Requests().size(), LBefore);
}

TEST(HttpClientTest, CredentialsFollowARedirectOnlyOnTheirOwnServer)
{
    TTestHttpServer LOther([](const TTestHttpRequest& R) { return TTestHttpAnswer::Status(200, "other " + R.Target); });
    const QByteArray LOtherUrl = LOther.BaseUrl().toUtf8() + "/stolen";
    // /same redirects within this server, /final echoes the Authorization header it received, and
    // any other path redirects to the other server on another port.
    TTestHttpServer LApi([&](const TTestHttpRequest& R) {
        if (R.Target == "/same")
            return TTestHttpAnswer::Found("/final");
        if (R.Target == "/final")
            return TTestHttpAnswer::Status(200, "final " + R.Headers.value("authorization"));
        return TTestHttpAnswer::Found(LOtherUrl);
    });
    THttpClient LClient(5000, 5000);
    const THttpHeaders LBearer = {{"Authorization", "Bearer secret-1"}};

    // The same scheme, host and port: followed, with the header.
    EXPECT_EQ(LClient.Get(LApi.BaseUrl() + "/same", LBearer).Body, "final Bearer secret-1");
    // Another port of the same host is another server: the request fails there and then.
    EXPECT_THROW(LClient.Get(LApi.BaseUrl() + "/elsewhere", LBearer), HttpError);
    // A lower-case header name must be treated the same way as "Authorization".
    EXPECT_THROW(LClient.Get(LApi.BaseUrl() + "/elsewhere", {{"authorization", "Bearer secret-2"}}), HttpError);
    // Give a request that Qt might still send after all a moment to arrive.
    QThread::msleep(200);
    // Whatever did reach the other server must have arrived without an Authorization header.
    for (const TTestHttpRequest& LRequest : LOther.Requests())
        EXPECT_FALSE(LRequest.Headers.contains("authorization")) << LRequest.Target.toStdString();

    // Without credentials a redirect to another server is followed as before.
    EXPECT_EQ(LClient.Get(LApi.BaseUrl() + "/elsewhere").Body, "other /stolen");
}
