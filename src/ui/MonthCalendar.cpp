#include "ui/MonthCalendar.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tallomir {

namespace {

constexpr qreal MarkRadius = 2.2;
constexpr int DaysInGrid = 42;

}  // namespace

TMonthCalendar::TMonthCalendar(QWidget* AParent) : QCalendarWidget(AParent), btnToday(new QToolButton(this))
{
    btnToday->setObjectName(QStringLiteral("btnToday"));
    btnToday->setAutoRaise(true);
    btnToday->setFocusPolicy(Qt::NoFocus);
    connect(btnToday, &QToolButton::clicked, this, &TMonthCalendar::TodayClicked);
    // The header is Qt's own bar of month and year buttons; the control joins it before the next-month arrow.
    if (auto* LBar = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar")))
        if (auto* LLayout = qobject_cast<QHBoxLayout*>(LBar->layout())) {
            const int LNext = LLayout->indexOf(findChild<QWidget*>(QStringLiteral("qt_calendar_nextmonth")));
            LLayout->insertWidget(LNext < 0 ? LLayout->count() : LNext, btnToday);
            return;
        }
}

void TMonthCalendar::SetMarkedDays(QSet<QDate> ADays)
{
    if (ADays == FMarkedDays)
        return;
    FMarkedDays = std::move(ADays);
    updateCells();
}

QDate TMonthCalendar::FirstShownDay() const
{
    const QDate LFirst(yearShown(), monthShown(), 1);
    // Qt puts a whole week of the previous month first when the month starts on the week's first day.
    int LBack = (LFirst.dayOfWeek() - firstDayOfWeek() + 7) % 7;
    if (LBack == 0)
        LBack = 7;
    return LFirst.addDays(-LBack);
}

QDate TMonthCalendar::LastShownDay() const
{
    return FirstShownDay().addDays(DaysInGrid - 1);
}

void TMonthCalendar::paintCell(QPainter* APainter, const QRect& ARect, QDate ADate) const
{
    QCalendarWidget::paintCell(APainter, ARect, ADate);
    if (!FMarkedDays.contains(ADate))
        return;
    APainter->save();
    APainter->setRenderHint(QPainter::Antialiasing);
    APainter->setPen(Qt::NoPen);
    // The day's own text colour: it reads on the selection and on both looks.
    const bool LSelected = ADate == selectedDate();
    APainter->setBrush(palette().color(LSelected ? QPalette::HighlightedText : QPalette::Highlight));
    APainter->drawEllipse(QPointF(ARect.center().x() + 0.5, ARect.bottom() - MarkRadius - 2), MarkRadius, MarkRadius);
    APainter->restore();
}

}  // namespace tallomir
