#include "update/UpdateHelper.h"

#include "i18n/Localization.h"
#include "model/Text.h"
#include "platform/ModalQuestions.h"
#include "sources/Endpoints.h"
#include "sources/HttpClient.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <chrono>
#include <mutex>
#include <random>

namespace tallomir {

namespace {

const QString FallbackAppVersion = QStringLiteral("1.0.0");
const QString VersionFilePath = QStringLiteral("/versions/tallomir.latest");
const QString DownloadPagePath = QStringLiteral("/#download");
// A version file is a few bytes; anything near this is not one and is not worth downloading.
constexpr qint64 MaxVersionFileBytes = 64 * 1024;

// The generator is shared by every check; checks may run on several pool threads at once.
struct TUnitRandom {
    std::mutex Lock;
    std::mt19937 Generator{
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count())};
    TRandomSource Override;

    int Draw(int AUpperExclusive)
    {
        std::unique_lock LGuard(Lock);
        if (Override) {
            const TRandomSource LSource = Override;
            LGuard.unlock();
            return LSource(AUpperExclusive);
        }
        return std::uniform_int_distribution<int>(0, AUpperExclusive - 1)(Generator);
    }
};

// Seeded when the program starts, as the unit's one piece of state.
TUnitRandom GUnitRandom;

void Log(const TUpdateLogProc& ALog, const QString& AText)
{
    if (ALog)
        ALog(AText);
}

// Exactly three items: missing ones 0, extra ones dropped, unreadable ones 0.
std::array<int, 3> FirstThreeNumbers(const QString& AVersion)
{
    const QStringList LItems = AVersion.split(u'.');
    std::array<int, 3> LNumbers{};
    for (qsizetype I = 0; I < 3 && I < LItems.size(); ++I) {
        bool LOk = false;
        const int LValue = LItems[I].toInt(&LOk, 10);
        LNumbers[static_cast<size_t>(I)] = LOk ? LValue : 0;
    }
    return LNumbers;
}

}  // namespace

QString FormatFileVersion(int AMajor, int AMinor, int ARelease, int ABuild)
{
    if (ABuild != 0)
        return QStringLiteral("%1.%2.%3.%4").arg(AMajor).arg(AMinor).arg(ARelease).arg(ABuild);
    return QStringLiteral("%1.%2.%3").arg(AMajor).arg(AMinor).arg(ARelease);
}

// The build's project version stands in for the executable's version resource: up to four numbers of 16 bits.
QString FileVersionText()
{
    const QStringList LItems = QStringLiteral(TALLOMIR_VERSION).split(u'.');
    if (LItems.isEmpty() || LItems.size() > 4)
        return {};
    std::array<int, 4> LNumbers{};
    for (qsizetype I = 0; I < LItems.size(); ++I) {
        bool LOk = false;
        const uint LValue = LItems[I].toUInt(&LOk, 10);
        if (!LOk || LValue > 0xFFFF)
            return {};
        LNumbers[static_cast<size_t>(I)] = static_cast<int>(LValue);
    }
    return FormatFileVersion(LNumbers[0], LNumbers[1], LNumbers[2], LNumbers[3]);
}

QString ChooseAppVersion(const QString& AFileVersion, const QString& APlatformVersion)
{
    if (!AFileVersion.isEmpty())
        return AFileVersion;
    const QString LPlatform = TrimControl(APlatformVersion);
    return LPlatform.isEmpty() ? FallbackAppVersion : LPlatform;
}

QString CurrentAppVersion()
{
    const QString LPlatform = QCoreApplication::instance() ? QCoreApplication::applicationVersion() : QString();
    return ChooseAppVersion(FileVersionText(), LPlatform);
}

QString NormalizeVersionText(const QString& AText)
{
    QString LText = TrimControl(AText);
    LText.remove(u'\r');
    LText = TrimControl(LText);
    LText.remove(u'\n');
    LText = TrimControl(LText);
    const qsizetype LSpace = LText.indexOf(u' ');
    return LSpace < 0 ? LText : LText.left(LSpace);
}

bool IsVersionText(const QString& AText)
{
    static const QRegularExpression LForm(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9})*$"));
    return AText.size() <= MaxVersionTextLength && LForm.match(AText).hasMatch();
}

TVersion EvaluateSiteVersion(const QString& ARunningVersion, const QString& ASiteVersion)
{
    TVersion LResult;
    LResult.Version = ASiteVersion;
    const std::array<int, 3> LRunning = FirstThreeNumbers(NormalizeVersionText(ARunningVersion));
    const std::array<int, 3> LSite = FirstThreeNumbers(ASiteVersion);
    LResult.Major = LSite[0];
    LResult.Minor = LSite[1];
    LResult.Patch = LSite[2];
    // Numbers, not texts: 1.10.0 is newer than 1.9.9.
    LResult.NewVersion = LRunning < LSite;
    return LResult;
}

bool SampleOneIn(int AN, const TRandomSource& ARandom)
{
    if (AN <= 1)
        return true;
    return ARandom(AN) == 0;
}

bool SampleOneIn(int AN)
{
    return SampleOneIn(AN, [](int AUpperExclusive) { return GUnitRandom.Draw(AUpperExclusive); });
}

