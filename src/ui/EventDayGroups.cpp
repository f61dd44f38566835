/*
 * Turns a list of events into one group per day, each with a caption, and orders each day's
 * events. Also builds the texts shown for an event in the list's detail line and in its details.
 * Cliensplus helpers read prefixed lines in an event's notes: one gives a summary for the detail
 * line when that setting is on, another drops repeated events that share day, calendar, time and
 * role number. Titles and prefixes are compared by folding ASCII letters only, so the results do
 * not depend on the locale.
 */
#include "ui/EventDayGroups.h"

#include "i18n/Localization.h"
#include "model/Clock.h"
#include "model/Color.h"
#include "model/StoredRecords.h"

#include <QSet>
#include <QStringList>
#include <QStringView>

#include <algorithm>

namespace tallomir {

namespace {

constexpr char16_t AsciiUpper(char16_t AChar)
{
    // Only a-z shift by the fixed ASCII distance; an accented letter such as U+00E0 is returned
    // unchanged.
    return AChar >= u'a' && AChar <= u'z' ? static_cast<char16_t>(AChar - u'a' + u'A') : AChar;
}

// Folds a-z only: "AUTORITÀ:" must not match "Autorità:", and titles sort the same on every locale.
int CompareAsciiFolded(QStringView ALeft, QStringView ARight)
{
    // Compares code unit by code unit over the common length. When that part is equal the shorter
    // string sorts first, so "Ab" sorts before "abc", while "ab" equals "AB".
    const qsizetype LLength = std::min(ALeft.size(), ARight.size());
    for (qsizetype LIndex = 0; LIndex < LLength; ++LIndex) {
        const char16_t LLeft = AsciiUpper(ALeft[LIndex].unicode());
        const char16_t LRight = AsciiUpper(ARight[LIndex].unicode());
        if (LLeft != LRight)
            return LLeft < LRight ? -1 : 1;
    }
    if (ALeft.size() == ARight.size())
        return 0;
    return ALeft.size() < ARight.size() ? -1 : 1;
}

bool StartsWithAsciiFolded(QStringView AText, QStringView APrefix)
{
    // A text shorter than the prefix cannot match; otherwise only its first APrefix.size() units
    // are compared.
    return AText.size() >= APrefix.size() && CompareAsciiFolded(AText.first(APrefix.size()), APrefix) == 0;
}

// Lines split at CR LF, LF or CR, each trimmed.
QStringList TrimmedLines(const QString& AText)
{
    QStringList LLines;
    qsizetype LStart = 0;
    const qsizetype LSize = AText.size();
    // The loop runs one past the end so that the last line, which has no break after it, is
    // appended too. An empty text gives one empty line, and a text ending in a break gives an
    // extra empty line at the end.
    for (qsizetype LIndex = 0; LIndex <= LSize; ++LIndex) {
        if (LIndex < LSize && AText[LIndex] != u'\r' && AText[LIndex] != u'\n')
            continue;
        LLines.append(TrimControl(AText.mid(LStart, LIndex - LStart)));
        // CR followed by LF counts as one break: the LF is skipped, so "a\r\nb" gives "a" and "b"
        // with no empty line between them.
        if (LIndex + 1 < LSize && AText[LIndex] == u'\r' && AText[LIndex + 1] == u'\n')
            ++LIndex;
        LStart = LIndex + 1;
    }
    return LLines;
}

QString RestTrimmed(const QString& ALine, qsizetype AFrom)
{
    return TrimControl(ALine.mid(AFrom));
}

}  // namespace

TEventDayGroups BuildEventGroups(const TEventRefs& AEvents, TDate AStartDate, int ADays)
{
    // At least one day is built, even for zero or negative ADays. Every day scans all events, so
    // an event spanning several days appears in each group it occurs on.
    const int LCount = std::max(ADays, 1);
    TEventDayGroups LGroups;
    LGroups.reserve(LCount);
    for (int LIndex = 0; LIndex < LCount; ++LIndex) {
        auto LGroup = std::make_unique<TEventDayGroup>();
        LGroup->DateValue = AStartDate + LIndex;
        LGroup->Caption = DayCaption(LGroup->DateValue);
        for (TGoogleEventInfo* LEvent : AEvents) {
            if (LEvent->OccursOnDate(LGroup->DateValue))
                LGroup->Events.push_back(LEvent);
        }
        // Each day is sorted after filtering, with CompareDayEvents putting all-day events first.
        std::sort(LGroup->Events.begin(), LGroup->Events.end(),
                  [](const TGoogleEventInfo* ALeft, const TGoogleEventInfo* ARight) {
                      return CompareDayEvents(*ALeft, *ARight) < 0;
                  });
        LGroups.push_back(std::move(LGroup));
    }
    return LGroups;
}

QString DayCaption(TDate ADate)
{
    // Today and tomorrow are judged against Clock::Now at each call.
    const TDateTime LNow = Clock::Now();
    if (IsSameDay(ADate, LNow))
        return AppTexts.Today;
    if (IsSameDay(ADate, LNow + 1))
        return AppTexts.Tomorrow;
    QString LCaption = LocalizedFormatDateTime(QStringLiteral("dddd d mmmm"), ADate);
    // Italian writes weekdays in lower case; only an a-z first letter is raised, nothing else is touched.
    if (!LCaption.isEmpty()) {
        const char16_t LFirst = LCaption[0].unicode();
        // Only the first character changes, so "lunedì 3 marzo" becomes "Lunedì 3 marzo"; a first
        // letter outside a-z stays as it is.
        LCaption[0] = QChar(AsciiUpper(LFirst));
    }
    return LCaption;
}

int CompareDayEvents(const TGoogleEventInfo& ALeft, const TGoogleEventInfo& ARight)
{
    // All-day events sort first: a left all-day event against a right timed one gives 0 - 1 = -1.
    if (ALeft.AllDay != ARight.AllDay)
        return static_cast<int>(ARight.AllDay) - static_cast<int>(ALeft.AllDay);
    // Times rebuilt from different sources differ in the last bits; within a millisecond they are equal.
    const qint64 LLeftStart = ToUnixMSecs(ALeft.StartAt);
    const qint64 LRightStart = ToUnixMSecs(ARight.StartAt);
    if (LLeftStart != LRightStart)
        return LLeftStart < LRightStart ? -1 : 1;
    // Starts equal to the millisecond fall back to ASCII-folded titles. Equal titles give 0, so
    // std::sort may leave those events in any order.
    return CompareAsciiFolded(ALeft.Title, ARight.Title);
}

QString EventDetailLine(const TGoogleEventInfo& AEvent, const TAppSettings& ASettings)
{
    // Cliensplus takes precedence over ShowDescription, and each falls back to the calendar name
    // when its text comes out empty.
    if (ASettings.Cliensplus) {
        const QString LSummary = CliensplusSummary(AEvent.Notes);
        return LSummary.isEmpty() ? AEvent.CalendarName : LSummary;
    }
    if (ASettings.ShowDescription) {
        QString LNotes = TrimControl(AEvent.Notes);
        // CR LF is replaced first so that it becomes one space, not two.
        LNotes.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        LNotes.replace(u'\n', u' ');
        LNotes.replace(u'\r', u' ');
        return LNotes.isEmpty() ? AEvent.CalendarName : LNotes;
    }
    // With neither setting on, the line is the time and the calendar name separated by two spaces.
    return TrimControl(AEvent.DisplayTime() + QStringLiteral("  ") + AEvent.CalendarName);
}

QString EventDetailsText(const TGoogleEventInfo& AEvent)
{
    const QString LDateFormat = QStringLiteral("dddd d mmmm yyyy");
    QString LWhen;
    // The when-line takes three shapes: the date alone for all-day events, one date with both
    // times for events within one day, and the full date and time at each end otherwise.
    if (AEvent.AllDay) {
        LWhen = LocalizedFormatDateTime(LDateFormat, AEvent.StartAt) + QStringLiteral(" (") + AppTexts.AllDay +
                QStringLiteral(")");
    } else if (IsSameDay(AEvent.StartAt, AEvent.EndAt)) {
        LWhen = LocalizedFormatDateTime(LDateFormat, AEvent.StartAt) + u' ' +
                LocalizedFormatDateTime(QStringLiteral("hh:nn"), AEvent.StartAt) + QStringLiteral(" - ") +
                LocalizedFormatDateTime(QStringLiteral("hh:nn"), AEvent.EndAt);
    } else {
        const QString LFormat = QStringLiteral("dddd d mmmm yyyy hh:nn");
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
    // Lines are joined with CR LF; an empty note, location or visibility leaves its line out.
    return LLines.join(QStringLiteral("\r\n"));
}

QString CliensplusSummary(const QString& ANotes)
{
    // Notes that are empty after trimming give an empty summary, which EventDetailLine replaces
    // with the calendar name.
    if (TrimControl(ANotes).isEmpty())
        return {};
    static const QString LFilePrefix = QStringLiteral("Fascicolo:");
    static const QString LAuthorityPrefix = QStringLiteral("Autorit\u00E0:");
    static const QString LAuthorityPlainPrefix = QStringLiteral("Autorita:");
    QString LFile;
    QString LAuthority;
    for (const QString& LLine : TrimmedLines(ANotes)) {
        // A later line with the same prefix replaces an earlier one. "Autorita:" and "Autorità:"
        // both have 9 code units, so cutting at LAuthorityPrefix.size() suits either spelling.
        if (StartsWithAsciiFolded(LLine, LFilePrefix))
            LFile = RestTrimmed(LLine, LFilePrefix.size());
        else if (StartsWithAsciiFolded(LLine, LAuthorityPrefix) || StartsWithAsciiFolded(LLine, LAuthorityPlainPrefix))
            LAuthority = RestTrimmed(LLine, LAuthorityPrefix.size());
    }
    // File and authority are joined by a bullet with two spaces on each side, as in "A  •  B";
    // either one alone appears without the bullet.
    QString LResult = LFile;
    if (!LAuthority.isEmpty()) {
        if (!LResult.isEmpty())
            LResult += QStringLiteral("  \u2022  ");
        LResult += LAuthority;
    }
    return LResult;
}

QString CliensplusRoleNumber(const QString& ANotes)
{
    if (TrimControl(ANotes).isEmpty())
        return {};
    static const QString LRolePrefix = QStringLiteral("Numero di ruolo:");
    for (const QString& LLine : TrimmedLines(ANotes)) {
        // The first role-number line wins, unlike the summary's prefixes, where the last one wins.
        if (StartsWithAsciiFolded(LLine, LRolePrefix))
            return RestTrimmed(LLine, LRolePrefix.size());
    }
    return {};
}

TEventRefs CliensplusDeduplicate(const TEventRefs& AEvents)
{
    TEventRefs LResult;
    LResult.reserve(AEvents.size());
    QSet<QString> LSeen;
    for (TGoogleEventInfo* LEvent : AEvents) {
        // Every event without a role number is kept, whether it repeats another or not.
        const QString LRole = CliensplusRoleNumber(LEvent->Notes);
        if (LRole.isEmpty()) {
            LResult.push_back(LEvent);
            continue;
        }
        // The key is never shown: default format settings, not the localized ones.
        const QString LTimeKey =
            LEvent->AllDay ? QStringLiteral("ALLDAY") : FormatDateTime(QStringLiteral("hh:nn"), LEvent->StartAt);
        // The first event with a given key is kept and later ones are dropped, so the input order
        // decides which copy survives.
        const QString LKey = FormatDateTime(QStringLiteral("yyyymmdd"), LEvent->StartAt) + u'|' + LEvent->CalendarId +
                             u'|' + LTimeKey + u'|' + TrimControl(LRole);
        // Role numbers typed by hand differ in case; compare keys without regard to it.
        const QString LFolded = LKey.toCaseFolded();
        if (LSeen.contains(LFolded))
            continue;
        LSeen.insert(LFolded);
        LResult.push_back(LEvent);
    }
    return LResult;
}

}  // namespace tallomir
