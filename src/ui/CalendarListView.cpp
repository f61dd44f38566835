/*
 * Paints the calendar list's rows and turns clicks and keys on a row's switch into one
 * RowSwitchClicked signal. TCalendarListItem keeps its tag, check flag, detail text and text
 * opacity as item data under its own roles, and the delegate reads them back when painting. The
 * view installs the delegate and announces each inserted row. It turns Space and double clicks on
 * the switch areas into switch clicks, while the delegate's editorEvent turns left-button releases
 * on the box or button into the signal. The delegate's static rectangle functions serve both
 * painting and hit testing, so the areas that react to clicks are exactly the areas drawn.
 */
#include "ui/CalendarListView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tallomir {

namespace {

// Roles start above Qt::UserRole, so they never meet Qt's own; DetailRole alone reuses a standard
// role.
enum TRowRole : int {
    TagRole = Qt::UserRole + 1,
    CheckedRole,
    TextOpacityRole,
    // Also what screen readers get as the row's description.
    DetailRole = Qt::AccessibleDescriptionRole,
};

// Logical pixels shared by painting and hit testing; BoxRoom widens the 16-pixel picture by 4 on
// each side into a 24 by 24 target.
constexpr int RowPadding = 8;
constexpr int PictureSize = 16;
constexpr int ButtonWidth = 30;
constexpr int ButtonHeight = 24;
constexpr int BoxRoom = 4;

// An open eye, crossed out when the calendar is hidden: what the row's button switches.
void DrawEyeGlyph(QPainter* APainter, const QRectF& ABox, const QColor& AColor, bool AOpen)
{
    const QPointF LCentre = ABox.center();
    const qreal LHalfWidth = 7;
    const qreal LHalfHeight = 4.5;
    QPainterPath LEye;
    LEye.moveTo(LCentre.x() - LHalfWidth, LCentre.y());
    // The control points sit at twice the half height because a quadratic curve reaches only half
    // way to its control point at its middle: the outline peaks 4.5 px above and below the centre,
    // giving a 14 by 9 eye.
    LEye.quadTo(LCentre.x(), LCentre.y() - 2 * LHalfHeight, LCentre.x() + LHalfWidth, LCentre.y());
    LEye.quadTo(LCentre.x(), LCentre.y() + 2 * LHalfHeight, LCentre.x() - LHalfWidth, LCentre.y());
    APainter->setPen(QPen(AColor, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    APainter->setBrush(Qt::NoBrush);
    APainter->drawPath(LEye);
    APainter->setBrush(AColor);
    APainter->drawEllipse(LCentre, 1.8, 1.8);
    // The slash runs 12 px diagonally through the centre, with the same pen as the outline.
    if (!AOpen)
        APainter->drawLine(QPointF(LCentre.x() - 6, LCentre.y() + 6), QPointF(LCentre.x() + 6, LCentre.y() - 6));
}

}  // namespace

// No CheckedRole is set here, so Checked() starts empty and the eye is painted open; a tag of -1
// marks a row not yet tagged.
TCalendarListItem::TCalendarListItem() : QListWidgetItem(nullptr, ItemType)
{
    setData(TagRole, -1);
    setData(TextOpacityRole, 1.0);
}

int TCalendarListItem::Tag() const
{
    return data(TagRole).toInt();
}

void TCalendarListItem::SetTag(int ATag)
{
    setData(TagRole, ATag);
}

std::optional<bool> TCalendarListItem::Checked() const
{
    const QVariant LValue = data(CheckedRole);
    // An invalid variant means SetChecked was never called, which is kept apart from false.
    return LValue.isValid() ? std::optional<bool>(LValue.toBool()) : std::nullopt;
}

void TCalendarListItem::SetChecked(bool AChecked)
{
    setData(CheckedRole, AChecked);
}

QString TCalendarListItem::Detail() const
{
    return data(DetailRole).toString();
}

void TCalendarListItem::SetDetail(const QString& ADetail)
{
    setData(DetailRole, ADetail);
}

qreal TCalendarListItem::TextOpacity() const
{
    return data(TextOpacityRole).toReal();
}

void TCalendarListItem::SetTextOpacity(qreal AOpacity)
{
    setData(TextOpacityRole, AOpacity);
}

TCalendarListView::TCalendarListView(QWidget* AParent) : QListWidget(AParent)
{
    setItemDelegate(new TCalendarRowDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setMouseTracking(true);
    // Runs after the rows are in the model, so item(LRow) is already valid; each row from AFirst
    // to ALast inclusive is announced once.
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int AFirst, int ALast) {
        for (int LRow = AFirst; LRow <= ALast; ++LRow)
            Q_EMIT RowObjectsCreated(item(LRow));
    });
}

void TCalendarListView::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    // A double click on a row's switch is two clicks of the switch, not a double click of the row.
    const QPoint LAt = AEvent->position().toPoint();
    const QListWidgetItem* LItem = itemAt(LAt);
    if (LItem && (ButtonRect(LItem).contains(LAt) || BoxRect(LItem).contains(LAt))) {
        // The double click is replayed as a plain press with the same positions, buttons and
        // modifiers, so the release that follows is handled as it is after any press.
        QMouseEvent LPress(QEvent::MouseButtonPress, AEvent->position(), AEvent->scenePosition(),
                           AEvent->globalPosition(), AEvent->button(), AEvent->buttons(), AEvent->modifiers());
        mousePressEvent(&LPress);
        return;
    }
    QListWidget::mouseDoubleClickEvent(AEvent);
}

