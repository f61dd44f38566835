/*
 * Tests the Google sign-in and token handling against local fakes. A sign-in runs Authenticate on
 * a std::async thread while the test thread acts as the browser: it reads the consent address the
 * sign-in opened, asks the fake for it, and sends the resulting redirect over raw sockets to the
 * loopback port the sign-in listens on. TFakeGoogle or a scripted TTestHttpServer answers the
 * authorization, token, user and revoke requests, and logs them so the forms can be checked. Each
 * test gets its own storage holding an OAuth config, and FPort follows the configured redirect
 * port.
 */
#include "sources/GoogleAuth.h"
#include "sources/GoogleCalendarService.h"
#include "storage/AppStorage.h"
#include "support/FakeGoogle.h"
#include "support/SignInBrowser.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include <arpa/inet.h>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tallomir;
using namespace tallomir::test;

namespace {

// A connected socket to 127.0.0.1:APort whose reads and writes give up after two seconds; -1 when refused.
int ConnectLoopback(quint16 APort)
{
    // The two-second timeouts bound every recv and send. A server that keeps a connection open
    // without answering then ends RawGet's read loop instead of hanging the test.
    const int LSocket = socket(AF_INET, SOCK_STREAM, 0);
    timeval LTimeout{2, 0};
    setsockopt(LSocket, SOL_SOCKET, SO_RCVTIMEO, &LTimeout, sizeof LTimeout);
    setsockopt(LSocket, SOL_SOCKET, SO_SNDTIMEO, &LTimeout, sizeof LTimeout);
    sockaddr_in LAddress{};
    LAddress.sin_family = AF_INET;
    LAddress.sin_port = htons(APort);
    LAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(LSocket, reinterpret_cast<sockaddr*>(&LAddress), sizeof LAddress) != 0) {
        close(LSocket);
        return -1;
    }
    return LSocket;
}

// Tests use it after a sign-in ends to show the loopback listener was closed; a refused connection
// gives false.
bool IsListening(quint16 APort)
{
    const int LSocket = ConnectLoopback(APort);
    if (LSocket >= 0)
        close(LSocket);
    return LSocket >= 0;
}

void SendAll(int ASocket, const QByteArray& AData)
{
    for (qsizetype LSent = 0; LSent < AData.size();) {
        // MSG_NOSIGNAL makes a write to a connection the server already closed fail with an error
        // instead of raising SIGPIPE in the test process.
        const ssize_t LCount = send(ASocket, AData.constData() + LSent, size_t(AData.size() - LSent), MSG_NOSIGNAL);
        if (LCount <= 0)
            return;
        // send may take only part of the data; the loop sends the rest.
        LSent += LCount;
    }
}

// One GET as a browser would send it; the whole answer, head and body.
QByteArray RawGet(quint16 APort, const QByteArray& ATarget)
{
    const int LSocket = ConnectLoopback(APort);
    if (LSocket < 0)
        return {};
    // Connection: close has the server close after answering, which ends the read loop below.
    SendAll(LSocket, "GET " + ATarget + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray LAnswer;
    char LBuffer[4096];
    // Reads until the server closes, an error occurs, or the receive timeout passes.
    for (ssize_t LCount; (LCount = recv(LSocket, LBuffer, sizeof LBuffer, 0)) > 0;)
        LAnswer.append(LBuffer, LCount);
    close(LSocket);
    return LAnswer;
}

QByteArray Location(const QByteArray& AAnswer)
{
    // Matches the header name in any case. mid(9) skips "location:", and trimmed removes the space
    // after it and the CR left by splitting on LF.
    for (const QByteArray& LLine : AAnswer.split('\n'))
        if (LLine.toLower().startsWith("location:"))
            return LLine.mid(9).trimmed();
    return {};
}

// What a browser does with the consent page: asks the authorization address and is sent on to the redirect.
// Returns the redirect address (with code and state, or error) without following it.
QUrl ConsentRedirect(const QString& AAuthorizationUrl)
{
    const QUrl LUrl(AAuthorizationUrl);
    return QUrl(QString::fromUtf8(Location(RawGet(quint16(LUrl.port()), LUrl.path(QUrl::FullyEncoded).toUtf8() + "?" +
                                                                            LUrl.query(QUrl::FullyEncoded).toUtf8()))));
}

QByteArray TargetOf(const QUrl& AUrl)
{
    return AUrl.path(QUrl::FullyEncoded).toUtf8() +
           (AUrl.hasQuery() ? "?" + AUrl.query(QUrl::FullyEncoded).toUtf8() : "");
}

// Token is null when the sign-in failed, and Error then holds its message.
struct TSignInResult {
    std::unique_ptr<TGoogleToken> Token;
    QString Error;
};

// The sign-in runs on a task thread, as in the program; the test thread plays the browser.
std::future<TSignInResult> StartSignIn(TGoogleAuthManager& AManager)
{
    // The manager is captured by reference, so it must outlive the future; each test calls get
    // while the manager is in scope. A future from std::async waits in its destructor, so a test
    // that stops early still waits for the sign-in to end.
    return std::async(std::launch::async, [&AManager] {
        TSignInResult LResult;
        try {
            LResult.Token = AManager.Authenticate();
        } catch (const Error& E) {
            LResult.Error = E.Message();
        }
        return LResult;
    });
}

QByteArray FakeData(const QByteArray& ASecret = {}, const QByteArray& AExtra = {})
{
    // Builds data for TFakeGoogle. ASecret fills clientSecret, and AExtra is inserted before the
    // final brace, so it must start with a comma, as in ,"consent":"deny".
    return R"({"clientId":"desk.apps.example","clientSecret":")" + ASecret +
           R"(","user":{"email":"ada@example.com","name":"Ada L"},"accessTokens":["at-1"],"refreshTokens":["rt-1"],)"
           R"("calendars":[{"id":"primary@example.com","summary":"Ada","primary":true,"selected":true,)"
           R"("backgroundColor":"#9fe1e7"}],"events":{"primary@example.com":[{"id":"e1","summary":"Lunch",)"
           R"("start":{"dateTime":"2024-03-15T12:00:00+01:00"},"end":{"dateTime":"2024-03-15T13:00:00+01:00"}}]})" +
           AExtra + "}";
}

class GoogleAuthTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A name with a random id, so no test sees a token another test left.
        FStorage = std::make_unique<TAppStorage>(QStringLiteral("tallomir-auth-") +
                                                 QUuid::createUuid().toString(QUuid::Id128));
        Configure(QStringLiteral("desk.apps.example"), {}, FreeLoopbackPort());
    }

    // Saves the config to storage and keeps the port in FPort, where the raw redirects are sent.
    void Configure(const QString& AClientId, const QString& ASecret, int APort)
    {
        TGoogleOAuthConfig LConfig;
        LConfig.ClientId = AClientId;
        LConfig.ClientSecret = ASecret;
        LConfig.RedirectPort = APort;
        FStorage->SaveOAuthConfig(LConfig);
        FPort = quint16(APort);
    }

    bool TokenStored() const { return FStorage->LoadToken()->IsAuthenticated(); }

    std::unique_ptr<TAppStorage> FStorage;
    quint16 FPort = 0;
};

}  // namespace

TEST(GoogleAuthPkceTest, KnownVerifierGivesTheKnownChallengeAndOwnValuesHaveTheirLengths)
{
    // RFC 7636, Appendix B.
    EXPECT_EQ(TGoogleAuthManager::CodeChallengeFromVerifier("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    // Own verifiers are 64 uppercase hex characters. The challenge is a SHA-256 digest of 32 bytes
    // in base64url without padding: 32 × 4 / 3 = 42.7, rounded up to 43 characters.
    const QString LVerifier = TGoogleAuthManager::GenerateCodeVerifier();
    EXPECT_EQ(LVerifier.size(), 64);
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{64}$").match(LVerifier).hasMatch()) << LVerifier.toStdString();
    EXPECT_EQ(TGoogleAuthManager::CodeChallengeFromVerifier(LVerifier).size(), 43);
    EXPECT_NE(TGoogleAuthManager::RandomHexToken(), TGoogleAuthManager::RandomHexToken());
}

TEST(GoogleAuthPkceTest, AuthorizationAddressHasItsParametersInOrder)
{
    const TScopedEnv LEndpoint("TALLOMIR_GOOGLE_AUTHORIZATION_ENDPOINT", "http://127.0.0.1:9/");
    TGoogleOAuthConfig LConfig;
    LConfig.ClientId = QStringLiteral("id 1.apps");
    // The comparison fixes the parameter order and the encoding. Spaces in the client id and the
    // scope become +, and the redirect URI is percent-encoded.
    EXPECT_EQ(TGoogleAuthManager::BuildAuthorizationUrl(LConfig, "http://127.0.0.1:53682/", "ch-_", "ABC"),
              "http://127.0.0.1:9/o/oauth2/v2/auth?client_id=id+1.apps&redirect_uri=http%3A%2F%2F127.0.0.1%3A53682%2F"
              "&response_type=code&scope=openid+email+profile+https%3A%2F%2Fwww.googleapis.com%2Fauth%2Fcalendar."
              "readonly&access_type=offline&prompt=consent&code_challenge=ch-_&code_challenge_method=S256&state=ABC");
}

TEST_F(GoogleAuthTest, SignInAgainstTheFakeSavesTheTokenWithTheUserAndSendsTheSecretOnlyWhenThereIsOne)
{
    struct TCase {
        QByteArray FakeSecret;
        QString ConfigSecret;
    };
    // In the first case the config secret is only spaces and counts as none, so no client_secret
    // goes with the token request. In the second case the secret is sent as the form's last field.
    for (const TCase& LCase : {TCase{"", "   "}, TCase{"s3cret", "s3cret"}}) {
        SCOPED_TRACE(LCase.ConfigSecret.toStdString());
        TFakeGoogle LFake(FakeData(LCase.FakeSecret));
        ASSERT_NE(LFake.Port(), 0) << LFake.ErrorOutput().toStdString();
        const TScopedGoogleEndpoints LEndpoints(LFake.BaseUrl());
        const TSignInBrowser LBrowser;
        Configure(QStringLiteral("desk.apps.example"), LCase.ConfigSecret, FreeLoopbackPort());
        FStorage->ClearToken();
        TGoogleAuthManager LManager(FStorage.get());

        auto LSignIn = StartSignIn(LManager);
        // The fake's consent page redirects to the loopback port with a code and the state. The
        // address is returned without being followed.
        const QUrl LRedirect = ConsentRedirect(LBrowser.WaitForOpenedUrl());
        EXPECT_EQ(LRedirect.toString(QUrl::RemoveQuery), QStringLiteral("http://127.0.0.1:%1/").arg(FPort));
        EXPECT_TRUE(RawGet(FPort, TargetOf(LRedirect)).contains("Tallomir connected"));
        const TSignInResult LResult = LSignIn.get();

        ASSERT_TRUE(LResult.Token) << LResult.Error.toStdString();
        EXPECT_EQ(LResult.Token->UserEmail, "ada@example.com");
        EXPECT_EQ(LResult.Token->UserName, "Ada L");
        EXPECT_EQ(LResult.Token->TokenType, "Bearer");
        EXPECT_TRUE(LResult.Token->Scope.endsWith("calendar.readonly"));
        // Expiry times count in days. The fake's token lasts 3599 seconds, so the expected expiry
        // is now plus 3599 / SecsPerDay, within 30 seconds.
        EXPECT_NEAR(LResult.Token->ExpiryUtc, Clock::NowUtc() + 3599 / SecsPerDay, 30 / SecsPerDay);
        const auto LStored = FStorage->LoadToken();
        EXPECT_EQ(LStored->RefreshToken, LResult.Token->RefreshToken);
        EXPECT_EQ(LStored->UserEmail, "ada@example.com");
        EXPECT_FALSE(IsListening(FPort));

        const QByteArray LLog = LFake.RequestLog();
        // Finds the token request's form as recorded in the fake's log. The form runs to the next
        // double quote, where the log's string ends.
        const qsizetype LForm = LLog.indexOf("client_id=desk.apps.example&code=4%2F0");
        ASSERT_GE(LForm, 0) << LLog.toStdString();
        const QByteArray LFormText = LLog.mid(LForm, LLog.indexOf('"', LForm) - LForm);
        EXPECT_TRUE(LFormText.contains("&code_verifier=") &&
                    LFormText.contains("&grant_type=authorization_code"
                                       "&redirect_uri=http%3A%2F%2F127.0.0.1"));
        EXPECT_EQ(LFormText.contains("client_secret"), !LCase.FakeSecret.isEmpty());
        if (!LCase.FakeSecret.isEmpty()) {
            EXPECT_TRUE(LFormText.endsWith("&client_secret=s3cret"));
        }
    }
}

TEST_F(GoogleAuthTest, TheFirstRequestWithTheSignInsStateDecidesIt)
{
    struct TCase {
        const char* Name;
        // The requests sent to the loopback server, made from the consent redirect.
        std::function<std::vector<QByteArray>(const QUrl&)> Requests;
        QString Error;  // empty: signed in
        QByteArray FirstPage;
    };
    // Replaces one query item, or adds it if absent, keeps the others, and returns the request
    // target.
    const auto LWith = [](const QUrl& AUrl, const QString& AName, const QString& AValue) {
        QUrlQuery LQuery(AUrl);
        LQuery.removeQueryItem(AName);
        LQuery.addQueryItem(AName, AValue);
        QUrl LResult(AUrl);
        LResult.setQuery(LQuery);
        return TargetOf(LResult);
    };
    // Each case sends its requests in order, and the first response page is checked. A state
    // differing only in case still signs in. An error added to the real redirect ends the sign-in
    // with that error, and an empty code ends it with the missing-code message.
    const std::vector<TCase> LCases = {
        {"state differing only in case",
         [&](const QUrl& U) { return std::vector{LWith(U, "state", QUrlQuery(U).queryItemValue("state").toLower())}; },
         {},
         "Tallomir connected"},
        {"error together with code", [&](const QUrl& U) { return std::vector{LWith(U, "error", "access_denied")}; },
         "access_denied", "Access cancelled"},
        {"no code", [&](const QUrl& U) { return std::vector{LWith(U, "code", "")}; },
         "Google did not return any authorization code.", "Tallomir connected"},
        // Requests without the state, as any page or program on the machine can send, are ignored.
        {"site icon first, then the real redirect",
         [&](const QUrl& U) {
             // The request without state gets the refusal page, and the real redirect after it
             // still signs in.
             return std::vector<QByteArray>{"/favicon.ico", TargetOf(U)};
         },
         {},
         "Invalid OAuth request."},
        {"forged error without state, then the real redirect",
         [&](const QUrl& U) {
             return std::vector<QByteArray>{"/?error=x", TargetOf(U)};
         },
         {},
         "Invalid OAuth request."},
        {"wrong state with a code, then the real redirect",
         [&](const QUrl& U) {
             // Both a made-up state and a different hex state are refused before the real one
             // arrives.
             return std::vector<QByteArray>{"/?state=wrong&code=c", LWith(U, "state", "0123"), TargetOf(U)};
         },
         {},
         "Invalid OAuth request."},
        {"real redirect, then a forged one",
         [&](const QUrl& U) {
             // The real redirect decides, and the forged error after it does not change the
             // result.
             return std::vector{TargetOf(U), LWith(U, "error", "x")};
         },
         {},
         "Tallomir connected"},
    };
    // One fake serves all cases; each case clears the stored token and makes a new manager.
    TFakeGoogle LFake(FakeData());
    ASSERT_NE(LFake.Port(), 0);
    const TScopedGoogleEndpoints LEndpoints(LFake.BaseUrl());
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Name);
        FStorage->ClearToken();
        const TSignInBrowser LBrowser;
        TGoogleAuthManager LManager(FStorage.get());
        auto LSignIn = StartSignIn(LManager);
        const QUrl LRedirect = ConsentRedirect(LBrowser.WaitForOpenedUrl());
        std::vector<QByteArray> LPages;
        for (const QByteArray& LTarget : LCase.Requests(LRedirect))
            LPages.push_back(RawGet(FPort, LTarget));
        const TSignInResult LResult = LSignIn.get();
        EXPECT_EQ(LResult.Error, LCase.Error);
        EXPECT_EQ(bool(LResult.Token), LCase.Error.isEmpty());
        EXPECT_EQ(TokenStored(), LCase.Error.isEmpty());
        ASSERT_FALSE(LPages.empty());
        // Whatever the outcome, the first page is HTML with a 200 status.
        EXPECT_TRUE(LPages[0].startsWith("HTTP/1.1 200") && LPages[0].contains("text/html; charset=utf-8"));
        EXPECT_TRUE(LPages[0].contains(LCase.FirstPage)) << LPages[0].toStdString();
        EXPECT_FALSE(IsListening(FPort));
    }
}

