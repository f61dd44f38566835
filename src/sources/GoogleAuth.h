#pragma once

#include "model/StoredRecords.h"
#include "sources/HttpClient.h"
#include "sources/HttpClientFactory.h"

#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace tallomir {

class TAppStorage;
class TLoopbackContext;
class TLoopbackServer;

// One activity-log line; called from the thread of the operation that logs.
using TAuthLogProc = std::function<void(const QString& AText)>;

// Signs the user in to Google (authorization code with PKCE S256, consent page in the browser, redirect to a
// server on 127.0.0.1), keeps the token fresh and revokes it. Every token it creates or changes is saved through
// the storage at once. Called from background tasks (Authenticate, EnsureValidToken) and from the GUI thread
// (LoadStoredToken, Logout, CancelSignIn). Each request gets an HTTP client of its own on the calling thread,
// so a sign-in and a synchronization running side by side never share one.
class TGoogleAuthManager {
public:
    static constexpr int ConnectTimeoutMs = 15000;
    static constexpr int ResponseTimeoutMs = 30000;
    // Token, revoke and user-info answers are a few hundred bytes.
    static constexpr int DeadlineMs = 60000;
    static constexpr int RedirectWaitMs = 120000;
    static constexpr qint32 RefreshSafetySeconds = 60;
    static constexpr qint32 DefaultLifetimeSeconds = 3600;

    // AStorage is not owned and must outlive the manager. ACancel, when given, is the shutdown switch: once set,
    // a waiting sign-in ends and every request of this manager fails at once. ALog, when given, hears what the
    // user should know although the operation goes on (another port, a revocation that was not sent).
    explicit TGoogleAuthManager(TAppStorage* AStorage, std::shared_ptr<const THttpCancelToken> ACancel = nullptr,
                                TAuthLogProc ALog = nullptr);
    ~TGoogleAuthManager();
    TGoogleAuthManager(const TGoogleAuthManager&) = delete;
    TGoogleAuthManager& operator=(const TGoogleAuthManager&) = delete;

    // Back to the fixed time-outs; the next request starts on a fresh connection (after a wake). Only while no
    // sign-in or synchronization runs.
    void ResetHttpClient();

    // Always a token; an empty one when none is stored or it cannot be read.
    std::unique_ptr<TGoogleToken> LoadStoredToken() const;
    std::unique_ptr<TGoogleOAuthConfig> LoadOAuthConfig() const;
    void SaveOAuthConfig(const TGoogleOAuthConfig& AConfig) const;

    // The whole interactive sign-in; blocks for up to RedirectWaitMs. Returns the new token, already saved;
    // raises Error with a message on any failure, and then nothing is saved. When another program holds the
    // configured port, the sign-in runs on a free loopback port of the system's choosing (the setting stays).
    std::unique_ptr<TGoogleToken> Authenticate();
    // Thread-safe: ends a waiting Authenticate at once with a message; a sign-in that reaches the code
    // exchange afterwards saves nothing. Does nothing when no sign-in runs.
    void CancelSignIn();

    // Makes AToken usable, refreshing (and saving) it when it expires within RefreshSafetySeconds. A null
    // AToken is replaced by the stored token. False when the user must sign in again; a network failure
    // during the refresh raises.
    bool EnsureValidToken(std::unique_ptr<TGoogleToken>& AToken);
    bool EnsureValidToken(std::shared_ptr<TGoogleToken>& AToken);

    // Revokes the grant at Google (best effort: the refresh token when there is one, else the access token) and
    // deletes the stored token; a revocation that could not be sent is logged. AToken may be null; it stays the
    // caller's. Raises Error only when the stored token cannot be deleted.
    void Logout(const TGoogleToken* AToken);

    // For tests: a shorter wait for the browser, shorter request time-outs. ResetHttpClient restores the latter.
    void SetRedirectWaitMs(int AMs) { FRedirectWaitMs = AMs; }
    void SetHttpTimeouts(int AConnectTimeoutMs, int AResponseTimeoutMs);

    // The building blocks of a sign-in, public because their outputs are fixed by RFC 7636 and Google.
    // 32 upper-case hexadecimal digits of a new GUID.
    static QString RandomHexToken();
    // 64 characters from 0-9 and A-F.
    static QString GenerateCodeVerifier();
    // Base64url of SHA-256 of the verifier, no padding (43 characters).
    static QString CodeChallengeFromVerifier(const QString& AVerifier);
    static QString BuildAuthorizationUrl(const TGoogleOAuthConfig& AConfig, const QString& ARedirectUri,
                                         const QString& AChallenge, const QString& AState);

private:
    friend class TLoopbackContext;

    void StopLoopbackServer();
    // Listens on the configured port, or on a free one when another socket holds it.
    void StartLoopbackServer(int AConfiguredPort);
    void Log(const QString& AText) const;
    QString PostForm(const QString& AUrl, const QString& AForm) const;
    std::unique_ptr<TGoogleToken> ExchangeCodeForToken(const TGoogleOAuthConfig& AConfig, const QString& ACode,
                                                       const QString& AVerifier, const QString& ARedirectUri);
    void FetchUserInfo(TGoogleToken& AToken) const;
    bool RefreshAccessToken(const TGoogleOAuthConfig& AConfig, TGoogleToken* AToken);
    bool EnsureValidTokenIn(TGoogleToken& AToken);
    // Waits for the redirect; returns false on time-out, cancel or shutdown (AMessage says which).
    bool WaitForRedirect(QString& AMessage);
    // Called by the loopback server for every GET request; returns the page to answer with. Only the first
    // request that carries the sign-in's state sets the result and wakes the waiting thread.
    QString HandleCommandGet(const QString& ACode, const QString& AState, const QString& AError);
    bool IsCancelRequested() const;

    TAppStorage* FStorage;
    std::shared_ptr<const THttpCancelToken> FShutdown;
    TAuthLogProc FLog;
    THttpClientFactory FHttpClient;
    int FRedirectWaitMs = RedirectWaitMs;
    std::unique_ptr<TLoopbackServer> FServer;

    // The sign-in's shared state; the loopback server's thread and CancelSignIn write it under FLock.
    mutable std::mutex FLock;
    std::condition_variable FWaitEvent;
    bool FSignalled = false;
    bool FSignInRunning = false;
    bool FCancelled = false;
    QString FAuthCode;
    QString FAuthError;
    QString FAuthState;
};

}  // namespace tallomir
