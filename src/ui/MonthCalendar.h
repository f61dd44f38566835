#pragma once

#include <QCalendarWidget>
#include <QSet>
#include <QToolButton>

namespace tallomir {

// The popup's month: a calendar that puts a small mark under the days that have events, with a "Today" control
// in its header.
class TMonthCalendar : public QCalendarWidget {
    Q_OBJECT

public:
    explicit TMonthCalendar(QWidget* AParent = nullptr);

    // The days that carry the mark; an empty set marks none.
    void SetMarkedDays(QSet<QDate> ADays);
    const QSet<QDate>& MarkedDays() const { return FMarkedDays; }
    // The first and the last day the grid shows for the month on view.
    QDate FirstShownDay() const;
    QDate LastShownDay() const;

    QToolButton* const btnToday;

Q_SIGNALS:
    void TodayClicked();

protected:
    void paintCell(QPainter* APainter, const QRect& ARect, QDate ADate) const override;

private:
    QSet<QDate> FMarkedDays;
};

}  // namespace tallomir