TEST_F(GoogleAuthTest, ConsentRefusedEndsWithGooglesErrorAndSavesNothing)
{
    // The consent setting makes the fake redirect with error access_denied instead of a code.
    TFakeGoogle LFake(FakeData({}, R"(,"consent":"deny")"));
    const TScopedGoogleEndpoints LEndpoints(LFake.BaseUrl());
    const TSignInBrowser LBrowser;
    TGoogleAuthManager LManager(FStorage.get());
    auto LSignIn = StartSignIn(LManager);
    EXPECT_TRUE(RawGet(FPort, TargetOf(ConsentRedirect(LBrowser.WaitForOpenedUrl()))).contains("Access cancelled"));
    EXPECT_EQ(LSignIn.get().Error, "access_denied");
    EXPECT_FALSE(TokenStored());
    EXPECT_FALSE(IsListening(FPort));
}

TEST_F(GoogleAuthTest, MalformedAndJunkConnectionsDoNotStopTheRealRedirect)
{
    TFakeGoogle LFake(FakeData());
    const TScopedGoogleEndpoints LEndpoints(LFake.BaseUrl());
    const TSignInBrowser LBrowser;
    TGoogleAuthManager LManager(FStorage.get());
    auto LSignIn = StartSignIn(LManager);
    const QUrl LRedirect = ConsentRedirect(LBrowser.WaitForOpenedUrl());

    // Malformed requests get an error status (or are dropped) and never reach the sign-in.
    struct TCase {
        QByteArray Request;
        QByteArray Status;  // empty: the connection may simply be dropped
    };
    // A POST gets 405, and a missing request line or a relative target gets 400. A 20000-byte
    // header gets 431 unless the server simply drops the connection.
    const std::vector<TCase> LCases = {
        {"POST /?code=x HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 405"},
        {"HELLO\r\n\r\n", "HTTP/1.1 400"},
        {"GET relative?code=x HTTP/1.1\r\n\r\n", "HTTP/1.1 400"},
        {"GET / HTTP/1.1\r\nX: " + QByteArray(20000, 'a') + "\r\n\r\n", ""},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Request.left(30).toStdString());
        const int LSocket = ConnectLoopback(FPort);
        ASSERT_GE(LSocket, 0);
        SendAll(LSocket, LCase.Request);
        // The buffer is zeroed and read one byte short, so it stays NUL-terminated for QByteArray.
        char LBuffer[64] = {};
        const ssize_t LCount = recv(LSocket, LBuffer, sizeof LBuffer - 1, 0);
        close(LSocket);
        // A case without a status passes when no answer comes at all.
        if (!LCase.Status.isEmpty() || LCount > 0) {
            EXPECT_TRUE(QByteArray(LBuffer).startsWith(LCase.Status.isEmpty() ? "HTTP/1.1 431" : LCase.Status))
                << LBuffer;
        }
    }

    // Then a flood.
    const QByteArray LHugeHeader = "GET /?code=x HTTP/1.1\r\nX-Junk: " + QByteArray(1024 * 1024, 'a') + "\r\n\r\n";
    const std::vector<QByteArray> LJunk = {
        {},                                             // connects and says nothing
        "GET /?code=x&state=y HTTP/1.1\r\nHost: 127.",  // half a request
        "HELLO\r\n\r\n",                                // no request line
        "POST /?code=x HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc",
        "GET relative HTTP/1.1\r\n\r\n",
    };
    std::vector<int> LOpen;
    // Opens 1000 connections. Every hundredth one (I = 99, 199 …), ten in all, sends a 1 MiB
    // header; the rest cycle through the five junk kinds, so I = 7 sends LJunk[2]. At most 200
    // stay open at once, with the oldest closed first.
    for (int I = 0; I < 1000; ++I) {
        const int LSocket = ConnectLoopback(FPort);
        ASSERT_GE(LSocket, 0) << I;
        SendAll(LSocket, I % 100 == 99 ? LHugeHeader : LJunk[size_t(I) % LJunk.size()]);
        LOpen.push_back(LSocket);
        // Some stay open while the real redirect arrives; the rest are closed by the client.
        if (LOpen.size() > 200) {
            close(LOpen.front());
            LOpen.erase(LOpen.begin());
        }
    }
    // The real redirect still gets through after the flood.
    EXPECT_TRUE(RawGet(FPort, TargetOf(LRedirect)).contains("Tallomir connected"));
    const TSignInResult LResult = LSignIn.get();
    EXPECT_TRUE(LResult.Token) << LResult.Error.toStdString();
    for (const int LSocket : LOpen)
        close(LSocket);
    EXPECT_FALSE(IsListening(FPort));
}

