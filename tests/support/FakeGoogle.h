#pragma once

#include "support/TestSupport.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace tallomir::test {

// The fake Google service (tests/fixtures/fake_google) as a child process on 127.0.0.1 for the life of the
// object. AData is the JSON text of its data file (see the program's opening comment).
class TFakeGoogle {
public:
    explicit TFakeGoogle(const QByteArray& AData);
    ~TFakeGoogle();
    TFakeGoogle(const TFakeGoogle&) = delete;
    TFakeGoogle& operator=(const TFakeGoogle&) = delete;

    // 0 when the program did not start; its standard error then says why.
    quint16 Port() const { return FPort; }
    QString BaseUrl() const;
    QByteArray ErrorOutput();
    // The requests received so far, as the JSON text of a list of {method, target, authorization, body}.
    QByteArray RequestLog() const;

private:
    QTemporaryDir FDir;
    QProcess FProcess;
    quint16 FPort = 0;
};

// Points every Google endpoint (authorization, token, revoke, user info, Calendar API) at ABaseUrl for the life
// of the object.
class TScopedGoogleEndpoints {
public:
    explicit TScopedGoogleEndpoints(const QString& ABaseUrl);

private:
    std::vector<std::unique_ptr<TScopedEnv>> FEnvs;
};

}  // namespace tallomir::test
