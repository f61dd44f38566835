#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace tallomir {

// Where the popup goes when the tray icon is clicked at ACursor: up and to the left of the cursor, kept inside
// the work area AWorkArea (right and bottom edges exclusive, as the desktop reports them).
QPoint PopupPositionAtPoint(const QPointF& ACursor, const QSizeF& AWindowSize, const QRectF& AWorkArea);

// The popup's bounds once shown: as wide as the calendar plus its border, as tall as the work area allows (at
// least 200), moved back inside the work area with a larger margin at the bottom.
QRect PopupShownGeometry(const QRect& ACurrent, double ACalendarWidth, const QRectF& AWorkArea);

// The tray's usual corner of a work area, for a popup that has no icon to sit next to.
QPoint TrayCornerOf(const QRect& AWorkArea);

}  // namespace tallomir
