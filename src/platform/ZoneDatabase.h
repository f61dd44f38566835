#pragma once

#include <QByteArray>

namespace tallomir {

// True when AName names a zone of the system's time-zone database, canonical or a link, as QTimeZone reads it
// from there. Qt also takes a name it cannot find as a POSIX rule ("Nowhere" becomes a zone of offset 0), and
// a name is a path to it: one that would leave the database, or that is not a plain file, is never a zone.
bool IsZoneDatabaseName(const QByteArray& AName);

}  // namespace tallomir
