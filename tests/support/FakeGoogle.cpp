/*
 * Starts the fake service as a child process with port 0 and its data file in a temporary folder,
 * then takes the port from the first line it prints; the destructor kills the process.
 * TScopedGoogleEndpoints sets every endpoint variable to one base address.
 */
#include "support/FakeGoogle.h"

#include "sources/HttpClient.h"

namespace tallomir::test {

TFakeGoogle::TFakeGoogle(const QByteArray& AData)
{
    const QString LDataPath = FDir.filePath(QStringLiteral("fake_google.json"));
    WriteAll(LDataPath, AData);
    FProcess.setProgram(QStringLiteral(TALLOMIR_FAKE_GOOGLE));
    FProcess.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), LDataPath});
    FProcess.start();
    if (!FProcess.waitForStarted(10000))
        return;
    QByteArray LLine;
    // Reads until a whole line has arrived, waiting up to 10 s per read; if output stops first,
    // text that is not a number makes FPort 0.
    while (!LLine.contains('\n') && FProcess.waitForReadyRead(10000))
        LLine += FProcess.readAllStandardOutput();
    FPort = LLine.trimmed().toUShort();
}

TFakeGoogle::~TFakeGoogle()
{
    // Kills only a process still running, then waits up to 5 s for it to end.
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
}

QString TFakeGoogle::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(FPort);
}

QByteArray TFakeGoogle::ErrorOutput()
{
    return FProcess.readAllStandardError();
}

QByteArray TFakeGoogle::RequestLog() const
{
    THttpClient LClient(5000, 5000);
    return LClient.Get(BaseUrl() + QStringLiteral("/_fake/requests")).Body;
}

TScopedGoogleEndpoints::TScopedGoogleEndpoints(const QString& ABaseUrl)
{
    for (const char* LName :
         {"TALLOMIR_GOOGLE_AUTHORIZATION_ENDPOINT", "TALLOMIR_GOOGLE_TOKEN_ENDPOINT", "TALLOMIR_GOOGLE_REVOKE_ENDPOINT",
          "TALLOMIR_GOOGLE_USER_INFO_ENDPOINT", "TALLOMIR_GOOGLE_CALENDAR_API_BASE"})
        FEnvs.push_back(std::make_unique<TScopedEnv>(LName, ABaseUrl.toUtf8()));
}

}  // namespace tallomir::test
