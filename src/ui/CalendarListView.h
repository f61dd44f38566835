#pragma once

#include <QListWidget>
#include <QListWidgetItem>
#include <QStyledItemDelegate>

#include <optional>

namespace tallomir {

// One row of the calendar list: a picture at the left, the text with a detail line under it, and a button at
// the right. The check state is the row's own flag (no check box is drawn: the picture shows it).
class TCalendarListItem : public QListWidgetItem {
public:
    static constexpr int ItemType = QListWidgetItem::UserType + 1;

    TCalendarListItem();

    int Tag() const;
    void SetTag(int ATag);
    // Empty while the row carries no check state.
    std::optional<bool> Checked() const;
    void SetChecked(bool AChecked);
    QString Detail() const;
    void SetDetail(const QString& ADetail);
    // 1 for full strength; the picture and the button always stay at full strength.
    qreal TextOpacity() const;
    void SetTextOpacity(qreal AOpacity);
};

// The list of calendars: rows of TCalendarListItem drawn with their picture, texts and right button.
class TCalendarListView : public QListWidget {
    Q_OBJECT

public:
    explicit TCalendarListView(QWidget* AParent = nullptr);

    // The selected row, or null.
    TCalendarListItem* SelectedRow() const;
    // The row's right button and its coloured box, in the list's viewport coordinates.
    QRect ButtonRect(const QListWidgetItem* AItem) const;
    QRect BoxRect(const QListWidgetItem* AItem) const;

Q_SIGNALS:
    // A row joined the list and its drawing is being set up; it carries its texts and tag by then.
    void RowObjectsCreated(QListWidgetItem* AItem);
    // The row's visibility switch: a click on its box or its button, or Space on the current row.
    void RowSwitchClicked(QListWidgetItem* AItem);

protected:
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
};

// Paints the rows of TCalendarListView and turns clicks on their box or right button into RowSwitchClicked.
class TCalendarRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TCalendarRowDelegate(TCalendarListView* AView);

    static QRect ButtonRectIn(const QRect& ARowRect);
    static QRect PictureRectIn(const QRect& ARowRect);
    // The picture with some room around it, so that the box is not a 16-pixel target.
    static QRect BoxRectIn(const QRect& ARowRect);

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;

protected:
    bool editorEvent(QEvent* AEvent, QAbstractItemModel* AModel, const QStyleOptionViewItem& AOption,
                     const QModelIndex& AIndex) override;

private:
    TCalendarListView* FView;
};

}  // namespace tallomir
