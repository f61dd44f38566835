#include "display/EventDayGroups.h"

#include "display/DisplayTexts.h"
#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/Clock.h"
#include "model/StoredRecords.h"
#include "model/Text.h"

#include <QSet>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tallomir {

namespace {

constexpr char16_t AsciiUpper(char16_t AChar)
{
    return AChar >= u'a' && AChar <= u'z' ? static_cast<char16_t>(AChar - u'a' + u'A') : AChar;
}

// Folds a-z only: "AUTORITÀ:" must not match "Autorità:", and titles sort the same on every locale.
int CompareAsciiFolded(QStringView ALeft, QStringView ARight)
{
    const qsizetype LLength = std::min(ALeft.size(), ARight.size());
    const char16_t* LLeftData = ALeft.utf16();
    const char16_t* LRightData = ARight.utf16();
    for (qsizetype LIndex = 0; LIndex < LLength; ++LIndex) {
        // Titles of one day often share long prefixes; equal units need no folding.
        if (LLeftData[LIndex] == LRightData[LIndex])
            continue;
        const char16_t LLeft = AsciiUpper(LLeftData[LIndex]);
        const char16_t LRight = AsciiUpper(LRightData[LIndex]);
        if (LLeft != LRight)
            return LLeft < LRight ? -1 : 1;
    }
    if (ALeft.size() == ARight.size())
        return 0;
    return ALeft.size() < ARight.size() ? -1 : 1;
}

bool StartsWithAsciiFolded(QStringView AText, QStringView APrefix)
{
    return AText.size() >= APrefix.size() && CompareAsciiFolded(AText.first(APrefix.size()), APrefix) == 0;
}

// Hands each line (split at CR LF, LF or CR), trimmed, to AVisit until it returns false.
template <typename TVisit>
void ForEachTrimmedLine(QStringView AText, TVisit AVisit)
{
    qsizetype LStart = 0;
    const qsizetype LSize = AText.size();
    for (qsizetype LIndex = 0; LIndex <= LSize; ++LIndex) {
        if (LIndex < LSize && AText[LIndex] != u'\r' && AText[LIndex] != u'\n')
            continue;
        if (!AVisit(TrimControl(AText.sliced(LStart, LIndex - LStart))))
            return;
        if (LIndex + 1 < LSize && AText[LIndex] == u'\r' && AText[LIndex + 1] == u'\n')
            ++LIndex;
        LStart = LIndex + 1;
    }
}

// Day indexes [AFrom, ATo) of the shown days on which the event might occur: from its start day to the day after
// its end day. Widened by a day on each side so that rounding in AStartDate + i never loses one.
void CandidateDays(const TGoogleEventInfo& AEvent, TDate AStartDate, int ACount, int& AFrom, int& ATo)
{
    const double LStart = DateOf(AEvent.StartAt);
    const double LEnd = std::max(DateOf(AEvent.EndAt), LStart) + 1;
    const double LFrom = std::floor(LStart - AStartDate) - 1;
    const double LTo = std::ceil(LEnd - AStartDate) + 1;
    if (!std::isfinite(LFrom) || !std::isfinite(LTo)) {
        AFrom = 0;
        ATo = ACount;
        return;
    }
    AFrom = static_cast<int>(std::clamp(LFrom, 0.0, static_cast<double>(ACount)));
    ATo = static_cast<int>(std::clamp(LTo, 0.0, static_cast<double>(ACount)));
}

}  // namespace

TEventDayGroups BuildEventGroups(const TEventRefs& AEvents, TDate AStartDate, int ADays)
{
    const int LCount = std::max(ADays, 1);
    TEventDayGroups LGroups;
    LGroups.reserve(LCount);
    for (int LIndex = 0; LIndex < LCount; ++LIndex) {
        auto LGroup = std::make_unique<TEventDayGroup>();
        LGroup->DateValue = AStartDate + LIndex;
        LGroup->Caption = DayCaption(LGroup->DateValue);
        LGroups.push_back(std::move(LGroup));
    }
    // One pass over the events, whatever the number of days: each event is offered only to the days it could
    // touch, in list order, and OccursOnDate still decides.
    for (TGoogleEventInfo* LEvent : AEvents) {
        int LFrom = 0;
        int LTo = 0;
        CandidateDays(*LEvent, AStartDate, LCount, LFrom, LTo);
        for (int LIndex = LFrom; LIndex < LTo; ++LIndex) {
            if (LEvent->OccursOnDate(LGroups[LIndex]->DateValue))
                LGroups[LIndex]->Events.push_back(LEvent);
        }
    }
    for (const auto& LGroup : LGroups) {
        std::sort(LGroup->Events.begin(), LGroup->Events.end(),
                  [](const TGoogleEventInfo* ALeft, const TGoogleEventInfo* ARight) {
                      return CompareDayEvents(*ALeft, *ARight) < 0;
                  });
    }
    return LGroups;
}

