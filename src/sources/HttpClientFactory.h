#pragma once

#include "sources/HttpClient.h"

#include <memory>

namespace tallomir {

// What a source client keeps instead of an HTTP client: the settings for a new one per operation, made on the
// operation's own thread, so that two tasks never share one.
class THttpClientFactory {
public:
    THttpClientFactory(int AConnectTimeoutMs, int AResponseTimeoutMs, int ADeadlineMs, qint64 AMaxBodyBytes,
                       std::shared_ptr<const THttpCancelToken> ACancel);

    // Back to the time-outs given to the constructor.
    void Reset();
    void SetTimeouts(int AConnectTimeoutMs, int AResponseTimeoutMs);
    std::unique_ptr<THttpClient> NewClient() const;

private:
    int FDefaultConnectTimeoutMs;
    int FDefaultResponseTimeoutMs;
    int FConnectTimeoutMs;
    int FResponseTimeoutMs;
    int FDeadlineMs;
    qint64 FMaxBodyBytes;
    std::shared_ptr<const THttpCancelToken> FCancel;
};

}  // namespace tallomir