TEST_F(GoogleAuthTest, PortHeldByAnotherProgramSignsInOnAFreePortWithHeadlessChromium)
{
    // Needs a real browser, so the test is skipped where chromium is not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
        GTEST_SKIP() << "chromium is not installed";
    // A server bound to a port the system picks stands for another program, and the config asks
    // for that same port.
    QTcpServer LSquatter;
    ASSERT_TRUE(LSquatter.listen(QHostAddress::LocalHost, 0));
    Configure(QStringLiteral("desk.apps.example"), {}, LSquatter.serverPort());
    TFakeGoogle LFake(FakeData());
    ASSERT_NE(LFake.Port(), 0);
    const TScopedGoogleEndpoints LEndpoints(LFake.BaseUrl());
    const TSignInBrowser LBrowser(TSignInBrowser::TKind::Chromium);
    QStringList LLog;
    std::mutex LLogLock;
    // The log callback runs on the sign-in thread, hence the mutex around the list.
    TGoogleAuthManager LManager(FStorage.get(), nullptr, [&](const QString& AText) {
        const std::lock_guard LGuard(LLogLock);
        LLog << AText;
    });
    // Gives the headless browser up to a minute to deliver the redirect.
    LManager.SetRedirectWaitMs(60000);
    const TSignInResult LResult = StartSignIn(LManager).get();
    ASSERT_TRUE(LResult.Token) << LResult.Error.toStdString();

    // The port the system chose is in the log, in the consent page's address and in the token request.
    ASSERT_EQ(LLog.size(), 1);
    const QRegularExpressionMatch LMatch =
        QRegularExpression(QStringLiteral("^OAuth2: port %1 is in use; this sign-in listens on port (\\d+) of "
                                          "127\\.0\\.0\\.1 instead\\.$")
                               .arg(FPort))
            .match(LLog[0]);
    ASSERT_TRUE(LMatch.hasMatch()) << LLog[0].toStdString();
    // Builds the captured port as it appears percent-encoded inside redirect_uri.
    const QByteArray LRedirect = "http%3A%2F%2F127.0.0.1%3A" + LMatch.captured(1).toUtf8() + "%2F";
    EXPECT_TRUE(LBrowser.WaitForOpenedUrl().contains(QString::fromUtf8("redirect_uri=" + LRedirect)));
    EXPECT_TRUE(LFake.RequestLog().contains("&redirect_uri=" + LRedirect));
    // The setting stays as it was.
    EXPECT_EQ(FStorage->LoadOAuthConfig()->RedirectPort, int(FPort));
    EXPECT_FALSE(IsListening(quint16(LMatch.captured(1).toUInt())));
}

