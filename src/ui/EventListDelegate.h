#pragma once

#include <QStyledItemDelegate>

namespace tallomir {

// Draws the main window's list rows: day headers in bold on a band of their own, item rows with the picture at
// the left, the text and, under it, the detail line in a quieter colour.
class TEventListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
};

}  // namespace tallomir
