#pragma once

#include <QFontMetrics>
#include <QStyledItemDelegate>

namespace tallomir {

// Draws the main window's list rows: day headers in bold on a band of their own, item rows with the picture at
// the left, the text and, under it, the detail line in a quieter colour; an event with a meeting still to come
// gets a "Join" button at the right.
class TEventListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
    // Where the join button of a row stands, for the list's clicks as for the drawing.
    static QRect JoinButtonRect(const QRect& ARow, const QFontMetrics& AMetrics);
};

}  // namespace tallomir