TEST_F(GoogleAuthTest, TimeOutCancelAndShutdownEndTheWaitAndSaveNothing)
{
    // Nothing needs to answer at port 9, because these cases end during the wait for the redirect.
    const TScopedGoogleEndpoints LEndpoints(QStringLiteral("http://127.0.0.1:9"));
    struct TCase {
        const char* Name;
        std::function<void(TGoogleAuthManager&, THttpCancelToken&)> Stop;
        QString Error;
    };
    // A 300 ms wait ends by time-out. CancelSignIn and the shared cancel token each end a
    // one-minute wait early with the same message.
    const std::vector<TCase> LCases = {
        {"time-out", [](TGoogleAuthManager&, THttpCancelToken&) {}, "OAuth timeout: no response from the browser."},
        {"cancel", [](TGoogleAuthManager& M, THttpCancelToken&) { M.CancelSignIn(); }, "Authentication not completed."},
        {"shutdown", [](TGoogleAuthManager&, THttpCancelToken& C) { C.Cancel(); }, "Authentication not completed."},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Name);
        const TSignInBrowser LBrowser;
        auto LShutdown = std::make_shared<THttpCancelToken>();
        TGoogleAuthManager LManager(FStorage.get(), LShutdown);
        LManager.SetRedirectWaitMs(LCase.Error.startsWith("OAuth timeout") ? 300 : 60000);
        auto LSignIn = StartSignIn(LManager);
        ASSERT_FALSE(LBrowser.WaitForOpenedUrl().isEmpty());
        // Timing starts after the consent address was opened; each way of stopping must end the
        // wait within two seconds.
        QElapsedTimer LTimer;
        LTimer.start();
        LCase.Stop(LManager, *LShutdown);
        EXPECT_EQ(LSignIn.get().Error, LCase.Error);
        EXPECT_LT(LTimer.elapsed(), 2000);
        EXPECT_FALSE(TokenStored());
        EXPECT_FALSE(IsListening(FPort));
    }
}

