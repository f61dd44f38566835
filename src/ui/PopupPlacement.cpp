/*
 * Computes the popup window's geometry against a screen work area: its first position from a tray
 * click, its bounds once shown, and a fallback anchor corner. Each function moves the window back
 * inside the area one edge at a time. The left and top checks run after the right and bottom ones,
 * so they win when the window is larger than the area.
 */
#include "ui/PopupPlacement.h"

#include <QtMath>

#include <algorithm>

namespace tallomir {

namespace {
constexpr double CursorOffsetX = 16;
constexpr double CursorOffsetY = -12;
constexpr double Margin = 8;
constexpr double ShownBottomMargin = 20;
constexpr double HeightReserve = 24;
constexpr int MinimumHeight = 200;
}  // namespace

QPoint PopupPositionAtPoint(const QPointF& ACursor, const QSizeF& AWindowSize, const QRectF& AWorkArea)
{
    const double LWidth = AWindowSize.width();
    const double LHeight = AWindowSize.height();
    // The window's bottom-right corner lands 16 px right of the cursor and 12 px above it. For
    // example, cursor (1900, 1060) and size 300x400 give left 1616 and top 648, before clamping.
    double LLeft = ACursor.x() - LWidth + CursorOffsetX;
    double LTop = ACursor.y() - LHeight + CursorOffsetY;
    if (AWorkArea.right() < LLeft + LWidth)
        LLeft = AWorkArea.right() - LWidth - Margin;
    if (AWorkArea.bottom() < LTop + LHeight)
        LTop = AWorkArea.bottom() - LHeight - Margin;
    if (AWorkArea.left() > LLeft)
        LLeft = AWorkArea.left() + Margin;
    if (AWorkArea.top() > LTop)
        LTop = AWorkArea.top() + Margin;
    return {qRound(LLeft), qRound(LTop)};
}

QRect PopupShownGeometry(const QRect& ACurrent, double ACalendarWidth, const QRectF& AWorkArea)
{
    const int LWidth = qRound(ACalendarWidth) + 2;
    // The height follows the work area minus 24, but never drops below 200; for example, a work
    // area 1040 high gives 1016.
    const int LHeight = std::max(qRound(AWorkArea.height() - HeightReserve), MinimumHeight);
    int LLeft = ACurrent.x();
    int LTop = ACurrent.y();
    if (AWorkArea.bottom() - ShownBottomMargin < LTop + LHeight)
        LTop = qRound(AWorkArea.bottom() - LHeight - ShownBottomMargin);
    if (AWorkArea.top() + Margin > LTop)
        LTop = qRound(AWorkArea.top() + Margin);
    if (AWorkArea.right() < LLeft + LWidth)
        LLeft = qRound(AWorkArea.right() - LWidth - Margin);
    if (AWorkArea.left() > LLeft)
        LLeft = qRound(AWorkArea.left() + Margin);
    return {LLeft, LTop, LWidth, LHeight};
}

QPoint TrayCornerOf(const QRect& AWorkArea)
{
    // QRect's right() and bottom() are the last pixel; the tray sits just past the work area's corner.
    return {AWorkArea.x() + AWorkArea.width(), AWorkArea.y() + AWorkArea.height()};
}

}  // namespace tallomir
