#pragma once

#include "model/DateTime.h"
#include "model/EventReminder.h"
#include "model/Json.h"
#include "model/RecordFields.h"

#include <QString>

#include <memory>
#include <span>
#include <vector>

namespace tallomir {

enum class TCalendarType { ctGoogle, ctICS };

// One calendar of any source (Google, an ICS subscription); the name is historical.
class TGoogleCalendarInfo {
public:
    QString Id;
    QString Summary;
    QString BackgroundColor;
    QString ForegroundColor;
    QString AccessRole;
    // Google's reminders for events that use the calendar's defaults; only a synchronization reads them, so the
    // cache does not keep them.
    std::vector<TEventReminder> DefaultReminders;
    bool Primary = false;
    bool Selected = false;
    bool Hidden = false;
    TCalendarType CalendarType = TCalendarType::ctGoogle;
    QString SourceUrl;

    // A missing object gives all defaults, among them Selected true.
    static std::unique_ptr<TGoogleCalendarInfo> FromJSON(const TJson* AObject);
    TJson ToJSON() const;

    TAlphaColor EffectiveBackgroundColor() const;
    TAlphaColor EffectiveForegroundColor() const;
    QString DisplayName() const;
};

// One event or task of any source. Times are local; EndAt is exclusive.
class TGoogleEventInfo {
public:
    QString EventId;
    QString CalendarId;
    QString CalendarName;
    QString CalendarColor;
    QString CalendarForegroundColor;
    QString Title;
    QString Location;
    QString Notes;
    QString HtmlLink;
    QString Visibility;
    // The http(s) address of the event's video meeting; empty when it has none.
    QString MeetingLink;
    TEventReminders Reminders;
    TDateTime StartAt = 0;
    TDateTime EndAt = 0;
    // StartAt is the local midnight of the first day, EndAt that of the day after the last.
    bool AllDay = false;
    bool IsOrlani = false;
    qint32 OrlaniColorIndex = 0;

    static std::unique_ptr<TGoogleEventInfo> FromJSON(const TJson* AObject);
    TJson ToJSON() const;

    TAlphaColor EffectiveCalendarColor() const;
    TAlphaColor EffectiveCalendarForeground() const;
    TDate StartsOnDate() const;
    bool OccursOnDate(TDate ADate) const;
    QString SecondaryText() const;
};

// The members of the two stored forms, in their stored order.
std::span<const TRecordField<TGoogleCalendarInfo>> CalendarJsonFields();
std::span<const TRecordField<TGoogleEventInfo>> EventJsonFields();

using TCalendarList = std::vector<std::unique_ptr<TGoogleCalendarInfo>>;
using TEventList = std::vector<std::unique_ptr<TGoogleEventInfo>>;
// Lists that point into a cache and own nothing.
using TCalendarRefs = std::vector<TGoogleCalendarInfo*>;
using TEventRefs = std::vector<TGoogleEventInfo*>;

}  // namespace tallomir