TEST_F(GoogleAuthTest, TokenAnswersThatFailTheSignIn)
{
    struct TCase {
        QByteArray TokenAnswer;
        QString Error;
    };
    // Non-JSON and a JSON array are both invalid. error_description wins over error. An answer
    // without refresh_token also fails the sign-in.
    const std::vector<TCase> LCases = {
        {"<html>bad gateway</html>", "Invalid OAuth response."},
        {R"(["a"])", "Invalid OAuth response."},
        {R"({"error":"invalid_grant","error_description":"Bad code"})", "Bad code"},
        {R"({"error":"invalid_grant"})", "invalid_grant"},
        {R"({"access_token":"a","expires_in":3600})",
         "Google did not return a refresh token. Check the desktop OAuth client."},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.TokenAnswer.toStdString());
        // A scripted Google: the consent page sends the browser straight back with a code.
        TTestHttpServer LGoogle([&](const TTestHttpRequest& R) {
            if (R.Target.startsWith("/o/oauth2/v2/auth")) {
                const QUrlQuery LQuery(QUrl(QString::fromUtf8(R.Target)).query());
                TTestHttpAnswer LAnswer = TTestHttpAnswer::Status(302);
                // Inserts a Location header before the blank line that ends the head, pointing at
                // the redirect URI with code c1 and the state the sign-in sent.
                LAnswer.Raw.replace(
                    "\r\n\r\n", "\r\nLocation: " + LQuery.queryItemValue("redirect_uri", QUrl::FullyDecoded).toUtf8() +
                                    "?code=c1&state=" + LQuery.queryItemValue("state").toUtf8() + "\r\n\r\n");
                return LAnswer;
            }
            if (R.Target == "/token")
                return TTestHttpAnswer::Status(400, LCase.TokenAnswer, "application/json");
            return TTestHttpAnswer::Status(200, R"({"email":"x@example.com"})", "application/json");
        });
        const TScopedGoogleEndpoints LEndpoints(LGoogle.BaseUrl());
        const TSignInBrowser LBrowser;
        TGoogleAuthManager LManager(FStorage.get());
        auto LSignIn = StartSignIn(LManager);
        // The page returned for the redirect is not checked; only the sign-in result is.
        RawGet(FPort, TargetOf(ConsentRedirect(LBrowser.WaitForOpenedUrl())));
        EXPECT_EQ(LSignIn.get().Error, LCase.Error);
        EXPECT_FALSE(TokenStored());
    }
}

