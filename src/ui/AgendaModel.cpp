/*
 * Flattens day groups of calendar events into list rows: a header for each day, a placeholder line
 * for a day with no events, then one row per event. Rebuild replaces every row in one model reset
 * and keeps its own shared copies of the events, so rows do not point into the groups. It keeps
 * the given settings by pointer and reads them for detail lines. Pictures are cached by key, and
 * the cache is dropped when the picture ratio changes.
 */
#include "ui/AgendaModel.h"

#include "model/Clock.h"
#include "ui/EventPicture.h"

#include <unordered_map>

namespace tallomir {

TAgendaModel::TAgendaModel(QObject* AParent) : QAbstractListModel(AParent) {}

void TAgendaModel::Rebuild(const TEventDayGroups& AGroups, const TAppSettings& ASettings,
                           const std::function<QString(TDate ADay)>& AEmptyDayText)
{
    beginResetModel();
    FRows.clear();
    FSettings = &ASettings;
    // Texts are implicitly shared, so a copy costs a few reference counts.
    std::unordered_map<const TGoogleEventInfo*, std::shared_ptr<const TGoogleEventInfo>> LCopies;
    for (const auto& LGroup : AGroups) {
        FRows.push_back({TAgendaRowKind::Header, LGroup->DateValue, nullptr, LGroup->Caption});
        if (LGroup->Events.empty())
            FRows.push_back({TAgendaRowKind::NoEvents, LGroup->DateValue, nullptr, AEmptyDayText(LGroup->DateValue)});
        for (const TGoogleEventInfo* LEvent : LGroup->Events) {
            // An event pointer listed under several days gets a single copy that all of its rows
            // share.
            std::shared_ptr<const TGoogleEventInfo>& LCopy = LCopies[LEvent];
            if (!LCopy)
                LCopy = std::make_shared<const TGoogleEventInfo>(*LEvent);
            FRows.push_back({TAgendaRowKind::Event, LGroup->DateValue, LCopy, QString()});
        }
    }
    endResetModel();
}

void TAgendaModel::SetPictureRatio(qreal ARatio)
{
    // Pictures depend on the ratio, so a change discards every cached one and asks views to redraw
    // the decoration of all rows.
    if (ARatio == FPictureRatio)
        return;
    FPictureRatio = ARatio;
    FPictures.clear();
    if (!FRows.empty())
        Q_EMIT dataChanged(index(0), index(static_cast<int>(FRows.size()) - 1), {Qt::DecorationRole});
}

int TAgendaModel::rowCount(const QModelIndex& AParent) const
{
    return AParent.isValid() ? 0 : static_cast<int>(FRows.size());
}

QVariant TAgendaModel::data(const QModelIndex& AIndex, int ARole) const
{
    if (!AIndex.isValid() || !IsRow(AIndex.row()))
        return {};
    const TRow& LRow = FRows[static_cast<size_t>(AIndex.row())];
    switch (ARole) {
        case Qt::DisplayRole:
            switch (LRow.Kind) {
                case TAgendaRowKind::Header:
                case TAgendaRowKind::NoEvents:
                    return LRow.Caption;
                case TAgendaRowKind::Event:
                    return QStringLiteral("  ") + LRow.Event->Title;
            }
            return {};
        case DetailRole:
            if (LRow.Kind == TAgendaRowKind::Event)
                return EventDetailLine(*LRow.Event, *FSettings);
            return {};
        case Qt::DecorationRole:
            return LRow.Kind == TAgendaRowKind::Event ? QVariant(PictureOf(*LRow.Event)) : QVariant();
        case KindRole:
            return static_cast<int>(LRow.Kind);
        case JoinRole:
            // Offered only for an event that has a meeting link and has not yet ended.
            return LRow.Kind == TAgendaRowKind::Event && !LRow.Event->MeetingLink.isEmpty() &&
                   LRow.Event->EndAt > Clock::Now();
        default:
            return {};
    }
}

TAgendaRowKind TAgendaModel::Kind(int ARow) const
{
    // A row out of range reads as NoEvents, as day 0 in DayAt and as no event in EventAt.
    return IsRow(ARow) ? FRows[static_cast<size_t>(ARow)].Kind : TAgendaRowKind::NoEvents;
}

const TGoogleEventInfo* TAgendaModel::EventAt(int ARow) const
{
    return IsRow(ARow) ? FRows[static_cast<size_t>(ARow)].Event.get() : nullptr;
}

TDate TAgendaModel::DayAt(int ARow) const
{
    return IsRow(ARow) ? FRows[static_cast<size_t>(ARow)].Day : 0;
}

int TAgendaModel::NextEventRow(int AFrom, int AStep) const
{
    // Starts one step past AFrom, so AFrom -1 with step 1 finds the first event row; the result is
    // -1 when there is none.
    for (int LRow = AFrom + AStep; IsRow(LRow); LRow += AStep)
        if (FRows[static_cast<size_t>(LRow)].Kind == TAgendaRowKind::Event)
            return LRow;
    return -1;
}

QIcon TAgendaModel::PictureOf(const TGoogleEventInfo& AEvent) const
{
    quint64 LKey = 0;
    // Each of these events gets its own key; other events share one key per calendar colour,
    // computed once for each colour.
    if (AEvent.IsOrlani) {
        LKey = EventPictureKey(AEvent);
    } else {
        auto LKnown = FPictureKeys.constFind(AEvent.CalendarColor);
        if (LKnown == FPictureKeys.constEnd())
            LKnown = FPictureKeys.insert(AEvent.CalendarColor, EventPictureKey(AEvent));
        LKey = *LKnown;
    }
    auto LPicture = FPictures.constFind(LKey);
    if (LPicture == FPictures.constEnd())
        LPicture = FPictures.insert(LKey, QIcon(EventPicture(AEvent, FPictureRatio)));
    return *LPicture;
}

}  // namespace tallomir