QString DayCaption(TDate ADate)
{
    const TDateTime LNow = Clock::Now();
    if (IsSameDay(ADate, LNow))
        return AppTexts.Today;
    if (IsSameDay(ADate, LNow + 1))
        return AppTexts.Tomorrow;
    QString LCaption = LocalizedFormatDateTime(AppFormatSettings.DayCaptionFormat, ADate);
    // Italian, French and Spanish write weekdays in lower case; only an a-z first letter is raised, nothing else
    // is touched.
    if (!LCaption.isEmpty()) {
        const char16_t LFirst = LCaption[0].unicode();
        LCaption[0] = QChar(AsciiUpper(LFirst));
    }
    return LCaption;
}

int CompareDayEvents(const TGoogleEventInfo& ALeft, const TGoogleEventInfo& ARight)
{
    if (ALeft.AllDay != ARight.AllDay)
        return static_cast<int>(ARight.AllDay) - static_cast<int>(ALeft.AllDay);
    // Times rebuilt from different sources differ in the last bits; within a millisecond they are equal.
    // Rounding keeps the order, so only starts closer than two milliseconds need rounding at all: the
    // comparator of every sort stays free of the conversion.
    const double LGap = ALeft.StartAt - ARight.StartAt;
    if (std::abs(LGap) > 2.0 / MSecsPerDay)
        return LGap < 0 ? -1 : 1;
    const qint64 LLeftStart = ToUnixMSecs(ALeft.StartAt);
    const qint64 LRightStart = ToUnixMSecs(ARight.StartAt);
    if (LLeftStart != LRightStart)
        return LLeftStart < LRightStart ? -1 : 1;
    return CompareAsciiFolded(ALeft.Title, ARight.Title);
}

QString EventDetailLine(const TGoogleEventInfo& AEvent, const TAppSettings& ASettings)
{
    if (ASettings.Cliensplus) {
        const QString LSummary = CliensplusSummary(AEvent.Notes);
        return LSummary.isEmpty() ? AEvent.CalendarName : LSummary;
    }
    if (ASettings.ShowDescription) {
        QString LNotes = TrimControl(AEvent.Notes);
        LNotes.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        LNotes.replace(u'\n', u' ');
        LNotes.replace(u'\r', u' ');
        // Without a description the row would say nothing about when.
        if (!LNotes.isEmpty())
            return LNotes;
    }
    return TrimControl(DisplayTime(AEvent) + QStringLiteral("  ") + AEvent.CalendarName);
}

QString EventDetailsText(const TGoogleEventInfo& AEvent)
{
    const QString& LDateFormat = AppFormatSettings.LongDateFormat;
    QString LWhen;
    if (AEvent.AllDay) {
        LWhen = LocalizedFormatDateTime(LDateFormat, AEvent.StartAt) + QStringLiteral(" (") + AppTexts.AllDay +
                QStringLiteral(")");
    } else if (IsSameDay(AEvent.StartAt, AEvent.EndAt)) {
        LWhen = LocalizedFormatDateTime(LDateFormat, AEvent.StartAt) + u' ' + LocalizedTimeText(AEvent.StartAt) +
                QStringLiteral(" - ") + LocalizedTimeText(AEvent.EndAt);
    } else {
        const QString LFormat = LDateFormat + u' ' + AppFormatSettings.ShortTimeFormat;
        LWhen = LocalizedFormatDateTime(LFormat, AEvent.StartAt) + QStringLiteral(" - ") +
                LocalizedFormatDateTime(LFormat, AEvent.EndAt);
    }

    QStringList LLines;
    LLines.append(AppTexts.EventTooltipTitle + QStringLiteral(": ") + AEvent.Title);
    LLines.append(AppTexts.EventTooltipDateTime + QStringLiteral(": ") + LWhen);
    if (!AEvent.Notes.isEmpty())
        LLines.append(AppTexts.EventTooltipDescriptionNotes + QStringLiteral(": ") + AEvent.Notes);
    if (!AEvent.Location.isEmpty())
        LLines.append(AppTexts.EventTooltipLocation + QStringLiteral(": ") + AEvent.Location);
    if (!AEvent.Visibility.isEmpty())
        LLines.append(AppTexts.EventTooltipVisibility + QStringLiteral(": ") + AEvent.Visibility);
    return LLines.join(QStringLiteral("\r\n"));
}

QString EventHintText(const TGoogleEventInfo& AEvent)
{
    const QString LDetails = EventDetailsText(AEvent);
    if (AEvent.MeetingLink.isEmpty())
        return LDetails;
    return LDetails + QStringLiteral("\r\n") + FormatText(AppTexts.JoinHintFmt, {AEvent.MeetingLink});
}

