/*
 * Fills and drives the calendar rows of the settings window. Each row's Tag is the calendar's
 * index into the controller's Calendars() and into FCalendarIds, and FillCalendarList rebuilds
 * both together. Toggling visibility or changing a colour writes to the controller by id, redraws
 * the row through UpdateCalendarItemAppearance, resets the list tooltip and calls
 * NotifyStateChanged. While SyncColorPicker loads the picker it sets FRefreshingControls, and the
 * toggle and colour handlers return at once while that flag is set. The handlers check the Tag
 * against the current sizes before they index.
 */
#include "controller/AppController.h"
#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/CalendarIds.h"
#include "model/Color.h"
#include "sources/ICSFeedFailure.h"
#include "ui/PlainHint.h"
#include "ui/SettingsForm.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollBar>
#include <QUrl>

#include <algorithm>

// The Calendars tab of the settings window: the list of calendars, their visibility and their colour.
namespace tallomir {

namespace {

constexpr int PictureSize = 16;
constexpr qreal HiddenTextOpacity = 0.65;

// The row picture: the calendar's colour with a white check mark when shown, a white cross when hidden.
QIcon CalendarRowPicture(TAlphaColor AColor, bool AVisible, qreal ADevicePixelRatio)
{
    // The pixmap is sized in device pixels (16 × ratio) and tagged with that ratio. It stays 16
    // logical pixels but draws sharp on scaled screens; for example, ratio 1.5 gives 24x24 real
    // pixels.
    QPixmap LPixmap(QSize(PictureSize, PictureSize) * ADevicePixelRatio);
    LPixmap.setDevicePixelRatio(ADevicePixelRatio);
    LPixmap.fill(Qt::transparent);
    QPainter LPainter(&LPixmap);
    LPainter.setRenderHint(QPainter::Antialiasing);
    QPainterPath LSquare;
    // The square is inset by one pixel inside the 16-pixel picture, which leaves room for its
    // antialiased edges.
    LSquare.addRoundedRect(QRectF(QPointF(1, 1), QPointF(15, 15)), 3, 3);
    // The colour is read as ARGB, so its alpha carries into the square.
    LPainter.fillPath(LSquare, QColor::fromRgba(AColor));
    LPainter.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (AVisible) {
        LPainter.drawLine(QPointF(4, 8.5), QPointF(7, 11.5));
        LPainter.drawLine(QPointF(7, 11.5), QPointF(12, 5));
    } else {
        LPainter.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        LPainter.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    }
    LPainter.end();
    return QIcon(LPixmap);
}

// What a feed's row says under its name: when it was last updated and, when its last attempt failed, why.
QString FeedStatusText(const TICSSubscription& ASubscription)
{
    // A LastSuccessUtc of zero or less counts as never updated. Otherwise the UTC time is
    // converted to local time before formatting.
    const QString LUpdated = ASubscription.LastSuccessUtc > 0
                                 ? FormatText(AppTexts.IcsStatusUpdatedFmt,
                                              {LocalizedDateTimeText(UtcToLocal(ASubscription.LastSuccessUtc))})
                                 : AppTexts.IcsStatusNotUpdated;
    if (ASubscription.LastFailure.isEmpty())
        return LUpdated;
    // The stored failure code and status become a readable reason. The line then reads "failure ·
    // last update", joined by a middle dot.
    const TICSFeedFailure LFailure =
        TICSFeedFailure::FromCode(ASubscription.LastFailure, ASubscription.LastFailureStatus);
    return FormatText(AppTexts.IcsStatusFailedFmt, {LFailure.Text()}) + QStringLiteral(" \u00B7 ") + LUpdated;
}

}  // namespace

bool TSettingsForm::CalendarVisibleAt(int AIndex) const
{
    // There is no range check here, so callers must pass an index that is valid for Calendars().
    // The calendar's own Hidden flag is passed to the controller, negated, alongside its id.
    const TGoogleCalendarInfo& LCalendar = *FController->Calendars()[static_cast<size_t>(AIndex)];
    return FController->CalendarVisible(LCalendar.Id, !LCalendar.Hidden);
}

void TSettingsForm::FillCalendarList()
{
    // The selection is remembered by calendar id, not by row, because the rows are rebuilt and
    // indexes can shift. A Tag outside FCalendarIds gives an empty id, which reselects nothing.
    const TCalendarListItem* LWasSelected = ListViewCalendar->SelectedRow();
    const QString LSelectedId = LWasSelected && LWasSelected->Tag() >= 0 && LWasSelected->Tag() < FCalendarIds.size()
                                    ? FCalendarIds[LWasSelected->Tag()]
                                    : QString();
    // The scroll position is kept so the rebuilt list stays where it was. Updates are off so the
    // list doesn't repaint after each added row.
    const int LScrolled = ListViewCalendar->verticalScrollBar()->value();
    ListViewCalendar->setUpdatesEnabled(false);
    // The ids and the rows are cleared together, so each new row's Tag indexes both FCalendarIds
    // and Calendars().
    FCalendarIds.clear();
    ListViewCalendar->clear();
    const TCalendarList& LCalendars = FController->Calendars();
    for (size_t I = 0; I < LCalendars.size(); ++I) {
        const TGoogleCalendarInfo& LCalendar = *LCalendars[I];
        FCalendarIds.append(LCalendar.Id);
        auto* LRow = new TCalendarListItem;
        LRow->setText(LCalendar.CalendarType == TCalendarType::ctICS
                          ? QStringLiteral("[ICS] ") + LCalendar.DisplayName()
                          : LCalendar.DisplayName());
        LRow->SetTag(static_cast<int>(I));
        // A feed calendar takes its status line from the subscription whose URL maps to the same
        // calendar id. If several match, the last one's text is the one kept.
        if (LCalendar.CalendarType == TCalendarType::ctICS)
            for (const auto& LSubscription : FController->ICSSubscriptions())
                if (SameCalendarId(ICSCalendarId(LSubscription->Url), LCalendar.Id))
                    LRow->SetDetail(FeedStatusText(*LSubscription));
        // Only the check state is set here; the icon and text opacity come from
        // UpdateCalendarItemAppearance.
        LRow->SetChecked(CalendarVisibleAt(static_cast<int>(I)));
        ListViewCalendar->addItem(LRow);
        // Ids are compared with SameCalendarId rather than ==. An empty remembered id skips the
        // comparison entirely.
        if (!LSelectedId.isEmpty() && SameCalendarId(LCalendar.Id, LSelectedId))
            ListViewCalendar->setCurrentItem(LRow);
    }
    ListViewCalendar->verticalScrollBar()->setValue(LScrolled);
    ListViewCalendar->setUpdatesEnabled(true);
}

void TSettingsForm::UpdateCalendarItemAppearance(QListWidgetItem* AItem)
{
    auto* LRow = dynamic_cast<TCalendarListItem*>(AItem);
    // Items that aren't calendar rows, or whose Tag lies outside the current calendar list, are
    // left as they are.
    if (!LRow || LRow->Tag() < 0 || static_cast<size_t>(LRow->Tag()) >= FController->Calendars().size())
        return;
    const bool LVisible = CalendarVisibleAt(LRow->Tag());
    LRow->SetChecked(LVisible);
    // A hidden calendar's text is dimmed to 65 %, and its picture switches from a check mark to a
    // cross.
    LRow->SetTextOpacity(LVisible ? 1.0 : HiddenTextOpacity);
    const TGoogleCalendarInfo& LCalendar = *FController->Calendars()[static_cast<size_t>(LRow->Tag())];
    // The picture is redrawn each time at the list's device pixel ratio, so it follows both colour
    // and visibility.
    LRow->setIcon(
        CalendarRowPicture(LCalendar.EffectiveBackgroundColor(), LVisible, ListViewCalendar->devicePixelRatioF()));
}

void TSettingsForm::ToggleCalendarVisibility(QListWidgetItem* AItem)
{
    auto* LRow = dynamic_cast<TCalendarListItem*>(AItem);
    // The toggle does nothing while controls are being refreshed, or for a row without a valid
    // index into FCalendarIds.
    if (FRefreshingControls || !LRow || LRow->Tag() < 0 || LRow->Tag() >= FCalendarIds.size())
        return;
    const QString& LId = FCalendarIds[LRow->Tag()];
    const TCalendarList& LCalendars = FController->Calendars();
    // The Tag is checked against Calendars() separately from FCalendarIds. A Tag beyond
    // Calendars() counts as not hidden.
    const bool LHidden =
        static_cast<size_t>(LRow->Tag()) < LCalendars.size() && LCalendars[static_cast<size_t>(LRow->Tag())]->Hidden;
    // The new state is the inverse of the current effective visibility. It is written by id, and
    // the row's check mark follows it at once.
    const bool LCurrent = FController->CalendarVisible(LId, !LHidden);
    FController->SetCalendarVisible(LId, !LCurrent);
    LRow->SetChecked(!LCurrent);
    UpdateCalendarItemAppearance(LRow);
    SetListHint(LRow);
    ListViewCalendar->viewport()->update();
    NotifyStateChanged();
}

void TSettingsForm::SetListHint(const QListWidgetItem* AItem)
{
    // The hint passes through PlainHint because it carries calendar names and feed text from
    // outside.
    ListViewCalendar->setToolTip(PlainHint(CalendarRowHint(AItem)));
}

QString TSettingsForm::CalendarRowHint(const QListWidgetItem* AItem) const
{
    if (!AItem)
        return AppTexts.NoSelectedRow;
    const auto* LRow = dynamic_cast<const TCalendarListItem*>(AItem);
    const TCalendarList& LCalendars = FController->Calendars();
    // For an item that isn't a calendar row, or whose Tag is out of range, the hint is just the
    // row's text.
    if (!LRow || LRow->Tag() < 0 || static_cast<size_t>(LRow->Tag()) >= LCalendars.size())
        return AItem->text();
    const TGoogleCalendarInfo& LCalendar = *LCalendars[static_cast<size_t>(LRow->Tag())];
    // The lines are: name, source (feed host or Google), shown or hidden, and then the feed status
    // when the row has one. They are joined with newlines, which PlainHint keeps as breaks.
    QStringList LLines{LCalendar.DisplayName()};
    if (LCalendar.CalendarType == TCalendarType::ctICS) {
        // Only the host: a feed's address may hold its secret (Google's private iCal address does).
        const auto& LSubscriptions = FController->ICSSubscriptions();
        const auto LSubscription = std::find_if(
            LSubscriptions.begin(), LSubscriptions.end(),
            [&](const auto& ASubscription) { return SameCalendarId(ICSCalendarId(ASubscription->Url), LCalendar.Id); });
        if (LSubscription != LSubscriptions.end())
            LLines.append(FormatText(AppTexts.CalendarHintFeedFmt, {QUrl((*LSubscription)->Url).host()}));
    } else {
        LLines.append(AppTexts.CalendarHintGoogle);
    }
    LLines.append(CalendarVisibleAt(LRow->Tag()) ? AppTexts.CalendarHintShown : AppTexts.CalendarHintHidden);
    if (!LRow->Detail().isEmpty())
        LLines.append(LRow->Detail());
    return LLines.join(u'\n');
}

void TSettingsForm::CalendarListDblClick()
{
    // The double-clicked row is the selected one. Its hint is set before the toggle, so the hint
    // is current even when the toggle returns early.
    TCalendarListItem* LRow = ListViewCalendar->SelectedRow();
    SetListHint(LRow);
    ToggleCalendarVisibility(LRow);
}

void TSettingsForm::CalendarListButtonClick(QListWidgetItem* AItem)
{
    ToggleCalendarVisibility(AItem);
}

void TSettingsForm::CalendarListItemClick(QListWidgetItem* AItem)
{
    SetListHint(AItem);
    // A click moves the colour picker to that row's calendar, or disables the picker when the row
    // has none.
    SyncColorPicker();
}

void TSettingsForm::CalendarListUpdateObjects(QListWidgetItem* AItem)
{
    UpdateCalendarItemAppearance(AItem);
}

void TSettingsForm::SyncColorPicker()
{
    // The previous flag value is restored rather than cleared. A call made inside an outer refresh
    // therefore leaves that refresh's guard in place.
    const bool LWasRefreshing = FRefreshingControls;
    FRefreshingControls = true;
    const TCalendarListItem* LRow = ListViewCalendar->SelectedRow();
    const bool LHasCalendar =
        LRow && LRow->Tag() >= 0 && static_cast<size_t>(LRow->Tag()) < FController->Calendars().size();
    // Without a calendar the picker would show a colour that belongs to none.
    cmbColorCalendar->setEnabled(LHasCalendar);
    if (LHasCalendar)
        cmbColorCalendar->SetColor(
            FController->Calendars()[static_cast<size_t>(LRow->Tag())]->EffectiveBackgroundColor());
    else
        cmbColorCalendar->ClearColor();
    FRefreshingControls = LWasRefreshing;
}

void TSettingsForm::CalendarColorChange()
{
    TCalendarListItem* LRow = ListViewCalendar->SelectedRow();
    if (FRefreshingControls || !LRow || LRow->Tag() < 0 || LRow->Tag() >= FCalendarIds.size())
        return;
    // The colour is stored by calendar id as hex text. The row's picture and the list hint are
    // then redrawn to show it.
    FController->UpdateCalendarColor(FCalendarIds[LRow->Tag()], ColorToHex(cmbColorCalendar->Color()));
    UpdateCalendarItemAppearance(LRow);
    SetListHint(LRow);
    ListViewCalendar->viewport()->update();
    NotifyStateChanged();
}

}  // namespace tallomir
