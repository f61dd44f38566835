#pragma once

#include "model/Json.h"
#include "model/Records.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace tallomir {

// The reminders already shown, by key (event, occurrence, reminder), and those snoozed to show again; kept in the
// profile so that neither a restart nor a resync repeats one. Instants are milliseconds since the epoch.
class TShownReminders {
public:
    // A reminder can show at most this long after it fell due (the catch-up window, and a clock set back a
    // little): older entries are forgotten, so the file stays small.
    static constexpr qint64 KeepMSecs = 2LL * 24 * 60 * 60 * 1000;

    // A snoozed reminder keeps a copy of its event: the event may leave the cache before it shows again.
    struct TSnoozed {
        QString Key;
        qint64 UntilMSecs = 0;
        qint64 StartMSecs = 0;
        TGoogleEventInfo Event;
    };

    bool Contains(const QString& AKey) const { return FShown.contains(AKey); }
    void Add(const QString& AKey, qint64 ADueMSecs) { FShown.insert(AKey, ADueMSecs); }
    qsizetype Count() const { return FShown.size(); }
    void Prune(qint64 ANowMSecs);

    std::vector<TSnoozed> Snoozed;

    // A missing or unreadable object gives an empty record; unreadable entries are left out.
    static std::unique_ptr<TShownReminders> FromJSON(const TJson* AObject);
    TJson ToJSON() const;

private:
    QHash<QString, qint64> FShown;
};

}  // namespace tallomir
