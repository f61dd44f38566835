#pragma once

#include "model/DateTime.h"
#include "model/Records.h"

#include <QString>

namespace tallomir {

// Reads the tasks file of the sibling product Orlani. It only reads: the file is never written, watched or locked.
class TOrlaniService {
public:
    TOrlaniService() = delete;

    // <Documents>/orlani/tasks.tsv
    static QString DefaultPath();
    // True only for a file (not a folder) at DefaultPath.
    static bool TasksFileExists();
    // One all-day event per accepted task dated within AFromDate..AToDate (both included), in file order.
    // Raises Error with the file's error when the file cannot be read; malformed lines are skipped silently.
    static TEventList LoadEvents(TDate AFromDate, TDate AToDate);
    // Whether LoadEvents over AFromDate..AToDate would give the task AEvent: its day is one of them.
    static bool InLoadedDays(const TGoogleEventInfo& AEvent, TDate AFromDate, TDate AToDate);
};

// The colour of a task's colour index; indexes outside 0..5 get the colour of 1.
TAlphaColor OrlaniTaskColor(qint32 AIndex);

}  // namespace tallomir
