/*
 * Paints each row of the agenda list according to the model's KindRole. A header row is drawn in
 * bold, a no-events row as one dimmed line, and an event row with its picture, an elided title, a
 * smaller dimmed detail line and an optional join button. sizeHint gives event rows room for two
 * lines of text and every other row room for one. JoinButtonRect is the single place where the
 * button's geometry is computed, so drawing and click handling share it.
 */
#include "ui/EventListDelegate.h"

#include "i18n/Localization.h"
#include "ui/AgendaModel.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace tallomir {

namespace {
// These are minimum heights; a larger font raises them through sizeHint.
constexpr int HeaderHeight = 26;
constexpr int ItemHeight = 38;
constexpr int PictureLeft = 8;
constexpr int PictureSize = 16;
// The text starts after the picture: 8 + 16 leaves a 6-pixel gap before 30.
constexpr int TextLeft = 30;
constexpr int RightPadding = 6;
constexpr int JoinPadding = 8;
constexpr int JoinGap = 6;
}  // namespace

void TEventListDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const
{
    // The copy is filled from the model so the style sees the row's state; AOption keeps the rect
    // and palette used below.
    QStyleOptionViewItem LOption(AOption);
    initStyleOption(&LOption, AIndex);
    const QWidget* LWidget = AOption.widget;
    const QPalette& LPalette = AOption.palette;
    const int LKind = AIndex.data(TAgendaModel::KindRole).toInt();
    const bool LHeader = LKind == static_cast<int>(TAgendaRowKind::Header);
    const bool LSelected = AOption.state.testFlag(QStyle::State_Selected);
    // The state is saved once here and restored on each return path: by LOneLine for header and
    // no-events rows, and at the end for event rows.
    APainter->save();

    // The style sheet's row colours, alternating ones and the selection included.
    LOption.text.clear();
    LOption.icon = QIcon();
    QStyle* LStyle = LWidget ? LWidget->style() : QApplication::style();
    LStyle->drawPrimitive(QStyle::PE_PanelItemViewItem, &LOption, APainter, LWidget);

    const QRect LRect = AOption.rect;
    const QColor LTextColor = LPalette.color(QPalette::Text);
    // A day's caption in bold, or a free day in one quiet line: the row's text alone, from ALeft.
    const auto LOneLine = [&](int ALeft, bool ABold, const QColor& AColor) {
        QFont LFont = AOption.font;
        LFont.setBold(ABold);
        APainter->setFont(LFont);
        APainter->setPen(AColor);
        const QRect LTextRect = LRect.adjusted(ALeft, 0, -RightPadding, 0);
        APainter->drawText(LTextRect, Qt::AlignVCenter | Qt::AlignLeft,
                           APainter->fontMetrics().elidedText(AIndex.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                              LTextRect.width()));
        // This undoes the save made before the background, so the caller must return right after
        // calling it.
        APainter->restore();
    };
    if (LHeader) {
        LOneLine(PictureLeft, true, LTextColor);
        return;
    }
    if (LKind == static_cast<int>(TAgendaRowKind::NoEvents)) {
        QColor LQuiet = LTextColor;
        if (!LSelected)
            LQuiet.setAlphaF(0.62f);
        LOneLine(TextLeft, false, LQuiet);
        return;
    }

    // Three pixels are kept free at the top and bottom of the row, and RightPadding at its right.
    QRect LTextArea = LRect.adjusted(TextLeft, 3, -RightPadding, -3);
    // The join button stands beside the title alone, so the line under it keeps the time and the calendar's name.
    int LTitleRight = LTextArea.right();
    QFont LFont = AOption.font;
    APainter->setFont(LFont);
    if (AIndex.data(TAgendaModel::JoinRole).toBool()) {
        // The button is sized from the metrics of the row's font, which is set just above.
        const QRect LButton = JoinButtonRect(LRect, APainter->fontMetrics());
        APainter->setRenderHint(QPainter::Antialiasing);
        APainter->setPen(Qt::NoPen);
        APainter->setBrush(LPalette.color(QPalette::Highlight));
        APainter->drawRoundedRect(LButton, 4, 4);
        APainter->setPen(LPalette.color(QPalette::HighlightedText));
        APainter->drawText(LButton, Qt::AlignCenter, AppTexts.JoinButton);
        // The title ends JoinGap pixels before the button, so its elision stops short of the
        // button.
        LTitleRight = LButton.left() - JoinGap;
    }
    APainter->setPen(LTextColor);
    const int LLineHeight = APainter->fontMetrics().height();
    // The picture stands beside the first line, as a bullet would.
    const QIcon LIcon = AIndex.data(Qt::DecorationRole).value<QIcon>();
    // The picture is centred on the first line's height. When the line is shorter than 16 pixels,
    // the max keeps the picture at the area's top; a 20-pixel line puts it 2 pixels down.
    const QRect LPictureRect(LRect.x() + PictureLeft, LTextArea.y() + std::max(0, (LLineHeight - PictureSize) / 2),
                             PictureSize, PictureSize);
    if (!LIcon.isNull())
        LIcon.paint(APainter, LPictureRect);
    // The row text keeps its two leading spaces in the data; the picture column already indents it.
    const QString LText = AIndex.data(Qt::DisplayRole).toString().trimmed();
    // The width counts both ends because QRect::right is the last pixel: with right at 200 and x
    // at 30, the width is 171.
    const int LTitleWidth = LTitleRight - LTextArea.x() + 1;
    APainter->drawText(QRect(LTextArea.x(), LTextArea.y(), LTitleWidth, LLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       APainter->fontMetrics().elidedText(LText, Qt::ElideRight, LTitleWidth));
    QFont LDetailFont = LFont;
    // The detail font is 88% of the point size. A font sized in pixels reports a pointSizeF of -1,
    // so 8 points is used instead.
    LDetailFont.setPointSizeF(LFont.pointSizeF() > 0 ? LFont.pointSizeF() * 0.88 : 8);
    APainter->setFont(LDetailFont);
    QColor LDetailColor = LTextColor;
    if (!LSelected)
        LDetailColor.setAlphaF(0.62f);
    APainter->setPen(LDetailColor);
    const QString LDetail = AIndex.data(TAgendaModel::DetailRole).toString();
    // The detail rect starts one line height below the area's top and fills the rest of the text
    // area.
    APainter->drawText(
        QRect(LTextArea.x(), LTextArea.y() + LLineHeight, LTextArea.width(), LTextArea.height() - LLineHeight),
        Qt::AlignLeft | Qt::AlignTop, APainter->fontMetrics().elidedText(LDetail, Qt::ElideRight, LTextArea.width()));
    APainter->restore();
}

QSize TEventListDelegate::sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const
{
    const int LKind = AIndex.data(TAgendaModel::KindRole).toInt();
    // Event rows get two lines plus 8 pixels, at least 38; other rows get one line plus 8, at
    // least 26. A 17-pixel line gives 42 and 26.
    const int LLine = AOption.fontMetrics.height();
    if (LKind == static_cast<int>(TAgendaRowKind::Event))
        return {AOption.rect.width(), std::max(ItemHeight, 2 * LLine + 8)};
    return {AOption.rect.width(), std::max(HeaderHeight, LLine + 8)};
}

QRect TEventListDelegate::JoinButtonRect(const QRect& ARow, const QFontMetrics& AMetrics)
{
    // The button is the text's advance plus 8 pixels on each side.
    const int LWidth = AMetrics.horizontalAdvance(AppTexts.JoinButton) + 2 * JoinPadding;
    // On the title's line: the row's text starts 3 pixels down, the button one above it.
    const int LHeight = AMetrics.height() + 4;
    // The +1 is needed because right() is the last pixel. With the row's right at 299 and a width
    // of 50, the left is 244, so the button's last pixel is 293, RightPadding short of the row's
    // end.
    return {ARow.right() - RightPadding - LWidth + 1, ARow.top() + 1, LWidth, LHeight};
}

}  // namespace tallomir
