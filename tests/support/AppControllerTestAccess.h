/*
 * Each method forwards to the private member of the same name on the controller given at
 * construction, and SetICSInProgress writes its FICSInProgress field directly. Only a reference is
 * held, so the controller must outlive this object.
 */
#pragma once

#include "controller/AppController.h"

namespace tallomir {

// Reaches the controller's private operations that the synchronizations and the activity log use.
class TAppControllerTestAccess {
public:
    explicit TAppControllerTestAccess(TAppController& AController) : C(AController) {}
    void ApplyDefaultVisibility(const TCalendarList& AList) { C.ApplyDefaultVisibility(AList); }
    QStringList VisibleCalendarIds(const TCalendarList& AList, const TNameValueList& ASnapshot)
    {
        return C.VisibleCalendarIds(AList, ASnapshot);
    }
    void ReplaceCachedCalendars(TCalendarList& AList) { C.ReplaceCachedCalendars(AList); }
    void ReplaceCachedEvents(TEventList& AList) { C.ReplaceCachedEvents(AList); }
    void RemoveCachedEventsOfCalendar(const QString& AId) { C.RemoveCachedEventsOfCalendar(AId); }
    void ApplyCalendarColors() { C.ApplyCalendarColors(); }
    void SaveCacheIfEnabled() { C.SaveCacheIfEnabled(); }
    void DoLog(const QString& AMsg) { C.DoLog(AMsg); }
    // Sets the field alone; nothing else in the controller is told of the change.
    void SetICSInProgress(bool AValue) { C.FICSInProgress = AValue; }

private:
    TAppController& C;
};

}  // namespace tallomir
