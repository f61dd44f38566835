// State and display queries of the controller: selected date, visibility, colours and the cache's lists.
#include "controller/AppController.h"
#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/CalendarIds.h"
#include "model/Clock.h"

#include <QHash>

#include <algorithm>

namespace tallomir {

bool TAppController::IsConfigured() const
{
    return FOAuthConfig && FOAuthConfig->IsConfigured();
}

TDate TAppController::SelectedDate() const
{
    // A stored value of 0 means no date was ever chosen, so today is shown; otherwise DateOf keeps
    // only the day of the stored value.
    return FSettings->LastSelectedDate == 0 ? Clock::Today() : DateOf(FSettings->LastSelectedDate);
}

void TAppController::SetSelectedDate(TDate AValue)
{
    FSettings->LastSelectedDate = DateOf(AValue);
    SaveSettings();
}

bool TAppController::CalendarVisible(const QString& ACalendarId, bool ADefault) const
{
    return CalendarVisibleIn(FSettings->CalendarVisibility, ACalendarId, ADefault);
}

void TAppController::SetCalendarVisible(const QString& ACalendarId, bool AVisible)
{
    // Visibility is kept as the text "True" or "False"; ApplyDefaultVisibility writes the same two
    // spellings.
    FSettings->CalendarVisibility.SetValue(ACalendarId, AVisible ? QStringLiteral("True") : QStringLiteral("False"));
    SaveSettings();
}

void TAppController::UpdateCalendarColor(const QString& ACalendarId, const QString& AColorHex)
{
    const QString LColor = AColorHex.trimmed();
    // A blank or whitespace-only colour changes nothing: settings, cache and subscription all keep
    // their current colour.
    if (LColor.isEmpty())
        return;
    FSettings->CalendarColors.SetValue(ACalendarId, LColor);
    // The cached calendars and events are repainted at once, so the display shows the new colour
    // before any synchronization.
    PaintCachedCalendar(ACalendarId, LColor);
    // Only the first matching subscription: two subscriptions never share an address.
    const auto LSubscription = std::find_if(
        FSettings->ICSSubscriptions.begin(), FSettings->ICSSubscriptions.end(),
        [&](const auto& ASubscription) { return SameCalendarId(ICSCalendarId(ASubscription->Url), ACalendarId); });
    if (LSubscription != FSettings->ICSSubscriptions.end())
        (*LSubscription)->Color = LColor;
    SaveSettings();
    // The settings are always saved, but the cache is written only when the local cache is
    // enabled.
    SaveCacheIfEnabled();
}

// Matching ids through SameCalendarId, this sets the background colour of the calendar and of each
// of its events. An empty foreground becomes white, and a foreground already set is kept.
void TAppController::PaintCachedCalendar(const QString& ACalendarId, const QString& AColor)
{
    static const QString LWhite = QStringLiteral("#FFFFFF");
    for (const auto& LCalendar : FCache->Calendars) {
        if (!SameCalendarId(LCalendar->Id, ACalendarId))
            continue;
        LCalendar->BackgroundColor = AColor;
        if (LCalendar->ForegroundColor.isEmpty())
            LCalendar->ForegroundColor = LWhite;
    }
    for (const auto& LEvent : FCache->Events) {
        if (!SameCalendarId(LEvent->CalendarId, ACalendarId))
            continue;
        LEvent->CalendarColor = AColor;
        if (LEvent->CalendarForegroundColor.isEmpty())
            LEvent->CalendarForegroundColor = LWhite;
    }
}

void TAppController::ApplyCalendarColors()
{
    // Entries with an empty id are skipped, so no stored line paints events that lack a calendar
    // id.
    for (const auto& [LCalendarId, LColor] : FSettings->CalendarColors.Entries())
        if (!LCalendarId.isEmpty())
            PaintCachedCalendar(LCalendarId, LColor);
}

TEventRefs TAppController::VisibleEventsForDisplay() const
{
    TEventRefs LResult;
    LResult.reserve(FCache->Events.size());
    // A calendar without a line is visible: with no calendar hidden, no event's id needs looking up.
    const auto& LEntries = FSettings->CalendarVisibility.Entries();
    // Each stored line is asked with a default of true. When none reports a hidden calendar,
    // including when the map is empty, every cached event is returned without looking up its
    // calendar.
    if (std::all_of(LEntries.begin(), LEntries.end(),
                    [this](const auto& AEntry) { return CalendarVisible(AEntry.first, true); })) {
        for (const auto& LEvent : FCache->Events)
            LResult.push_back(LEvent.get());
        return LResult;
    }
    // Remember each calendar's answer instead of scanning the map per event.
    QHash<QString, bool> LVisibleByCalendar;
    for (const auto& LEvent : FCache->Events) {
        // By the id as written: CalendarVisible itself ignores case, so spellings of one id agree.
        auto LIt = LVisibleByCalendar.constFind(LEvent->CalendarId);
        if (LIt == LVisibleByCalendar.constEnd())
            LIt = LVisibleByCalendar.insert(LEvent->CalendarId, CalendarVisible(LEvent->CalendarId, true));
        if (*LIt)
            LResult.push_back(LEvent.get());
    }
    return LResult;
}

TCalendarRefs TAppController::AllCalendarsForDisplay() const
{
    TCalendarRefs LResult;
    LResult.reserve(FCache->Calendars.size());
    for (const auto& LCalendar : FCache->Calendars)
        LResult.push_back(LCalendar.get());
    return LResult;
}

void TAppController::ApplyDefaultVisibility(const TCalendarList& AList)
{
    // Only calendars with no stored line get one, so a choice the user made is never overwritten;
    // the source's Hidden flag picks the starting value.
    for (const auto& LCalendar : AList)
        if (FSettings->CalendarVisibility.Value(LCalendar->Id).isEmpty())
            FSettings->CalendarVisibility.SetValue(
                LCalendar->Id, LCalendar->Hidden ? QStringLiteral("False") : QStringLiteral("True"));
}

QStringList TAppController::VisibleCalendarIds(const TCalendarList& AList, const TNameValueList& ASnapshot) const
{
    return VisibleCalendarIdsIn(AList, ASnapshot);
}

void TAppController::ReplaceCachedCalendars(TCalendarList& AList)
{
    FCache->Calendars = std::move(AList);
    // The moved-from list is cleared, so the caller is left with a defined, empty list.
    AList.clear();
}

void TAppController::ReplaceCachedEvents(TEventList& AList)
{
    // Google events get the whole room, since AOthers is 0 and nothing else is counted against the
    // limit here.
    KeepCacheBound(AList, 0, QStringLiteral("Google"));
    FCache->Events = std::move(AList);
    AList.clear();
}

void TAppController::KeepCacheBound(TEventList& AEvents, size_t AOthers, const QString& AName)
{
    // The room is MaxEvents minus AOthers, and never below zero. When AOthers is MaxEvents or
    // more, the room is 0 and every event in AEvents is dropped. resize keeps the first LRoom
    // events and cuts the rest.
    const size_t LRoom = AOthers < TSyncCache::MaxEvents ? TSyncCache::MaxEvents - AOthers : 0;
    if (AEvents.size() <= LRoom)
        return;
    AEvents.resize(LRoom);
    DoLog(FormatText(AppTexts.LogCacheEventsCutFmt, {static_cast<qsizetype>(TSyncCache::MaxEvents), AName}));
}

bool TAppController::RemoveCachedEventsOfCalendar(const QString& ACalendarId)
{
    // This is true only when at least one event was removed, so callers can skip writing an
    // unchanged cache.
    return std::erase_if(FCache->Events,
                         [&](const auto& AEvent) { return SameCalendarId(AEvent->CalendarId, ACalendarId); }) > 0;
}

void TAppController::SaveCacheIfEnabled()
{
    if (FSettings->UseLocalCache)
        FStorage->SaveCache(*FCache);
}

void TAppController::SaveSettings()
{
    // Reminders are rescheduled on every save, because the scheduler reads its options and the
    // visible events from these settings.
    RecomputeReminders();
    FStorage->SaveSettings(*FSettings);
    // The start-up entry follows the setting and always names the current executable.
    FStorage->ApplyWindowsStartup(FSettings->StartWithWindows);
}

}  // namespace tallomir