QString CliensplusSummary(const QString& ANotes)
{
    if (TrimControl(QStringView(ANotes)).isEmpty())
        return {};
    static const QString LFilePrefix = QStringLiteral("Fascicolo:");
    static const QString LAuthorityPrefix = QStringLiteral("Autorit\u00E0:");
    static const QString LAuthorityPlainPrefix = QStringLiteral("Autorita:");
    QStringView LFile;
    QStringView LAuthority;
    ForEachTrimmedLine(ANotes, [&](QStringView ALine) {
        if (StartsWithAsciiFolded(ALine, LFilePrefix))
            LFile = TrimControl(ALine.sliced(LFilePrefix.size()));
        else if (StartsWithAsciiFolded(ALine, LAuthorityPrefix) || StartsWithAsciiFolded(ALine, LAuthorityPlainPrefix))
            LAuthority = TrimControl(ALine.sliced(LAuthorityPrefix.size()));
        return true;
    });
    QString LResult = LFile.toString();
    if (!LAuthority.isEmpty()) {
        if (!LResult.isEmpty())
            LResult += QStringLiteral("  \u2022  ");
        LResult += LAuthority;
    }
    return LResult;
}

QString CliensplusRoleNumber(const QString& ANotes)
{
    static const QString LRolePrefix = QStringLiteral("Numero di ruolo:");
    QStringView LRole;
    ForEachTrimmedLine(ANotes, [&](QStringView ALine) {
        if (!StartsWithAsciiFolded(ALine, LRolePrefix))
            return true;
        LRole = TrimControl(ALine.sliced(LRolePrefix.size()));
        return false;
    });
    return LRole.toString();
}

namespace {

// What makes two events copies of one hearing: start day and minute (or all day), calendar and role number, the
// texts without regard to case (role numbers are typed by hand). The calendar id, a view into the event, is left
// out of the hash, which spares folding it for every event; same-key events in other calendars are rare.
struct TCopyKey {
    qint64 DayAndMinute = 0;
    QStringView CalendarId;
    QString Role;

    bool operator==(const TCopyKey& AOther) const
    {
        return DayAndMinute == AOther.DayAndMinute && Role == AOther.Role &&
               CalendarId.compare(AOther.CalendarId, Qt::CaseInsensitive) == 0;
    }
};

size_t qHash(const TCopyKey& AKey, size_t ASeed = 0)
{
    return qHashMulti(ASeed, AKey.DayAndMinute, AKey.Role);
}

}  // namespace

TEventRefs CliensplusDeduplicate(const TEventRefs& AEvents)
{
    TEventRefs LResult;
    LResult.reserve(AEvents.size());
    QSet<TCopyKey> LSeen;
    LSeen.reserve(static_cast<qsizetype>(AEvents.size()));
    for (TGoogleEventInfo* LEvent : AEvents) {
        QString LRole = CliensplusRoleNumber(LEvent->Notes);
        if (LRole.isEmpty()) {
            LResult.push_back(LEvent);
            continue;
        }
        const TDateParts LStart = DecodeDateTime(LEvent->StartAt);
        const int LMinute = LEvent->AllDay ? -1 : LStart.Hour * 60 + LStart.Minute;
        const qint64 LDay = (qint64{LStart.Year} * 100 + LStart.Month) * 100 + LStart.Day;
        const qsizetype LSeenBefore = LSeen.size();
        LSeen.insert(TCopyKey{LDay * 2000 + LMinute, LEvent->CalendarId, std::move(LRole).toCaseFolded()});
        if (LSeen.size() != LSeenBefore)
            LResult.push_back(LEvent);
    }
    return LResult;
}

TEventRefs CliensplusDeduplicateForDays(const TEventRefs& AEvents, TDate AStartDate, int ADays)
{
    // Copies of one hearing share their start day, so only events starting on a day on which a shown event starts
    // can hide a shown one: the rest are left out before their role numbers are read.
    const auto LStartDay = [](const TGoogleEventInfo& AEvent) {
        const double LDay = DateOf(AEvent.StartAt);
        return std::isfinite(LDay) && std::abs(LDay) < 1e15 ? static_cast<qint64>(LDay)
                                                            : std::numeric_limits<qint64>::min();
    };
    const int LCount = std::max(ADays, 1);
    QSet<qint64> LShownStartDays;
    for (const TGoogleEventInfo* LEvent : AEvents) {
        int LFrom = 0;
        int LTo = 0;
        CandidateDays(*LEvent, AStartDate, LCount, LFrom, LTo);
        if (LFrom < LTo)
            LShownStartDays.insert(LStartDay(*LEvent));
    }
    TEventRefs LNear;
    for (TGoogleEventInfo* LEvent : AEvents)
        if (LShownStartDays.contains(LStartDay(*LEvent)))
            LNear.push_back(LEvent);
    return CliensplusDeduplicate(LNear);
}

}  // namespace tallomir
