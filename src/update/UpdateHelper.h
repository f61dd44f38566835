#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslError>
#include <QString>
#include <QUrl>

#include <functional>

namespace tallomir {

// The version found on the update site.
struct TVersion {
    // Normalized text read from the site; empty when none could be read.
    QString Version;
    bool NewVersion = false;
    int Major = 0;
    int Minor = 0;
    int Patch = 0;
};

using TUpdateLogProc = std::function<void(const QString& AText)>;
// Opens an address; the caller decides how.
using TUpdateOpenUrlProc = std::function<void(const QString& AUrl)>;
// An integer drawn uniformly from 0 to AUpperExclusive - 1.
using TRandomSource = std::function<int(int AUpperExclusive)>;

// Time-outs of the version request (connection and response each).
inline constexpr int UpdateRequestTimeoutMs = 2500;
// The whole version request, a file of a few bytes.
inline constexpr int UpdateRequestDeadlineMs = 10000;
// An ordinary launch checks on one in this many.
inline constexpr int UpdateSampleShare = 10;

// The build's version ("%d.%d.%d", or "%d.%d.%d.%d" when the fourth number is not 0); empty when unavailable.
QString FileVersionText();
// FileVersionText, else the application object's version (trimmed), else "1.0.0".
QString CurrentAppVersion();
// The choice CurrentAppVersion makes, from its two candidates.
QString ChooseAppVersion(const QString& AFileVersion, const QString& APlatformVersion);
QString FormatFileVersion(int AMajor, int AMinor, int ARelease, int ABuild);

// Trims, removes line breaks (without putting a blank in their place) and keeps the first word.
QString NormalizeVersionText(const QString& AText);
// Whether a normalized site text is a version the comparison reads as it is: numbers of at most nine digits
// joined by dots, MaxVersionTextLength characters at most.
inline constexpr qsizetype MaxVersionTextLength = 32;
bool IsVersionText(const QString& AText);
// The record for a site version text (already normalized) against the running version: the first three numbers
// of each count, missing or unreadable ones as 0; NewVersion when the site's are greater.
TVersion EvaluateSiteVersion(const QString& ARunningVersion, const QString& ASiteVersion);

// True for AN <= 1, else when a draw from 0..AN-1 gives 0.
bool SampleOneIn(int AN, const TRandomSource& ARandom);
// The same with the unit's generator, seeded from the clock once at program start.
bool SampleOneIn(int AN);
namespace UpdateRandom {
// Replaces the unit's random source; nullptr restores the seeded generator. Not while a check runs.
void Set(TRandomSource ASource);
}  // namespace UpdateRandom

// Reads the version file at AUrl with a client of its own and compares it with ARunningVersion. Network
// failures (refused certificates among them) are logged and give an empty record.
TVersion FetchLatestVersion(const QString& AUrl, const QString& ARunningVersion, const TUpdateLogProc& ALog);

// Runs on a background task. Returns true when the site has a newer version; the question whether to open the
// download page is then queued for the GUI thread (not waited for), and AOpenUrlProc called there on Yes.
// Network failures are logged, not raised.
bool UpdateCheck(const TUpdateLogProc& ALog, const TUpdateOpenUrlProc& AOpenUrlProc, bool AForce);

// Lets the version request through when the update site presents a certificate that the platform refused only
// because it names the maker's domain (UpdateCertificateDomain) instead of the site's host.
class TCertValidator {
public:
    // AExpectedHost: the host (with port, when the address has one) of the address being requested.
    explicit TCertValidator(const QString& AExpectedHost) : FExpectedHost(AExpectedHost) {}

    // ARequestUrl is the address the certificate was presented for (after any redirect); AErrors the platform's
    // whole list of reasons. Sets AAccepted only when every condition holds; never clears it.
    void Validate(const QUrl& ARequestUrl, const QList<QSslError>& AErrors, const QSslCertificate& ACertificate,
                  bool& AAccepted) const;

private:
    QString FExpectedHost;
};

// The text after "://" (when present) up to the first "/" (when present).
QString HostOfAddress(const QString& AAddress);

}  // namespace tallomir
