#pragma once

#include <QObject>
#include <QString>

namespace tallomir {

// Tells when the wall clock is set or the system's time zone changes, without polling: the kernel wakes us when
// the real-time clock is set, and a watch on the folder of the zone link when that link changes. GUI thread.
class TClockChanges : public QObject {
    Q_OBJECT

public:
    // The system's zone link is /etc/localtime; tests name a folder of their own.
    explicit TClockChanges(QObject* AParent = nullptr);
    TClockChanges(const QString& AZoneFolder, const QString& AZoneLinkName, QObject* AParent = nullptr);
    ~TClockChanges() override;

Q_SIGNALS:
    void Changed();

private:
    void ArmClockWatch();
    void ClockFired();
    void ZoneFolderChanged();

    int FClockFd = -1;
    QString FZoneLink;
    QString FZoneTarget;
};

}  // namespace tallomir