void UpdateRandom::Set(TRandomSource ASource)
{
    std::lock_guard LGuard(GUnitRandom.Lock);
    GUnitRandom.Override = std::move(ASource);
}

QString HostOfAddress(const QString& AAddress)
{
    QString LHost = AAddress;
    const qsizetype LScheme = LHost.indexOf(QStringLiteral("://"));
    if (LScheme >= 0)
        LHost = LHost.mid(LScheme + 3);
    const qsizetype LSlash = LHost.indexOf(u'/');
    if (LSlash >= 0)
        LHost.truncate(LSlash);
    return LHost;
}

void TCertValidator::Validate(const QUrl& ARequestUrl, const QList<QSslError>& AErrors,
                              const QSslCertificate& ACertificate, bool& AAccepted) const
{
    if (AAccepted)
        return;
    // Only the update site, and only the address this validator was made for: a redirect to another host
    // (or port) gets no exemption.
    if (FExpectedHost.compare(HostOfAddress(Endpoints::UpdateSiteBase()), Qt::CaseInsensitive) != 0 ||
        FExpectedHost.compare(HostOfAddress(ARequestUrl.toString()), Qt::CaseInsensitive) != 0)
        return;
    // The name mismatch must be the only reason: an expired, self-signed or untrusted certificate stays refused.
    if (AErrors.isEmpty())
        return;
    for (const QSslError& LError : AErrors)
        if (LError.error() != QSslError::HostNameMismatch)
            return;
    // The certificate's name and the subject's CN are the same attribute here; it must equal the domain
    // exactly: no wildcard, suffix, substring or trailing-dot match.
    const QString LDomain = Endpoints::UpdateCertificateDomain();
    if (LDomain.isEmpty() || ACertificate.isNull())
        return;
    for (const QString& LName : ACertificate.subjectInfo(QSslCertificate::CommonName))
        if (LName.toLower() == LDomain) {
            AAccepted = true;
            return;
        }
}

TVersion FetchLatestVersion(const QString& AUrl, const QString& ARunningVersion, const TUpdateLogProc& ALog)
{
    QString LText;
    try {
        const TCertValidator LValidator(HostOfAddress(AUrl));
        THttpClient LClient(UpdateRequestTimeoutMs, UpdateRequestTimeoutMs, MaxVersionFileBytes);
        LClient.SetDeadline(UpdateRequestDeadlineMs);
        LClient.SetCertificateHandler(
            [&LValidator](const QUrl& ARequestUrl, const QList<QSslError>& AErrors, const QSslCertificate& ACert) {
                bool LAccepted = false;
                LValidator.Validate(ARequestUrl, AErrors, ACert, LAccepted);
                return LAccepted;
            });
        // Whatever body arrives is the version text; the status is not looked at.
        LText = NormalizeVersionText(LClient.Get(AUrl).Text());
    } catch (const HttpError& LError) {
        Log(ALog, AppTexts.UpdateHttpErrorPrefix + LError.Message());
        return {};
    }
    if (LText.isEmpty()) {
        Log(ALog, AppTexts.UpdateEmptyVersion);
        return {};
    }
    // The text reaches the log and the question to the user; the site's page is not taken for a version.
    if (!IsVersionText(LText)) {
        Log(ALog, AppTexts.UpdateInvalidVersion);
        return {};
    }
    return EvaluateSiteVersion(ARunningVersion, LText);
}

bool UpdateCheck(const TUpdateLogProc& ALog, const TUpdateOpenUrlProc& AOpenUrlProc, bool AForce)
{
    const QString LRunning = CurrentAppVersion();
    Log(ALog, AppTexts.UpdateCheckRequested + LRunning);
    if (!AForce && !SampleOneIn(UpdateSampleShare)) {
        Log(ALog, AppTexts.UpdateSkippedSampling);
        return false;
    }
    const QString LSiteBase = Endpoints::UpdateSiteBase();
    const QString LUrl = LSiteBase + VersionFilePath;
    Log(ALog, AppTexts.UpdateChecking + LUrl);
    const TVersion LVersion = FetchLatestVersion(LUrl, LRunning, ALog);
    if (LVersion.Version.isEmpty()) {
        Log(ALog, AppTexts.UpdateRemoteUnavailable);
        return false;
    }
    Log(ALog, AppTexts.UpdateSiteVersion + LVersion.Version);
    if (!LVersion.NewVersion) {
        Log(ALog, AppTexts.UpdateNoNewerVersion);
        return false;
    }
    Log(ALog, AppTexts.UpdateNewVersionAvailable + LVersion.Version);
    const QString LPrompt = QString(AppTexts.UpdateDialogPromptFmt).replace(QStringLiteral("%s"), LVersion.Version);
    const QString LDownloadPage = LSiteBase + DownloadPagePath;
    ModalQuestions::QueueYesNo(LPrompt, true, [AOpenUrlProc, LDownloadPage](bool AYes) {
        if (AYes && AOpenUrlProc)
            AOpenUrlProc(LDownloadPage);
    });
    return true;
}

}  // namespace tallomir
