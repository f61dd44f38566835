/*
 * Builds test certificate authorities and server certificates by running the openssl command in
 * the factory's temporary folder, and loads the results as Qt types. CreateAuthority must run
 * before Issue names that authority, since Issue relies on the config, key, index and serial files
 * written there. Each Issue and SelfSigned call increments FSerial, giving every certificate its
 * own file base. A failure of openssl or of loading throws std::runtime_error.
 * TScopedTrustedAuthority replaces the process-wide default TLS configuration with one holding an
 * extra CA and restores the old one on destruction.
 */
#include "support/TestCertificates.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>

#include <stdexcept>

namespace tallomir::test {

namespace {

// A fresh P-256 key, unencrypted: quick to make, and Qt reads it as an EC key.
QStringList NewKey(const QString& AKeyPath)
{
    return {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", AKeyPath};
}

// One file for both the CA's policy and the extensions, so the system's openssl.cnf plays no part.
QByteArray AuthorityConfig(const QString& AFolder)
{
    // %1 fills dir, so every $dir path points into the authority's own folder; unique_subject = no
    // lets several certificates share one CN, and the any_name policy requires only a commonName.
    return QStringLiteral(
               "[ca]\n"
               "default_ca = test_ca\n"
               "[test_ca]\n"
               "dir = %1\n"
               "database = $dir/index.txt\n"
               "new_certs_dir = $dir\n"
               "certificate = $dir/ca.pem\n"
               "private_key = $dir/ca.key\n"
               "serial = $dir/serial\n"
               "default_md = sha256\n"
               "default_days = 30\n"
               "unique_subject = no\n"
               "policy = any_name\n"
               "x509_extensions = server_cert\n"
               "[any_name]\n"
               "commonName = supplied\n"
               "[server_cert]\n"
               "basicConstraints = critical, CA:FALSE\n"
               "keyUsage = critical, digitalSignature\n"
               "extendedKeyUsage = serverAuth\n"
               "[req]\n"
               "distinguished_name = req_name\n"
               "[req_name]\n"
               "[ca_cert]\n"
               "basicConstraints = critical, CA:TRUE\n"
               "keyUsage = critical, keyCertSign, cRLSign\n"
               "subjectKeyIdentifier = hash\n")
        .arg(AFolder)
        .toUtf8();
}

QSslCertificate LoadCertificate(const QString& APath)
{
    const QList<QSslCertificate> LList = QSslCertificate::fromPath(APath, QSsl::Pem);
    if (LList.isEmpty())
        throw std::runtime_error("no certificate in " + APath.toStdString());
    // When the file holds several certificates, only the first is used.
    return LList.first();
}

TTestServerIdentity LoadIdentity(const QString& ACertificatePath, const QString& AKeyPath)
{
    // QSslKey is null when the text cannot be read as an EC key, which is checked just below.
    TTestServerIdentity LIdentity{LoadCertificate(ACertificatePath), QSslKey(ReadAll(AKeyPath), QSsl::Ec)};
    if (LIdentity.Key.isNull())
        throw std::runtime_error("unreadable key " + AKeyPath.toStdString());
    return LIdentity;
}

}  // namespace

QSslConfiguration TTestServerIdentity::ServerConfiguration() const
{
    QSslConfiguration LConfiguration = QSslConfiguration::defaultConfiguration();
    LConfiguration.setLocalCertificate(Certificate);
    LConfiguration.setPrivateKey(Key);
    // On the server side VerifyNone means clients are not asked for a certificate.
    LConfiguration.setPeerVerifyMode(QSslSocket::VerifyNone);
    return LConfiguration;
}

TTestCertificateFactory::TTestCertificateFactory()
{
    // Fails at construction rather than at the first openssl call writing into a missing folder.
    if (!FFolder.isValid())
        throw std::runtime_error("no temporary folder for certificates");
}

QString TTestCertificateFactory::Path(const QString& AName) const
{
    return FFolder.filePath(AName);
}

void TTestCertificateFactory::Run(const QStringList& AArguments) const
{
    QProcess LProcess;
    LProcess.setProcessChannelMode(QProcess::MergedChannels);
    LProcess.start(QStringLiteral("openssl"), AArguments);
    // Not finishing within 60 s, a crash, or a non-zero exit code all count as failure; the
    // message carries stdout and stderr merged.
    if (!LProcess.waitForFinished(60000) || LProcess.exitStatus() != QProcess::NormalExit || LProcess.exitCode() != 0)
        throw std::runtime_error("openssl " + AArguments.join(u' ').toStdString() +
                                 " failed: " + LProcess.readAll().toStdString());
}

void TTestCertificateFactory::CreateAuthority(const QString& AName)
{
    const QString LFolder = Path(AName);
    if (!QDir().mkpath(LFolder))
        throw std::runtime_error("cannot create " + LFolder.toStdString());
    WriteAll(LFolder + "/ca.cnf", AuthorityConfig(LFolder));
    WriteAll(LFolder + "/index.txt", {});
    // openssl ca takes the next serial number from this file and records issued certificates in
    // index.txt, so both must exist before the first Issue.
    WriteAll(LFolder + "/serial", "1000\n");
    // -extensions ca_cert makes this self-signed certificate a CA that may sign others.
    Run(QStringList{"req", "-x509", "-config", LFolder + "/ca.cnf", "-extensions", "ca_cert", "-days", "30", "-subj",
                    "/CN=" + AName, "-out", LFolder + "/ca.pem"} +
        NewKey(LFolder + "/ca.key"));
}

QSslCertificate TTestCertificateFactory::AuthorityCertificate(const QString& AName) const
{
    return LoadCertificate(Path(AName) + "/ca.pem");
}

TTestServerIdentity TTestCertificateFactory::Issue(const QString& AAuthority, const QString& ACommonName, bool AExpired)
{
    const QString LConfig = Path(AAuthority) + "/ca.cnf";
    // The first Issue on authority ca writes ca/server1.csr, ca/server1.key and ca/server1.pem.
    const QString LBase = Path(AAuthority) + "/server" + QString::number(++FSerial);
    Run(QStringList{"req", "-new", "-config", LConfig, "-subj", "/CN=" + ACommonName, "-out", LBase + ".csr"} +
        NewKey(LBase + ".key"));
    QStringList LSign{"ca", "-batch", "-notext", "-config", LConfig, "-in", LBase + ".csr", "-out", LBase + ".pem"};
    // Fixed start and end dates replace default_days, so the certificate has already lapsed.
    if (AExpired)
        LSign << "-startdate"
              << "20200101000000Z"
              << "-enddate"
              << "20200201000000Z";
    Run(LSign);
    return LoadIdentity(LBase + ".pem", LBase + ".key");
}

TTestServerIdentity TTestCertificateFactory::SelfSigned(const QString& ACommonName)
{
    // Lives outside any authority folder; with no -config given, openssl's default configuration
    // applies here.
    const QString LBase = Path("self" + QString::number(++FSerial));
    Run(QStringList{"req", "-x509", "-days", "30", "-subj", "/CN=" + ACommonName, "-out", LBase + ".pem"} +
        NewKey(LBase + ".key"));
    return LoadIdentity(LBase + ".pem", LBase + ".key");
}

TScopedTrustedAuthority::TScopedTrustedAuthority(const QSslCertificate& ACertificate)
    : FOld(QSslConfiguration::defaultConfiguration())
{
    QSslConfiguration LConfiguration = FOld;
    LConfiguration.addCaCertificate(ACertificate);
    // Affects every configuration taken from the default afterwards, anywhere in the process.
    QSslConfiguration::setDefaultConfiguration(LConfiguration);
}

TScopedTrustedAuthority::~TScopedTrustedAuthority()
{
    QSslConfiguration::setDefaultConfiguration(FOld);
}

}  // namespace tallomir::test
