/*
 * Signs a user in to Google with OAuth, PKCE and a loopback redirect, then keeps the token fresh.
 * Authenticate resets the shared sign-in state under FLock, starts a TLoopbackServer, opens the
 * browser at the authorization URL and blocks in WaitForRedirect. The server calls
 * HandleCommandGet, which records the code or error and wakes the waiter through FWaitEvent. The
 * code is then exchanged for tokens, user information is fetched and the token is saved through
 * TAppStorage. CancelSignIn or the shutdown token end the wait early. EnsureValidToken refreshes a
 * token near expiry, and Logout revokes and clears it.
 */
#include "sources/GoogleAuth.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/Clock.h"
#include "model/Json.h"
#include "model/Text.h"
#include "model/UrlEncode.h"
#include "platform/DesktopOpener.h"
#include "sources/Endpoints.h"
#include "sources/LoopbackServer.h"
#include "storage/AppStorage.h"

#include <QCryptographicHash>
#include <QUuid>

#include <chrono>

namespace tallomir {

namespace {

// Token, revocation and user-information answers are small.
constexpr qint64 MaxAnswerBytes = 1024 * 1024;
// How often a waiting sign-in looks at the shutdown switch.
constexpr int ShutdownPollMs = 100;

// Used when an answer has no token_type.
const QString BearerTokenType = QStringLiteral("Bearer");

// The answer as a JSON object, or nullopt when it is anything else.
std::optional<TJson> ParseObject(const QString& AText)
{
    // Arrays and scalars are turned into nullopt so that later JsonStr lookups only ever see an
    // object.
    std::optional<TJson> LJson = ParseJsonText(AText.toStdString());
    if (LJson && !LJson->is_object())
        LJson.reset();
    return LJson;
}

void SetExpiry(TGoogleToken& AToken, const TJson& AAnswer)
{
    // Falls back to DefaultLifetimeSeconds when the answer has no expires_in.
    const qint32 LSeconds = JsonInt(&AAnswer, "expires_in", TGoogleAuthManager::DefaultLifetimeSeconds);
    AToken.ExpiryUtc = Clock::NowUtc() + LSeconds / SecsPerDay;
}

// The client secret is sent only when there is one; a secret of blanks counts as none.
QString ClientSecretField(const TGoogleOAuthConfig& AConfig)
{
    if (TrimControl(AConfig.ClientSecret).isEmpty())
        return {};
    return QStringLiteral("&client_secret=") + UrlEncode(AConfig.ClientSecret);
}

THttpHeaders BearerHeader(const QString& AAccessToken)
{
    // The header value is sent as UTF-8 bytes.
    return {{QByteArrayLiteral("Authorization"), (QStringLiteral("Bearer ") + AAccessToken).toUtf8()}};
}

}  // namespace

// The same cancel token is held as FShutdown and handed to the HTTP client.
TGoogleAuthManager::TGoogleAuthManager(TAppStorage* AStorage, std::shared_ptr<const THttpCancelToken> ACancel,
                                       TAuthLogProc ALog)
    : FStorage(AStorage),
      FShutdown(ACancel),
      FLog(std::move(ALog)),
      FHttpClient(ConnectTimeoutMs, ResponseTimeoutMs, DeadlineMs, MaxAnswerBytes, ACancel)
{
}

void TGoogleAuthManager::Log(const QString& AText) const
{
    if (FLog)
        FLog(AText);
}

TGoogleAuthManager::~TGoogleAuthManager()
{
    // The server was given this manager, so it is stopped before the manager goes away.
    StopLoopbackServer();
}

void TGoogleAuthManager::ResetHttpClient()
{
    FHttpClient.Reset();
}

void TGoogleAuthManager::SetHttpTimeouts(int AConnectTimeoutMs, int AResponseTimeoutMs)
{
    FHttpClient.SetTimeouts(AConnectTimeoutMs, AResponseTimeoutMs);
}

std::unique_ptr<TGoogleToken> TGoogleAuthManager::LoadStoredToken() const
{
    return FStorage->LoadToken();
}

std::unique_ptr<TGoogleOAuthConfig> TGoogleAuthManager::LoadOAuthConfig() const
{
    return FStorage->LoadOAuthConfig();
}

void TGoogleAuthManager::SaveOAuthConfig(const TGoogleOAuthConfig& AConfig) const
{
    FStorage->SaveOAuthConfig(AConfig);
}

QString TGoogleAuthManager::RandomHexToken()
{
    // An Id128 UUID is 32 hex digits. Uppercasing matches the case-insensitive state check in
    // HandleCommandGet.
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

QString TGoogleAuthManager::GenerateCodeVerifier()
{
    // Two tokens give a 64-character verifier.
    return RandomHexToken() + RandomHexToken();
}

QString TGoogleAuthManager::CodeChallengeFromVerifier(const QString& AVerifier)
{
    // SHA-256 gives 32 bytes, which become 43 unpadded base64url characters, as the S256 method
    // expects.
    const QByteArray LHash = QCryptographicHash::hash(AVerifier.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(LHash.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString TGoogleAuthManager::BuildAuthorizationUrl(const TGoogleOAuthConfig& AConfig, const QString& ARedirectUri,
                                                  const QString& AChallenge, const QString& AState)
{
    // openid, email and profile let FetchUserInfo read the user's email and name.
    const QString LScope = QStringLiteral("openid email profile ") + Endpoints::GoogleCalendarReadOnlyScope();
    // access_type=offline together with prompt=consent is what asks Google for a refresh token,
    // which ExchangeCodeForToken requires.
    return Endpoints::GoogleAuthorizationEndpoint() + QStringLiteral("/o/oauth2/v2/auth") +
           QStringLiteral("?client_id=") + UrlEncode(AConfig.ClientId) + QStringLiteral("&redirect_uri=") +
           UrlEncode(ARedirectUri) + QStringLiteral("&response_type=code") + QStringLiteral("&scope=") +
           UrlEncode(LScope) + QStringLiteral("&access_type=offline") + QStringLiteral("&prompt=consent") +
           QStringLiteral("&code_challenge=") + UrlEncode(AChallenge) + QStringLiteral("&code_challenge_method=S256") +
           QStringLiteral("&state=") + UrlEncode(AState);
}

void TGoogleAuthManager::StopLoopbackServer()
{
    if (!FServer)
        return;
    FServer->Stop();
    FServer.reset();
}

void TGoogleAuthManager::StartLoopbackServer(int AConfiguredPort)
{
    // The new server is stored before Start, so StopLoopbackServer can reach it even if Start
    // throws.
    FServer = std::make_unique<TLoopbackServer>(this, AConfiguredPort);
    try {
        FServer->Start();
    } catch (const LoopbackPortInUseError&) {
        // Google lets desktop clients come back to any loopback port, so a port taken by another program need
        // not stop the sign-in.
        FServer = std::make_unique<TLoopbackServer>(this, 0);
        // Asks for port 0; the port actually taken is read back from Port() for the log and the
        // redirect URI.
        FServer->Start();
        Log(FormatText(AppTexts.LogOAuthPortInUseFmt, {AConfiguredPort, static_cast<int>(FServer->Port())}));
    }
}

std::unique_ptr<TGoogleToken> TGoogleAuthManager::Authenticate()
{
    std::unique_ptr<TGoogleOAuthConfig> LConfig = LoadOAuthConfig();
    // However the sign-in ends, the port is closed and late redirects change nothing.
    struct TGuard {
        TGoogleAuthManager* Manager;
        // Declared before the first throw, so every exit, including the configuration check,
        // clears FSignInRunning.
        ~TGuard()
        {
            Manager->StopLoopbackServer();
            const std::lock_guard LLock(Manager->FLock);
            Manager->FSignInRunning = false;
        }
    } LGuard{this};

    if (!LConfig->IsConfigured())
        throw Error(AppTexts.AuthConfigureOAuthFirst);

    // Closes a server left from an earlier attempt before its state is replaced.
    StopLoopbackServer();
    QString LState;
    {
        const std::lock_guard LLock(FLock);
        FAuthCode.clear();
        FAuthError.clear();
        // A new state on each sign-in means a late redirect from an earlier attempt fails the
        // check in HandleCommandGet.
        FAuthState = RandomHexToken();
        FSignalled = false;
        FCancelled = false;
        // Set before the server starts, so the first redirect can already be accepted.
        FSignInRunning = true;
        LState = FAuthState;
    }

    StartLoopbackServer(LConfig->RedirectPort);

    const QString LVerifier = GenerateCodeVerifier();
    const QString LChallenge = CodeChallengeFromVerifier(LVerifier);
    // The port actually listened on, which the token request repeats.
    const QString LRedirectUri = QStringLiteral("http://127.0.0.1:%1/").arg(FServer->Port());
    OpenWithDesktop(BuildAuthorizationUrl(*LConfig, LRedirectUri, LChallenge, LState));

    QString LWaitMessage;
    // Returns false on cancellation, shutdown or timeout, with the message to raise.
    if (!WaitForRedirect(LWaitMessage))
        throw Error(LWaitMessage);

    QString LCode, LError;
    {
        const std::lock_guard LLock(FLock);
        LCode = FAuthCode;
        LError = FAuthError;
    }
    // An error reported by Google wins over a code.
    if (!LError.isEmpty())
        throw Error(LError);
    if (LCode.isEmpty())
        throw Error(AppTexts.AuthNoOAuthCode);
    return ExchangeCodeForToken(*LConfig, LCode, LVerifier, LRedirectUri);
}

bool TGoogleAuthManager::WaitForRedirect(QString& AMessage)
{
    // The deadline is fixed once, so waking up to poll does not extend it.
    const auto LDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(FRedirectWaitMs);
    std::unique_lock LLock(FLock);
    while (!FSignalled) {
        // Cancellation is checked before the deadline, so a cancelled wait reports "not completed"
        // rather than a timeout.
        if (FCancelled || (FShutdown && FShutdown->IsCancelled())) {
            AMessage = AppTexts.AuthNotCompleted;
            return false;
        }
        const auto LNow = std::chrono::steady_clock::now();
        if (LNow >= LDeadline) {
            AMessage = AppTexts.AuthTimeoutNoBrowserResponse;
            return false;
        }
        // Wakes at least every ShutdownPollMs, so the shutdown token is noticed even though
        // nothing notifies FWaitEvent for it. Spurious wake-ups just go around the loop.
        FWaitEvent.wait_until(LLock, std::min(LDeadline, LNow + std::chrono::milliseconds(ShutdownPollMs)));
    }
    return true;
}

void TGoogleAuthManager::CancelSignIn()
{
    {
        const std::lock_guard LLock(FLock);
        // A cancel outside a sign-in is dropped, so it cannot spoil the next one; Authenticate
        // also clears FCancelled.
        if (!FSignInRunning)
            return;
        FCancelled = true;
    }
    // Notified after the lock is released, so the waiter can take it at once.
    FWaitEvent.notify_all();
}

bool TGoogleAuthManager::IsCancelRequested() const
{
    const std::lock_guard LLock(FLock);
    // Also checked after the exchange, while FLock is free.
    return FCancelled || (FShutdown && FShutdown->IsCancelled());
}

QString TGoogleAuthManager::HandleCommandGet(const QString& ACode, const QString& AState, const QString& AError)
{
    QString LPage;
    {
        const std::lock_guard LLock(FLock);
        // Any program or web page can send requests to the port; only the browser coming back from Google knows
        // the state. Anything else (the site icon, a forged error) gets the same small page and changes nothing.
        if (!FSignInRunning || AState.compare(FAuthState, Qt::CaseInsensitive) != 0)
            return AppTexts.AuthHtmlInvalidOAuthRequest;
        QString LAuthError;
        if (!AError.isEmpty()) {
            LAuthError = AError;
            LPage = AppTexts.AuthHtmlAccessCancelled;
        } else {
            // With neither code nor error, the browser still sees the connected page, but
            // Authenticate raises AuthNoAuthorizationCode.
            if (ACode.isEmpty())
                LAuthError = AppTexts.AuthNoAuthorizationCode;
            LPage = AppTexts.AuthHtmlConnected;
        }
        // The first answer decides; a reload of the page changes nothing.
        if (FSignalled)
            return LPage;
        // With an error, FAuthCode stays as cleared, so only the error is reported.
        if (AError.isEmpty())
            FAuthCode = ACode;
        FAuthError = LAuthError;
        FSignalled = true;
    }
    FWaitEvent.notify_all();
    return LPage;
}

QString TGoogleAuthManager::PostForm(const QString& AUrl, const QString& AForm) const
{
    // Each request gets a new client from FHttpClient.
    return FHttpClient.NewClient()->PostForm(AUrl, AForm).Text();
}

std::unique_ptr<TGoogleToken> TGoogleAuthManager::ExchangeCodeForToken(const TGoogleOAuthConfig& AConfig,
                                                                       const QString& ACode, const QString& AVerifier,
                                                                       const QString& ARedirectUri)
{
    const QString LForm = QStringLiteral("client_id=") + UrlEncode(AConfig.ClientId) + QStringLiteral("&code=") +
                          UrlEncode(ACode) + QStringLiteral("&code_verifier=") + UrlEncode(AVerifier) +
                          QStringLiteral("&grant_type=authorization_code") + QStringLiteral("&redirect_uri=") +
                          UrlEncode(ARedirectUri) + ClientSecretField(AConfig);
    const std::optional<TJson> LAnswer = ParseObject(PostForm(Endpoints::GoogleTokenEndpoint() + "/token", LForm));
    if (!LAnswer)
        throw Error(AppTexts.AuthInvalidOAuthResponse);
    // An error answer is raised with its error_description, or with the bare error code when there
    // is none.
    const QString LError = JsonStr(&*LAnswer, "error");
    if (!LError.isEmpty())
        throw Error(JsonStr(&*LAnswer, "error_description", LError));

    auto LToken = std::make_unique<TGoogleToken>();
    LToken->AccessToken = JsonStr(&*LAnswer, "access_token");
    LToken->RefreshToken = JsonStr(&*LAnswer, "refresh_token");
    LToken->Scope = JsonStr(&*LAnswer, "scope");
    LToken->TokenType = JsonStr(&*LAnswer, "token_type", BearerTokenType);
    LToken->IdToken = JsonStr(&*LAnswer, "id_token");
    SetExpiry(*LToken, *LAnswer);
    // Without a refresh token the sign-in could not outlive the access token, so it fails here.
    if (LToken->RefreshToken.isEmpty())
        throw Error(AppTexts.AuthNoRefreshToken);

    // When the user-information answer is not a JSON object, the email and name are left empty.
    FetchUserInfo(*LToken);
    // A sign-in cancelled while the code was being exchanged leaves no token behind.
    if (IsCancelRequested())
        throw Error(AppTexts.AuthNotCompleted);
    // Saved only after the cancel check, so a cancelled sign-in stores nothing.
    FStorage->SaveToken(*LToken);
    return LToken;
}

void TGoogleAuthManager::FetchUserInfo(TGoogleToken& AToken) const
{
    const THttpResponse LResponse = FHttpClient.NewClient()->Get(
        Endpoints::GoogleUserInfoEndpoint() + QStringLiteral("/oauth2/v3/userinfo"), BearerHeader(AToken.AccessToken));
    const std::optional<TJson> LAnswer = ParseObject(LResponse.Text());
    if (!LAnswer)
        return;
    AToken.UserEmail = JsonStr(&*LAnswer, "email");
    AToken.UserName = JsonStr(&*LAnswer, "name");
}

bool TGoogleAuthManager::RefreshAccessToken(const TGoogleOAuthConfig& AConfig, TGoogleToken* AToken)
{
    // Returns false without any request when there is nothing to refresh with.
    if (AToken == nullptr || AToken->RefreshToken.isEmpty())
        return false;
    const QString LForm = QStringLiteral("client_id=") + UrlEncode(AConfig.ClientId) +
                          QStringLiteral("&refresh_token=") + UrlEncode(AToken->RefreshToken) +
                          QStringLiteral("&grant_type=refresh_token") + ClientSecretField(AConfig);
    const std::optional<TJson> LAnswer = ParseObject(PostForm(Endpoints::GoogleTokenEndpoint() + "/token", LForm));
    // Any error answer just returns false, and the stored token is left as it was.
    if (!LAnswer || !JsonStr(&*LAnswer, "error").isEmpty())
        return false;

    AToken->AccessToken = JsonStr(&*LAnswer, "access_token");
    const QString LRefreshToken = JsonStr(&*LAnswer, "refresh_token");
    // Google may leave the refresh token out of a refresh answer; the old one is then kept.
    if (!LRefreshToken.isEmpty())
        AToken->RefreshToken = LRefreshToken;
    // The old scope is kept when the answer has none.
    AToken->Scope = JsonStr(&*LAnswer, "scope", AToken->Scope);
    AToken->TokenType = JsonStr(&*LAnswer, "token_type", BearerTokenType);
    SetExpiry(*AToken, *LAnswer);
    // Fills in the user details missing from an earlier sign-in.
    if (AToken->UserEmail.isEmpty() && !AToken->AccessToken.isEmpty())
        FetchUserInfo(*AToken);
    FStorage->SaveToken(*AToken);
    return true;
}

bool TGoogleAuthManager::EnsureValidToken(std::unique_ptr<TGoogleToken>& AToken)
{
    // When the caller holds no token, the stored one is loaded into the caller's pointer.
    if (!AToken)
        AToken = LoadStoredToken();
    return EnsureValidTokenIn(*AToken);
}

bool TGoogleAuthManager::EnsureValidToken(std::shared_ptr<TGoogleToken>& AToken)
{
    if (!AToken)
        AToken = LoadStoredToken();
    return EnsureValidTokenIn(*AToken);
}

bool TGoogleAuthManager::EnsureValidTokenIn(TGoogleToken& AToken)
{
    if (!AToken.IsAuthenticated())
        return false;
    // A token still valid for more than RefreshSafetySeconds is used as it is.
    if (!AToken.IsExpired(RefreshSafetySeconds))
        return true;
    const std::unique_ptr<TGoogleOAuthConfig> LConfig = LoadOAuthConfig();
    // Without a configured client, an expiring token cannot be refreshed and counts as invalid.
    return LConfig->IsConfigured() && RefreshAccessToken(*LConfig, &AToken);
}

void TGoogleAuthManager::Logout(const TGoogleToken* AToken)
{
    // Revoking the refresh token ends the whole grant; the access token alone would leave the long-lived
    // credential valid at Google after the local copy is gone.
    const QString LToken =
        AToken == nullptr ? QString() : (AToken->RefreshToken.isEmpty() ? AToken->AccessToken : AToken->RefreshToken);
    // When there is no token, nothing is sent.
    if (!LToken.isEmpty()) {
        try {
            PostForm(Endpoints::GoogleRevokeEndpoint() + QStringLiteral("/revoke"),
                     QStringLiteral("token=") + UrlEncode(LToken));
        } catch (const std::exception& E) {
            // Offline the user still signs out here; the log tells them the grant may still be alive at Google.
            Log(AppTexts.LogOAuthRevocationNotSentPrefix + QString::fromUtf8(E.what()));
        }
    }
    // Cleared whether the revocation was sent, failed or skipped.
    FStorage->ClearToken();
}

}  // namespace tallomir