TEST_F(GoogleAuthTest, EnsureValidTokenRefreshesOnlyWhenNeeded)
{
    struct TCase {
        const char* Name;
        QString AccessToken;
        QString RefreshToken;
        double ExpiresInSeconds;
        bool Expected;
        bool Refreshed;
    };
    // An expiry of 0 means none is known and counts as valid. A refresh happens when the token
    // expires within a minute (30 s here) or has no access token. An expired token without a
    // refresh token gives false and sends no request. With a refresh token the fake does not know,
    // the request goes out and is refused.
    const std::vector<TCase> LCases = {
        {"valid for long", "at-1", "rt-1", 3600, true, false},
        {"no expiry known", "at-1", "rt-1", 0, true, false},
        {"expires within a minute", "at-1", "rt-1", 30, true, true},
        {"no access token", "", "rt-1", 3600, true, true},
        {"no refresh token", "at-1", "", -60, false, false},
        {"refresh refused", "at-1", "rt-unknown", -60, false, false},
    };
    // The fake's refresh answer leaves out the scope, so the old scope must remain.
    TFakeGoogle LFake(FakeData({}, R"(,"refreshOmitsScope":true)"));
    const TScopedGoogleEndpoints LEndpoints(LFake.BaseUrl());
    TGoogleAuthManager LManager(FStorage.get());
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Name);
        FStorage->ClearToken();
        auto LToken = std::make_unique<TGoogleToken>();
        LToken->AccessToken = LCase.AccessToken;
        LToken->RefreshToken = LCase.RefreshToken;
        LToken->Scope = QStringLiteral("old scope");
        LToken->UserEmail = QStringLiteral("kept@example.com");
        // Converts seconds to days; 0 stays 0.
        LToken->ExpiryUtc = LCase.ExpiresInSeconds == 0 ? 0 : Clock::NowUtc() + LCase.ExpiresInSeconds / SecsPerDay;
        const TGoogleToken LBefore = *LToken;
        EXPECT_EQ(LManager.EnsureValidToken(LToken), LCase.Expected);
        EXPECT_EQ(LToken->AccessToken != LBefore.AccessToken, LCase.Refreshed);
        EXPECT_EQ(LToken->RefreshToken, LBefore.RefreshToken);
        EXPECT_EQ(LToken->Scope, "old scope");
        EXPECT_EQ(LToken->UserEmail, "kept@example.com");
        // Storage is cleared in each case, so it holds a token only when a refresh saved one.
        EXPECT_EQ(FStorage->LoadToken()->AccessToken, LCase.Refreshed ? LToken->AccessToken : QString());
        if (LCase.Refreshed) {
            EXPECT_NEAR(LToken->ExpiryUtc, Clock::NowUtc() + 3599 / SecsPerDay, 30 / SecsPerDay);
        }
    }
    // A refresh request only went out where the token had a refresh token and needed one.
    EXPECT_EQ(LFake.RequestLog().count("grant_type=refresh_token"), 3);
}

TEST_F(GoogleAuthTest, RefreshFillsTheUserWhenMissingAndLoadsTheStoredTokenForNone)
{
    TFakeGoogle LFake(FakeData());
    const TScopedGoogleEndpoints LEndpoints(LFake.BaseUrl());
    TGoogleToken LStored;
    LStored.RefreshToken = QStringLiteral("rt-1");
    FStorage->SaveToken(LStored);
    TGoogleAuthManager LManager(FStorage.get());
    // A null pointer makes the manager load the stored token, which has only a refresh token. The
    // refresh fills in the user from the fake, since none was saved.
    std::shared_ptr<TGoogleToken> LToken;
    ASSERT_TRUE(LManager.EnsureValidToken(LToken));
    ASSERT_TRUE(LToken);
    EXPECT_EQ(LToken->UserEmail, "ada@example.com");
    EXPECT_FALSE(LToken->Scope.isEmpty());
    EXPECT_EQ(FStorage->LoadToken()->UserEmail, "ada@example.com");
}

TEST_F(GoogleAuthTest, RefreshRaisesOnNetworkFailureAndRefusesWithoutConfiguration)
{
    TGoogleToken LExpired;
    LExpired.AccessToken = QStringLiteral("at");
    LExpired.RefreshToken = QStringLiteral("rt");
    LExpired.ExpiryUtc = Clock::NowUtc() - 1;
    // Uses a free port with nothing listening, so the refresh cannot connect and throws HttpError.
    const TScopedGoogleEndpoints LEndpoints(QStringLiteral("http://127.0.0.1:%1").arg(FreeLoopbackPort()));
    TGoogleAuthManager LManager(FStorage.get());
    auto LToken = std::make_unique<TGoogleToken>(LExpired);
    EXPECT_THROW(LManager.EnsureValidToken(LToken), HttpError);
    Configure(QStringLiteral("  "), {}, FPort);
    // With a blank client id, the same expired token gives false instead of throwing.
    EXPECT_FALSE(LManager.EnsureValidToken(LToken));
}

