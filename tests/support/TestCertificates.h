#pragma once

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QTemporaryDir>

namespace tallomir::test {

struct TTestServerIdentity {
    QSslCertificate Certificate;
    QSslKey Key;

    // The server side of a TLS test server presenting this identity.
    QSslConfiguration ServerConfiguration() const;
};

// Certificate authorities and server certificates made by the openssl command in a temporary folder. Server
// certificates carry only a subject CN (no alternative names), so any host checked against them is named by
// that CN alone. Raises std::runtime_error when openssl fails.
class TTestCertificateFactory {
public:
    TTestCertificateFactory();

    // A new CA; AName is its folder and common name.
    void CreateAuthority(const QString& AName);
    QSslCertificate AuthorityCertificate(const QString& AName) const;
    // A server certificate for ACommonName signed by the CA AName; an expired one lapsed in 2020.
    TTestServerIdentity Issue(const QString& AAuthority, const QString& ACommonName, bool AExpired = false);
    TTestServerIdentity SelfSigned(const QString& ACommonName);

private:
    void Run(const QStringList& AArguments) const;
    QString Path(const QString& AName) const;

    QTemporaryDir FFolder;
    int FSerial = 0;
};

// Adds a CA to the trusted certificates of every TLS client made while the object lives.
class TScopedTrustedAuthority {
public:
    explicit TScopedTrustedAuthority(const QSslCertificate& ACertificate);
    ~TScopedTrustedAuthority();

private:
    QSslConfiguration FOld;
};

}  // namespace tallomir::test
