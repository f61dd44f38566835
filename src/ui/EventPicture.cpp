/*
 * Paints the mark at the left of an event row into a transparent pixmap, choosing among three
 * marks by IsOrlani and the task's colour slot. Also computes a key telling which mark and colour
 * a picture holds. EventPicture and EventPictureKey make the same three-way test, so they must
 * change together for the key to keep matching the picture.
 */
#include "ui/EventPicture.h"

#include "sources/OrlaniService.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QtMath>

namespace tallomir {

namespace {

constexpr int PictureSize = 16;
// The task colour slot that is drawn as an arrow instead of a dot.
constexpr qint32 RepeatTaskSlot = 5;
// The mark leaves 2 pixels of transparency on every side of the 16-pixel picture.
const QRectF MarkRect(2, 2, 12, 12);

QColor ToQColor(TAlphaColor AColor)
{
    // QColor::fromRgba reads the 32-bit value as AARRGGBB, alpha included.
    return QColor::fromRgba(AColor);
}

// 12 segments of 22.5 degrees from -150 to +120 degrees around (8, 8), radius 5, y pointing down, and a head of
// two strokes at the end.
void DrawOpenArrow(QPainter& APainter, const QColor& AColor)
{
    constexpr QPointF Centre(8, 8);
    constexpr double Radius = 5;
    constexpr double StartDegrees = -150;
    constexpr double StepDegrees = 22.5;
    constexpr int Segments = 12;
    QPen LPen(AColor, 1.4);
    LPen.setCapStyle(Qt::RoundCap);
    LPen.setJoinStyle(Qt::RoundJoin);
    APainter.setPen(LPen);
    APainter.setBrush(Qt::NoBrush);
    QPainterPath LArc;
    QPointF LPoint;
    // The <= bound gives 13 points for 12 segments. LPoint keeps the last point, at +120 degrees,
    // for the arrow's head.
    for (int LIndex = 0; LIndex <= Segments; ++LIndex) {
        const double LAngle = qDegreesToRadians(StartDegrees + StepDegrees * LIndex);
        LPoint = Centre + QPointF(Radius * qCos(LAngle), Radius * qSin(LAngle));
        if (LIndex == 0)
            LArc.moveTo(LPoint);
        else
            LArc.lineTo(LPoint);
    }
    APainter.drawPath(LArc);
    // LUnit points from the centre to the arc's end, and its 90-degree turn is the arc's tangent
    // there. Each head stroke goes back 2.6 pixels along the radius and 1.56 pixels across it.
    const QPointF LUnit = (LPoint - Centre) / Radius;
    const QPointF LNormal(-LUnit.y(), LUnit.x());
    APainter.drawLine(LPoint, LPoint - 2.6 * LUnit + 1.56 * LNormal);
    APainter.drawLine(LPoint, LPoint - 2.6 * LUnit - 1.56 * LNormal);
}

}  // namespace

QPixmap EventPicture(const TGoogleEventInfo& AEvent, qreal ADevicePixelRatio)
{
    // A device pixel ratio of 2 gives a 32 x 32 pixel buffer that still counts as 16 x 16 logical
    // pixels.
    QPixmap LPicture(qRound(PictureSize * ADevicePixelRatio), qRound(PictureSize * ADevicePixelRatio));
    LPicture.setDevicePixelRatio(ADevicePixelRatio);
    LPicture.fill(Qt::transparent);
    QPainter LPainter;
    // If painting cannot begin, the empty transparent picture is returned.
    if (!LPainter.begin(&LPicture))
        return LPicture;
    LPainter.setRenderHint(QPainter::Antialiasing);
    if (AEvent.IsOrlani && AEvent.OrlaniColorIndex == RepeatTaskSlot) {
        DrawOpenArrow(LPainter, ToQColor(OrlaniTaskColor(RepeatTaskSlot)));
    } else if (AEvent.IsOrlani) {
        LPainter.setPen(Qt::NoPen);
        LPainter.setBrush(ToQColor(OrlaniTaskColor(AEvent.OrlaniColorIndex)));
        LPainter.drawEllipse(MarkRect);
    } else {
        LPainter.setPen(Qt::NoPen);
        LPainter.setBrush(ToQColor(AEvent.EffectiveCalendarColor()));
        LPainter.drawRoundedRect(MarkRect, 3, 3);
    }
    LPainter.end();
    return LPicture;
}

// The arrow's key carries no colour bits because its colour is fixed by the slot. The kind in bit
// 32 and above keeps a dot and a square of the same colour apart.
quint64 EventPictureKey(const TGoogleEventInfo& AEvent)
{
    // The kind of mark above the 32 bits of its colour.
    if (AEvent.IsOrlani && AEvent.OrlaniColorIndex == RepeatTaskSlot)
        return quint64{1} << 32;
    if (AEvent.IsOrlani)
        return (quint64{2} << 32) | OrlaniTaskColor(AEvent.OrlaniColorIndex);
    return (quint64{3} << 32) | AEvent.EffectiveCalendarColor();
}

}  // namespace tallomir
