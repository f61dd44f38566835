/*
 * Turns typed feed addresses into fetchable ones and derives display names from addresses.
 * Subscription schemes become their web schemes. A name is the host plus the last path segment,
 * and the segment is dropped when it does not look like ordinary words. The legacy variant keeps
 * the older rule so that names made by it can be recognised.
 */
#include "sources/ICSFeedAddress.h"

#include "model/Text.h"

#include <QUrl>

namespace tallomir {

QString ICSFeedUrlFromInput(const QString& AInput)
{
    // Control characters and blanks at both ends are dropped before the scheme test.
    const QString LUrl = TrimControl(AInput);
    const struct {
        QLatin1String Scheme;
        QLatin1String Web;
    } LSchemes[] = {{QLatin1String("webcal://"), QLatin1String("http://")},
                    {QLatin1String("webcals://"), QLatin1String("https://")}};
    for (const auto& LScheme : LSchemes)
        if (LUrl.startsWith(LScheme.Scheme, Qt::CaseInsensitive))
            return LScheme.Web + LUrl.mid(LScheme.Scheme.size());
    return LUrl;
}

namespace {

// Words, numbers of a few digits and the separators between them ("team.ics", "holidays-2026.ics",
// "SchoolHolidays.ics", "q3-report"); a key is long, or mixes letters into digits or many letter cases, or holds
// other characters.
bool ReadsAsWords(QStringView ASegment)
{
    constexpr qsizetype MaxSegment = 40;
    constexpr int MaxDigits = 4;
    constexpr int MaxRun = 16;
    // A segment with the private- prefix is never shown.
    if (ASegment.isEmpty() || ASegment.size() > MaxSegment || ASegment.startsWith(u"private-", Qt::CaseInsensitive))
        return false;
    int LDigits = 0;
    int LRun = 0;
    int LCaseChanges = 0;
    QChar LPrevious;
    for (const QChar LChar : ASegment) {
        // Separators end a run, so each word or number is limited on its own.
        if (LChar == u'-' || LChar == u'_' || LChar == u'.' || LChar == u' ') {
            LRun = 0;
        } else if (LChar.isDigit()) {
            ++LDigits;
            ++LRun;
        } else if (LChar.isLetter()) {
            // A letter right after a digit rejects the segment: 3q fails, while q3-report passes.
            if (LPrevious.isDigit())
                return false;
            // Only lower-to-upper changes count; SchoolHolidays has one and passes, while aBcD has
            // two and fails.
            if (LChar.isUpper() && LPrevious.isLower())
                ++LCaseChanges;
            ++LRun;
        } else {
            return false;
        }
        if (LRun > MaxRun)
            return false;
        LPrevious = LChar;
    }
    return LDigits <= MaxDigits && LCaseChanges <= 1;
}

struct TAddressParts {
    QString Host;
    QString LastSegment;
};

TAddressParts AddressParts(const QString& AUrl)
{
    const QUrl LUrl(TrimControl(AUrl));
    // Empty segments are skipped, so with a trailing slash the segment before it is used.
    const QStringList LSegments = LUrl.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
    return {LUrl.host(), LSegments.isEmpty() ? QString() : LSegments.last()};
}

}  // namespace

QString ICSFeedNameFromAddress(const QString& AUrl)
{
    const TAddressParts LParts = AddressParts(AUrl);
    // Without a host the trimmed input itself is the name.
    if (LParts.Host.isEmpty())
        return TrimControl(AUrl);
    return ReadsAsWords(LParts.LastSegment) ? LParts.Host + u'/' + LParts.LastSegment : LParts.Host;
}

QString LegacyICSFeedNameFromAddress(const QString& AUrl)
{
    const TAddressParts LParts = AddressParts(AUrl);
    if (LParts.Host.isEmpty())
        return TrimControl(AUrl);
    return LParts.LastSegment.isEmpty() ? LParts.Host : LParts.Host + u'/' + LParts.LastSegment;
}

}  // namespace tallomir
