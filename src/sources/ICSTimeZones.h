#pragma once

#include "model/DateTime.h"
#include "sources/ICSDateTime.h"
#include "sources/ICSParser.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>

namespace tallomir {

// A local date and time as a wall-clock reading.
TICSWallClock WallOf(TDateTime AValue);

// Turns wall-clock times of one zone into local time and back; the zone's own rules decide each instant.
class TICSZone {
public:
    virtual ~TICSZone() = default;
    virtual TDateTime ToLocal(const TICSWallClock& AWall) const = 0;
    // The wall clock of this zone at a UTC instant (seconds since 1970).
    virtual TICSWallClock WallAtUtc(qint64 AUtcSecs) const = 0;
};

// The zone for times without a zone or with one nobody knows: they are read as local wall-clock time.
const TICSZone& LocalICSZone();
const TICSZone& UtcICSZone();

// The zones of one feed: resolved once per name, in this order: a name the system's zone database opens
// (canonical or a link), a Windows name, such a name after a vendor prefix, the feed's own VTIMEZONE block. A name none
// of them knows gives the local zone and is logged once.
class TICSZones {
public:
    // Unknown names are logged as AContentLog admits; without one, as a count of the zones' own does.
    TICSZones(QString AFeedName, TICSLogProc ALog, std::shared_ptr<TICSContentLog> AContentLog = nullptr);
    ~TICSZones();
    // Keeps a VTIMEZONE block's lines (BEGIN to END) under its TZID; the first block of a name wins.
    void AddVTimezone(const QString& ATzid, QString AText);
    const TICSZone& Zone(const QString& ATzid);
    // The zone of a name the zone database knows (IANA, Windows, vendor-prefixed), which no VTIMEZONE can
    // change; null for any other name, which is neither resolved nor logged yet.
    const TICSZone* KnownZone(const QString& ATzid);
    // The local time of a whole content line (DTSTART, EXDATE value, ...): its TZID, a Z, or local.
    const TICSZone& ZoneOf(const TICSWallClock& AWall, const QString& ATzid);

private:
    static std::unique_ptr<TICSZone> ResolveByName(const QString& ATzid);
    std::unique_ptr<TICSZone> Resolve(const QString& ATzid) const;

    QString FFeedName;
    TICSLogProc FLog;
    std::shared_ptr<TICSContentLog> FContentLog;
    QHash<QString, QString> FVTimezones;
    QHash<QString, std::shared_ptr<TICSZone>> FResolved;  // null: unknown, read as local
};

}  // namespace tallomir
