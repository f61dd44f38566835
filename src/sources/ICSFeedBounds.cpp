/*
 * Caps one feed's events for a range, first by count and then by total reminders. Both cuts favour
 * earlier starts, and each is logged once. The event list keeps its original order throughout.
 */
#include "sources/ICSFeedBounds.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "sources/ICSLog.h"

#include <algorithm>
#include <numeric>

namespace tallomir {

namespace {

size_t ReminderCount(const TGoogleEventInfo& AEvent)
{
    // An event whose reminders are absent counts as carrying none.
    return AEvent.Reminders ? AEvent.Reminders->size() : 0;
}

bool StartsBefore(const std::unique_ptr<TGoogleEventInfo>& A, const std::unique_ptr<TGoogleEventInfo>& B)
{
    return A->StartAt < B->StartAt;
}

}  // namespace

void BoundFeedEvents(TEventList& AEvents, const QString& AFeedName, const TICSLogProc& ALog)
{
    if (AEvents.size() > MaxFeedEvents) {
        // The list keeps its order; only which events stay is decided by their starts.
        std::vector<size_t> LOrder(AEvents.size());
        std::iota(LOrder.begin(), LOrder.end(), size_t(0));
        // Moves the indices of the MaxFeedEvents earliest starts to the front; ties at the cut are
        // decided arbitrarily.
        std::nth_element(LOrder.begin(), LOrder.begin() + MaxFeedEvents, LOrder.end(),
                         [&](size_t A, size_t B) { return StartsBefore(AEvents[A], AEvents[B]); });
        std::vector<bool> LKept(AEvents.size(), false);
        for (size_t LIndex = 0; LIndex < MaxFeedEvents; ++LIndex)
            LKept[LOrder[LIndex]] = true;
        size_t LIndex = 0;
        // LIndex counts predicate calls, and each call stands for the next element in list order.
        std::erase_if(AEvents, [&](const auto&) { return !LKept[LIndex++]; });
        LogICS(ALog, FormatText(AppTexts.LogIcsFeedEventsCutFmt, {AFeedName, static_cast<qsizetype>(MaxFeedEvents)}));
    }
    size_t LTotal = 0;
    for (const auto& LEvent : AEvents)
        LTotal += ReminderCount(*LEvent);
    if (LTotal <= MaxFeedReminders)
        return;
    std::vector<TGoogleEventInfo*> LByStart;
    LByStart.reserve(AEvents.size());
    for (const auto& LEvent : AEvents)
        LByStart.push_back(LEvent.get());
    // Among equal starts, the stable sort leaves list order to decide.
    std::stable_sort(LByStart.begin(), LByStart.end(),
                     [](const TGoogleEventInfo* A, const TGoogleEventInfo* B) { return A->StartAt < B->StartAt; });
    size_t LKeptReminders = 0;
    for (TGoogleEventInfo* LEvent : LByStart) {
        const size_t LCount = ReminderCount(*LEvent);
        // Once an event does not fit, the total is set to the maximum, so every later event with
        // any reminder loses them too; events with none still pass. With a maximum of 5000 and
        // 4998 kept, an event with 3 is emptied, and so is a later one with 1.
        if (LKeptReminders + LCount <= MaxFeedReminders) {
            LKeptReminders += LCount;
            continue;
        }
        // None rather than the user's default reminder for events without one: the point is fewer notifications.
        LEvent->Reminders.emplace();
        LKeptReminders = MaxFeedReminders;
    }
    LogICS(ALog, FormatText(AppTexts.LogIcsFeedRemindersCutFmt, {AFeedName, static_cast<qsizetype>(MaxFeedReminders)}));
}

}  // namespace tallomir
