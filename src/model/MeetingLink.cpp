#include "model/MeetingLink.h"

#include <QRegularExpression>
#include <QUrl>

namespace tallomir {

namespace {

// The domains of the video meeting services; a service is added by adding its domains.
struct TMeetingService {
    const char* Name;
    const char* Domain;
};
constexpr TMeetingService MeetingServices[] = {
    {"Google Meet", "meet.google.com"},
    {"Zoom", "zoom.us"},
    {"Zoom", "zoom.com"},
    {"Zoom", "zoomgov.com"},
    {"Microsoft Teams", "teams.microsoft.com"},
    {"Microsoft Teams", "teams.live.com"},
    {"Webex", "webex.com"},
    {"Jitsi", "meet.jit.si"},
    {"Jitsi", "8x8.vc"},
    {"Whereby", "whereby.com"},
};

QUrl ParsedWebAddress(const QString& AAddress)
{
    const QUrl LUrl(AAddress, QUrl::StrictMode);
    const QString LScheme = LUrl.scheme();
    if (!LUrl.isValid() || LUrl.host().isEmpty() || (LScheme != u"http" && LScheme != u"https"))
        return QUrl();
    return LUrl;
}

bool IsMeetingHost(QString AHost)
{
    // QUrl gives the host in lower case; a fully qualified name may end in a dot.
    if (AHost.endsWith(u'.'))
        AHost.chop(1);
    for (const TMeetingService& LService : MeetingServices) {
        const QLatin1String LDomain(LService.Domain);
        if (AHost == LDomain)
            return true;
        // A true subdomain only: "zoom.us.example.org" and "notzoom.us" are someone else's.
        if (AHost.size() > LDomain.size() && AHost.endsWith(LDomain) &&
            AHost[AHost.size() - LDomain.size() - 1] == u'.')
            return true;
    }
    return false;
}

// Cuts what a sentence puts after an address: a full stop, a comma, a closing bracket that opened before it.
QString TrimAddressEnd(QString AAddress)
{
    while (!AAddress.isEmpty()) {
        const QChar LLast = AAddress.back();
        static const QString LPunctuation = QStringLiteral(".,;:!?'");
        if (LPunctuation.contains(LLast)) {
            AAddress.chop(1);
            continue;
        }
        const auto LUnbalanced = [&](QChar AOpen, QChar AClose) {
            return LLast == AClose && AAddress.count(AOpen) < AAddress.count(AClose);
        };
        if (LUnbalanced(u'(', u')') || LUnbalanced(u'[', u']') || LUnbalanced(u'{', u'}')) {
            AAddress.chop(1);
            continue;
        }
        break;
    }
    return AAddress;
}

}  // namespace

bool IsWebAddress(const QString& AAddress)
{
    return !ParsedWebAddress(AAddress).isEmpty();
}

bool IsMeetingServiceAddress(const QString& AAddress)
{
    const QUrl LUrl = ParsedWebAddress(AAddress);
    return !LUrl.isEmpty() && IsMeetingHost(LUrl.host());
}

QString MeetingLinkInText(const QString& AText)
{
    // An address must start a word: "javascript:https://..." or "xhttps://..." is part of something else.
    static const QRegularExpression LAddress(QStringLiteral(R"((?<![\w:/.+-])https?://[^\s<>"]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Most texts hold no address; a feed of many events is read without running the expression on them. Every
    // address has "://", and a search that need not fold letter case is many times quicker.
    if (!AText.contains(u"://"))
        return QString();
    auto LMatches = LAddress.globalMatch(AText);
    while (LMatches.hasNext()) {
        const QString LCandidate = TrimAddressEnd(LMatches.next().captured());
        if (IsMeetingServiceAddress(LCandidate))
            return LCandidate;
    }
    return QString();
}

QString MeetingLinkOfTexts(const QString& ALocation, const QString& ADescription)
{
    const QString LFromLocation = MeetingLinkInText(ALocation);
    return LFromLocation.isEmpty() ? MeetingLinkInText(ADescription) : LFromLocation;
}

}  // namespace tallomir
