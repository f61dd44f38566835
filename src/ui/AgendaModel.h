#pragma once

#include "display/EventDayGroups.h"
#include "model/StoredRecords.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>

#include <functional>
#include <memory>
#include <vector>

namespace tallomir {

enum class TAgendaRowKind { Header, NoEvents, Event };

// The popup's list: for each day from the selected one its caption, then its events or one "No events" row.
// Rows hold their own copies of the events: a sync replaces the cache's events step by step while the list still
// shows, paints and answers hovers, and is rebuilt only when the sync is over.
class TAgendaModel final : public QAbstractListModel {
    Q_OBJECT

public:
    // The detail line is also what screen readers get as the row's description.
    // JoinRole: the row's event has a meeting link and has not ended yet.
    enum TRole { DetailRole = Qt::AccessibleDescriptionRole, KindRole = Qt::UserRole + 1, JoinRole };

    explicit TAgendaModel(QObject* AParent = nullptr);

    // AEmptyDayText says what stands for a day without events ("No events", or that it is still loading), in one
    // line; ASettings choose the events' detail lines and must outlive the rows, as the events do.
    void Rebuild(const TEventDayGroups& AGroups, const TAppSettings& ASettings,
                 const std::function<QString(TDate ADay)>& AEmptyDayText);
    // Pictures are drawn for this many device pixels per logical pixel.
    void SetPictureRatio(qreal ARatio);

    int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;

    // Rows outside the list count as a "No events" row of no day.
    TAgendaRowKind Kind(int ARow) const;
    // Null for captions and "No events" rows; valid until the next Rebuild.
    const TGoogleEventInfo* EventAt(int ARow) const;
    TDate DayAt(int ARow) const;
    // The nearest event row after AFrom (AStep 1) or before it (AStep -1); -1 when there is none.
    int NextEventRow(int AFrom, int AStep) const;

private:
    struct TRow {
        TAgendaRowKind Kind;
        TDate Day;
        // An event over several days is one copy shared by its rows.
        std::shared_ptr<const TGoogleEventInfo> Event;
        // The day's caption, or what an empty day says; empty for events.
        QString Caption;
    };

    bool IsRow(int ARow) const { return ARow >= 0 && ARow < static_cast<int>(FRows.size()); }
    QIcon PictureOf(const TGoogleEventInfo& AEvent) const;

    std::vector<TRow> FRows;
    const TAppSettings* FSettings = nullptr;
    qreal FPictureRatio = 1.0;
    // One picture per EventPictureKey at FPictureRatio, and the key of each colour as written: rows of one
    // calendar share both, and a new ratio empties the pictures.
    mutable QHash<quint64, QIcon> FPictures;
    mutable QHash<QString, quint64> FPictureKeys;
};

}  // namespace tallomir