void TCalendarListView::keyPressEvent(QKeyEvent* AEvent)
{
    // Only Space with no modifier and a current row is taken, and it is not passed on; any other
    // key, or Space with no current row, goes to the base class as usual.
    if (AEvent->key() == Qt::Key_Space && AEvent->modifiers() == Qt::NoModifier && currentItem()) {
        Q_EMIT RowSwitchClicked(currentItem());
        return;
    }
    QListWidget::keyPressEvent(AEvent);
}

TCalendarListItem* TCalendarListView::SelectedRow() const
{
    const QList<QListWidgetItem*> LSelected = selectedItems();
    // Single selection leaves at most one item; an item of another type casts to null.
    return LSelected.isEmpty() ? nullptr : dynamic_cast<TCalendarListItem*>(LSelected.first());
}

QRect TCalendarListView::ButtonRect(const QListWidgetItem* AItem) const
{
    // visualItemRect gives viewport coordinates, the same ones the delegate's option rect and
    // mouse positions use.
    return TCalendarRowDelegate::ButtonRectIn(visualItemRect(AItem));
}

QRect TCalendarListView::BoxRect(const QListWidgetItem* AItem) const
{
    return TCalendarRowDelegate::BoxRectIn(visualItemRect(AItem));
}

TCalendarRowDelegate::TCalendarRowDelegate(TCalendarListView* AView) : QStyledItemDelegate(AView), FView(AView) {}

QRect TCalendarRowDelegate::ButtonRectIn(const QRect& ARowRect)
{
    // The +1 makes up for QRect::right() being left + width - 1. For a row at x 0, 300 wide and 40
    // high, the button spans x 262..291 and y 8..31, leaving 8 px to the right, above and below.
    return {ARowRect.right() - RowPadding - ButtonWidth + 1, ARowRect.center().y() - ButtonHeight / 2 + 1, ButtonWidth,
            ButtonHeight};
}

QRect TCalendarRowDelegate::PictureRectIn(const QRect& ARowRect)
{
    // For a row 40 high, centre().y() is 19, so the picture spans y 12..27, with 12 px above and
    // below.
    return {ARowRect.left() + RowPadding, ARowRect.center().y() - PictureSize / 2 + 1, PictureSize, PictureSize};
}

QRect TCalendarRowDelegate::BoxRectIn(const QRect& ARowRect)
{
    return PictureRectIn(ARowRect).adjusted(-BoxRoom, -BoxRoom, BoxRoom, BoxRoom);
}

QSize TCalendarRowDelegate::sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex&) const
{
    // The height is two text lines plus 12 px; uniform item sizes are on, so the view may take
    // this hint for every row.
    return {200, 2 * AOption.fontMetrics.height() + 12};
}

