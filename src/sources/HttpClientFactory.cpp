/*
 * Holds the settings for HTTP clients rather than a client: the timeouts given at construction,
 * the current timeouts, a deadline, a body bound and a cancel token. NewClient builds a fresh
 * client from the current values on each call. SetTimeouts and Reset therefore affect only clients
 * made afterwards.
 */
#include "sources/HttpClientFactory.h"

namespace tallomir {

THttpClientFactory::THttpClientFactory(int AConnectTimeoutMs, int AResponseTimeoutMs, int ADeadlineMs,
                                       qint64 AMaxBodyBytes, std::shared_ptr<const THttpCancelToken> ACancel)
    : FDefaultConnectTimeoutMs(AConnectTimeoutMs),
      FDefaultResponseTimeoutMs(AResponseTimeoutMs),
      FConnectTimeoutMs(AConnectTimeoutMs),
      FResponseTimeoutMs(AResponseTimeoutMs),
      FDeadlineMs(ADeadlineMs),
      FMaxBodyBytes(AMaxBodyBytes),
      FCancel(std::move(ACancel))
{
}

void THttpClientFactory::Reset()
{
    SetTimeouts(FDefaultConnectTimeoutMs, FDefaultResponseTimeoutMs);
}

void THttpClientFactory::SetTimeouts(int AConnectTimeoutMs, int AResponseTimeoutMs)
{
    FConnectTimeoutMs = AConnectTimeoutMs;
    FResponseTimeoutMs = AResponseTimeoutMs;
}

std::unique_ptr<THttpClient> THttpClientFactory::NewClient() const
{
    // Every client shares the one token, so a single Cancel stops all of their requests.
    auto LClient = std::make_unique<THttpClient>(FConnectTimeoutMs, FResponseTimeoutMs, FMaxBodyBytes);
    LClient->SetCancelToken(FCancel);
    LClient->SetDeadline(FDeadlineMs);
    return LClient;
}

}  // namespace tallomir