TEST_F(GoogleAuthTest, LogoutRevokesTheGrantAndAlwaysDeletesTheStoredToken)
{
    TFakeGoogle LFake(FakeData());
    const TScopedGoogleEndpoints LEndpoints(LFake.BaseUrl());
    QStringList LLog;
    TGoogleAuthManager LManager(FStorage.get(), nullptr, [&](const QString& AText) { LLog << AText; });
    struct TCase {
        QString AccessToken;
        QString RefreshToken;
        QByteArray Revoked;  // the form sent, empty for none
    };
    // The refresh token revokes the whole grant; the access token is sent only when there is nothing else.
    const std::vector<TCase> LCases = {
        {"at-1", "rt-1", "token=rt-1"},
        {"", "rt-1", "token=rt-1"},
        {"at-1", "", "token=at-1"},
        {"", "", ""},
    };
    for (const TCase& LCase : LCases) {
        SCOPED_TRACE(LCase.Revoked.toStdString());
        TGoogleToken LToken;
        LToken.AccessToken = LCase.AccessToken;
        LToken.RefreshToken = LCase.RefreshToken;
        FStorage->SaveToken(LToken);
        // The request log of the fake service ends with the request for it, after the revocation if any.
        const QByteArray LSent = R"("target":"/revoke","authorization":"","body":")" + LCase.Revoked + R"("},)";
        const qsizetype LBefore = LFake.RequestLog().count("/revoke");
        LManager.Logout(&LToken);
        EXPECT_FALSE(TokenStored());
        const QByteArray LRequests = LFake.RequestLog();
        EXPECT_EQ(LRequests.count("/revoke") - LBefore, LCase.Revoked.isEmpty() ? 0 : 1);
        if (!LCase.Revoked.isEmpty()) {
            // Cutting at the last { removes the final log entry, so the revoke must be the entry
            // before it.
            EXPECT_TRUE(LRequests.left(LRequests.lastIndexOf("{")).endsWith(LSent)) << LRequests.toStdString();
        }
    }
    // A null token logs nothing, like the four cases above.
    LManager.Logout(nullptr);
    EXPECT_TRUE(LLog.isEmpty()) << LLog.join('\n').toStdString();

    // Google out of reach: the token is forgotten all the same, and the log says the grant was not revoked.
    const TScopedGoogleEndpoints LNowhere(QStringLiteral("http://127.0.0.1:%1").arg(FreeLoopbackPort()));
    TGoogleToken LToken;
    LToken.RefreshToken = QStringLiteral("rt-1");
    FStorage->SaveToken(LToken);
    // No exception, even though the revoke cannot be sent.
    EXPECT_NO_THROW(LManager.Logout(&LToken));
    EXPECT_FALSE(TokenStored());
    ASSERT_EQ(LLog.size(), 1);
    EXPECT_TRUE(
        LLog[0].startsWith("OAuth2: the revocation could not be sent to Google; the local token was deleted anyway: "))
        << LLog[0].toStdString();
}

TEST_F(GoogleAuthTest, SignInWithHeadlessChromiumThenReadsCalendarsAndEvents)
{
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
        GTEST_SKIP() << "chromium is not installed";
    TFakeGoogle LFake(FakeData());
    ASSERT_NE(LFake.Port(), 0);
    const TScopedGoogleEndpoints LEndpoints(LFake.BaseUrl());
    const TSignInBrowser LBrowser(TSignInBrowser::TKind::Chromium);
    TGoogleAuthManager LManager(FStorage.get());
    LManager.SetRedirectWaitMs(60000);
    const TSignInResult LResult = StartSignIn(LManager).get();
    ASSERT_TRUE(LResult.Token) << LResult.Error.toStdString();
    EXPECT_EQ(LResult.Token->UserEmail, "ada@example.com");
    EXPECT_FALSE(IsListening(FPort));

    // The signed-in token then works for the calendar service against the same fake, which returns
    // one calendar and its one event in March 2024.
    const TGoogleCalendarService LService;
    const TCalendarList LCalendars = LService.FetchCalendars(*LResult.Token);
    ASSERT_EQ(LCalendars.size(), 1u);
    EXPECT_EQ(LCalendars[0]->Summary, "Ada");
    const TEventList LEvents = LService.FetchEvents(*LResult.Token, {LCalendars[0]->Id}, LCalendars,
                                                    EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    ASSERT_EQ(LEvents.size(), 1u);
    EXPECT_EQ(LEvents[0]->Title, "Lunch");
    EXPECT_EQ(LEvents[0]->CalendarName, "Ada");
    EXPECT_EQ(LEvents[0]->StartAt, EncodeDateTime(2024, 3, 15, 12, 0, 0));
}
