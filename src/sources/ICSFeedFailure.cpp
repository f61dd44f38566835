/*
 * Classifies why a feed could not be loaded and converts that class to and from a stored code and
 * a user text. A failure is built from an HTTP status or from the exception being handled. A code
 * table maps each kind other than None to its code and back. LooksLikeICalendar tells a calendar
 * body from something else.
 */
#include "sources/ICSFeedFailure.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/Text.h"
#include "sources/HttpClient.h"

#include <array>
#include <exception>

namespace tallomir {

namespace {

using TKind = TICSFeedFailure::TKind;

struct TKindCode {
    TKind Kind;
    QLatin1String Code;
};

// The table serves both directions; None has no entry, so its code is empty.
constexpr std::array<TKindCode, 7> KindCodes{{
    {TKind::NotFound, QLatin1String("notFound")},
    {TKind::Refused, QLatin1String("refused")},
    {TKind::ServerError, QLatin1String("serverError")},
    {TKind::Unreachable, QLatin1String("unreachable")},
    {TKind::NotACalendar, QLatin1String("notACalendar")},
    {TKind::TooLarge, QLatin1String("tooLarge")},
    {TKind::Unreadable, QLatin1String("unreadable")},
}};

}  // namespace

QString TICSFeedFailure::Text() const
{
    switch (Kind) {
        case TKind::None:
            return QString();
        case TKind::NotFound:
            return FormatText(AppTexts.IcsFailureNotFoundFmt, {Status});
        case TKind::Refused:
            return FormatText(AppTexts.IcsFailureRefusedFmt, {Status});
        case TKind::ServerError:
            return FormatText(AppTexts.IcsFailureServerErrorFmt, {Status});
        case TKind::Unreachable:
            return AppTexts.IcsFailureUnreachable;
        case TKind::NotACalendar:
            return AppTexts.IcsFailureNotACalendar;
        case TKind::TooLarge:
            return AppTexts.IcsFailureTooLarge;
        case TKind::Unreadable:
            break;
    }
    // Unreadable falls out of the switch to this text.
    return AppTexts.IcsFailureUnreadable;
}

QString TICSFeedFailure::Code() const
{
    for (const TKindCode& LEntry : KindCodes)
        if (LEntry.Kind == Kind)
            return LEntry.Code;
    return QString();
}

// An empty code means no failure. An unknown code is read as Unreadable, and the given status is
// dropped.
TICSFeedFailure TICSFeedFailure::FromCode(const QString& ACode, int AStatus)
{
    if (ACode.isEmpty())
        return {};
    for (const TKindCode& LEntry : KindCodes)
        if (LEntry.Code == ACode)
            return {LEntry.Kind, AStatus};
    return {TKind::Unreadable, 0};
}

// 403 gives Refused, and 500 gives ServerError; so does any status outside 400–499 that is passed
// in.
TICSFeedFailure TICSFeedFailure::OfStatus(int AStatus)
{
    // 410 Gone is as good as not found for a subscriber.
    if (AStatus == 404 || AStatus == 410)
        return {TKind::NotFound, AStatus};
    if (AStatus >= 400 && AStatus <= 499)
        return {TKind::Refused, AStatus};
    return {TKind::ServerError, AStatus};
}

// Must be called inside a catch block, since it rethrows the active exception.
// HttpBodyTooLargeError derives from HttpError and therefore lands in Unreachable here.
TICSFeedFailure TICSFeedFailure::OfCurrentException()
{
    try {
        throw;
    } catch (const ICSFeedError& AError) {
        return AError.Failure();
    } catch (const HttpError&) {
        return {TKind::Unreachable, 0};
    } catch (...) {
        return {TKind::Unreadable, 0};
    }
}

// Any line, not just the first, may open the calendar or an event.
bool LooksLikeICalendar(QByteArrayView AFeed)
{
    // Lines may end in CR alone.
    qsizetype LStart = 0;
    while (LStart < AFeed.size()) {
        qsizetype LEnd = LStart;
        while (LEnd < AFeed.size() && AFeed[LEnd] != '\r' && AFeed[LEnd] != '\n')
            ++LEnd;
        // Trims both before and after removing a UTF-8 byte order mark, so a marked first line
        // still matches.
        const QByteArrayView LLine = TrimControl(WithoutUtf8Bom(TrimControl(AFeed.sliced(LStart, LEnd - LStart))));
        if (LLine.compare("BEGIN:VCALENDAR", Qt::CaseInsensitive) == 0 ||
            LLine.compare("BEGIN:VEVENT", Qt::CaseInsensitive) == 0)
            return true;
        // With CRLF endings this steps onto the LF and examines an empty line, which matches
        // nothing.
        LStart = LEnd + 1;
    }
    return false;
}

}  // namespace tallomir
