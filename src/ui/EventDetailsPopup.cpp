/*
 * Shows a frameless tooltip-type window holding one plain-text label, placed next to a row given
 * in global coordinates. The text is set and the frame resized before the position is worked out,
 * because placement needs the final width and height.
 */
#include "ui/EventDetailsPopup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace tallomir {

namespace {

// Pixels between the row's edge and the popup, whether the popup is below or above the row.
constexpr int Gap = 2;

}  // namespace

TEventDetailsPopup::TEventDetailsPopup(QWidget* AParent)
    : QFrame(AParent, Qt::ToolTip | Qt::FramelessWindowHint), FLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("EventDetailsPopup"));
    // The look of the desktop's hints, which is what the same details look like on hovering.
    setPalette(QToolTip::palette());
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setFont(QToolTip::font());
    FLabel->setTextFormat(Qt::PlainText);
    FLabel->setWordWrap(false);
    auto* LLayout = new QVBoxLayout(this);
    LLayout->setContentsMargins(6, 4, 6, 4);
    LLayout->addWidget(FLabel);
}

void TEventDetailsPopup::ShowBeside(const QRect& ARowGlobal, const QString& AText)
{
    FLabel->setText(AText);
    adjustSize();
    const QScreen* LScreen = QGuiApplication::screenAt(ARowGlobal.center());
    // With no screen at the row's centre, the area is the popup's own size at the origin, so the
    // clamps below put the popup at 0,0.
    const QRect LArea = LScreen ? LScreen->availableGeometry() : QRect(QPoint(0, 0), size());
    QPoint LPlace(ARowGlobal.left(), ARowGlobal.bottom() + 1 + Gap);
    // The popup goes below the row first and flips above when it would pass the area's last row.
    // For example, with the area's bottom at 1079, the row's bottom at 1040 and a height of 60,
    // 1043 + 60 > 1080, so it flips.
    if (LPlace.y() + height() > LArea.bottom() + 1)
        LPlace.setY(ARowGlobal.top() - Gap - height());
    // std::max keeps the upper bound at or above the lower one, so std::clamp stays defined when
    // the popup is wider or taller than the area; the left or top edge then wins.
    LPlace.setX(std::clamp(LPlace.x(), LArea.left(), std::max(LArea.left(), LArea.right() + 1 - width())));
    LPlace.setY(std::clamp(LPlace.y(), LArea.top(), std::max(LArea.top(), LArea.bottom() + 1 - height())));
    move(LPlace);
    show();
    raise();
}

}  // namespace tallomir