void TCalendarRowDelegate::paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
                                 const QModelIndex& AIndex) const
{
    QStyleOptionViewItem LOption(AOption);
    initStyleOption(&LOption, AIndex);
    const QWidget* LWidget = AOption.widget;
    QStyle* LStyle = LWidget ? LWidget->style() : QApplication::style();
    // The row's ground (selection, hover) as the style and its sheet draw it, without text or picture.
    LOption.text.clear();
    LOption.icon = QIcon();
    LOption.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    LStyle->drawControl(QStyle::CE_ItemViewItem, &LOption, APainter, LWidget);

    APainter->save();
    APainter->setRenderHint(QPainter::Antialiasing);
    const QRect LRow = AOption.rect;
    const bool LSelected = AOption.state & QStyle::State_Selected;
    const QColor LTextColor = AOption.palette.color(LSelected ? QPalette::HighlightedText : QPalette::Text);

    const QIcon LPicture = AIndex.data(Qt::DecorationRole).value<QIcon>();
    const QRect LPictureRect = PictureRectIn(LRow);
    // With no picture, the area stays empty, but a selected row still gets its ring.
    if (!LPicture.isNull())
        LPicture.paint(APainter, LPictureRect);
    // A box of the highlight's own colour would vanish into a selected row: a ring keeps it apart.
    if (LSelected) {
        APainter->setPen(QPen(LTextColor, 1.5));
        APainter->setBrush(Qt::NoBrush);
        // The ring lies half a pixel outside the picture, so it frames the picture without
        // covering it.
        APainter->drawRoundedRect(QRectF(LPictureRect).adjusted(-0.5, -0.5, 0.5, 0.5), 4, 4);
    }

    const QRect LButton = ButtonRectIn(LRow);
    const int LTextLeft = LPictureRect.right() + 1 + RowPadding;
    // The text sits between the picture and the button with RowPadding on both sides, and its
    // width is clamped to 0 for narrow rows. For a row 300 wide at x 0 it runs from x 32 with
    // width 222, inset 5 px at top and bottom.
    const QRect LTextArea(LTextLeft, LRow.top() + 5, std::max(LButton.left() - RowPadding - LTextLeft, 0),
                          LRow.height() - 10);
    const int LLineHeight = AOption.fontMetrics.height();
    const QRect LTextLine(LTextArea.left(), LTextArea.top(), LTextArea.width(), LLineHeight);
    const QRect LDetailLine(LTextArea.left(), LTextArea.top() + LLineHeight, LTextArea.width(), LLineHeight);

    // The opacity applies only to the two text lines and is reset to 1 afterwards, so the picture
    // and button stay at full strength.
    APainter->setOpacity(AIndex.data(TextOpacityRole).toReal());
    APainter->setPen(LTextColor);
    APainter->setFont(AOption.font);
    APainter->drawText(
        LTextLine, Qt::AlignLeft | Qt::AlignVCenter,
        AOption.fontMetrics.elidedText(AIndex.data(Qt::DisplayRole).toString(), Qt::ElideRight, LTextLine.width()));
    QFont LDetailFont(AOption.font);
    // One point smaller, never under 6. A font sized in pixels reports a point size of -1, so it
    // ends up at 6.
    LDetailFont.setPointSizeF(std::max(LDetailFont.pointSizeF() - 1, 6.0));
    APainter->setFont(LDetailFont);
    QColor LDetailColor(LTextColor);
    // The detail's 70% alpha multiplies with the row's text opacity.
    LDetailColor.setAlphaF(0.7f);
    APainter->setPen(LDetailColor);
    APainter->drawText(LDetailLine, Qt::AlignLeft | Qt::AlignVCenter, AIndex.data(DetailRole).toString());
    APainter->setOpacity(1);

    QColor LButtonGround = AOption.palette.color(QPalette::Button);
    if (AOption.state & QStyle::State_MouseOver)
        LButtonGround = LButtonGround.lighter(LButtonGround.lightness() < 128 ? 140 : 105);
    QColor LButtonBorder(LTextColor);
    LButtonBorder.setAlphaF(0.35f);
    APainter->setPen(QPen(LButtonBorder, 1));
    APainter->setBrush(LButtonGround);
    // Inset by half a pixel so the 1-pixel border falls on whole pixels inside the button
    // rectangle.
    APainter->drawRoundedRect(QRectF(LButton).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    const QVariant LChecked = AIndex.data(CheckedRole);
    DrawEyeGlyph(APainter, LButton, AOption.palette.color(QPalette::ButtonText),
                 !LChecked.isValid() || LChecked.toBool());
    APainter->restore();
}

bool TCalendarRowDelegate::editorEvent(QEvent* AEvent, QAbstractItemModel* AModel, const QStyleOptionViewItem& AOption,
                                       const QModelIndex& AIndex)
{
    const QEvent::Type LType = AEvent->type();
    if (LType == QEvent::MouseButtonRelease) {
        const auto* LMouse = static_cast<QMouseEvent*>(AEvent);
        const QPoint LAt = LMouse->position().toPoint();
        // Only a left-button release over the box or the button counts; presses pass through, so
        // the row is still selected on press.
        if (LMouse->button() == Qt::LeftButton &&
            (ButtonRectIn(AOption.rect).contains(LAt) || BoxRectIn(AOption.rect).contains(LAt))) {
            Q_EMIT FView->RowSwitchClicked(FView->item(AIndex.row()));
            // Returning true keeps the base delegate from acting on the same release.
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(AEvent, AModel, AOption, AIndex);
}

}  // namespace tallomir
