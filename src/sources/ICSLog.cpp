/*
 * Prepares feed text and addresses for log lines: quoted text is cut short, an address keeps only
 * its scheme, host and port, and a display name that reveals the address is replaced by that
 * shortened form. TICSContentLog keeps one feed's count so that only the first content lines reach
 * the log.
 */
#include "sources/ICSLog.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/Text.h"
#include "sources/ICSFeedAddress.h"

#include <QUrl>

namespace tallomir {

QString QuotedFeedText(QStringView AText)
{
    if (AText.size() <= MaxQuotedFeedChars)
        return AText.toString();
    // A cut between the two halves of a surrogate pair would leave half a character.
    qsizetype LCut = MaxQuotedFeedChars;
    // With 200 as the limit, a high surrogate at index 199 moves the cut to 199, so 199 units and
    // an ellipsis are returned.
    if (AText[LCut - 1].isHighSurrogate())
        --LCut;
    return AText.first(LCut).toString() + QChar(0x2026);
}

QString FeedAddressForLog(const QString& AUrl)
{
    const QUrl LUrl(TrimControl(AUrl));
    const QString LEllipsis(QChar(0x2026));
    // Nothing of an address without a host is shown, not even its scheme.
    if (!LUrl.isValid() || LUrl.host().isEmpty())
        return LEllipsis;
    const QString LServer =
        LUrl.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
    return LServer + u'/' + LEllipsis;
}

QString HideFeedAddress(const QString& AText, const QString& AUrl)
{
    const QString LUrl = TrimControl(AUrl);
    // An empty address leaves the text as it is.
    if (LUrl.isEmpty() || !AText.contains(LUrl, Qt::CaseInsensitive))
        return AText;
    return QString(AText).replace(LUrl, FeedAddressForLog(LUrl), Qt::CaseInsensitive);
}

QString FeedNameForLog(const QString& ADisplayName, const QString& AUrl)
{
    const QStringView LName = TrimControl(QStringView(ADisplayName));
    if (LName.isEmpty() || LName.compare(TrimControl(QStringView(AUrl)), Qt::CaseInsensitive) == 0 ||
        LName == ICSFeedNameFromAddress(AUrl) || LName == LegacyICSFeedNameFromAddress(AUrl))
        return FeedAddressForLog(AUrl);
    return ADisplayName;
}

bool TICSContentLog::Admit()
{
    // The first twenty calls return true; from the twenty-first on, calls are only counted.
    if (FLogged < MaxICSContentLogLines) {
        ++FLogged;
        return true;
    }
    ++FLeftOut;
    return false;
}

void TICSContentLog::LogLeftOut(const QString& AFeedName, const TICSLogProc& ALog) const
{
    if (FLeftOut > 0)
        LogICS(ALog, FormatText(AppTexts.LogIcsContentLinesLeftOutFmt, {FLeftOut, AFeedName}));
}

}  // namespace tallomir
