/*
 * Paints a checkable button as a rounded track with a white round knob, using fixed pixel sizes.
 * The track takes the palette's Highlight colour when checked and Mid otherwise, fades when
 * disabled, and gets an outline while it has focus. The knob sits at the right end when checked.
 */
#include "ui/Switch.h"

#include <QPainter>
#include <QPainterPath>

namespace tallomir {

namespace {

constexpr int TrackWidth = 44;
constexpr int TrackHeight = 22;
constexpr int KnobInset = 3;

}  // namespace

TSwitch::TSwitch(QWidget* AParent) : QAbstractButton(AParent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TSwitch::sizeHint() const
{
    // Adds a 2 px margin on each side of the track, giving a hint of 48 x 26.
    return {TrackWidth + 4, TrackHeight + 4};
}

bool TSwitch::hitButton(const QPoint& APos) const
{
    return rect().contains(APos);
}

void TSwitch::paintEvent(QPaintEvent*)
{
    QPainter LPainter(this);
    LPainter.setRenderHint(QPainter::Antialiasing);
    // The track is centred in whatever size the widget actually gets.
    const QRectF LTrack(QPointF((width() - TrackWidth) / 2.0, (height() - TrackHeight) / 2.0),
                        QSizeF(TrackWidth, TrackHeight));
    const QPalette& LPalette = palette();
    QColor LTrackColor = isChecked() ? LPalette.color(QPalette::Highlight) : LPalette.color(QPalette::Mid);
    // 40% opacity for a disabled switch, in either state.
    if (!isEnabled())
        LTrackColor.setAlphaF(0.4f);
    QPainterPath LTrackPath;
    LTrackPath.addRoundedRect(LTrack, TrackHeight / 2.0, TrackHeight / 2.0);
    LPainter.fillPath(LTrackPath, LTrackColor);
    if (hasFocus()) {
        LPainter.setPen(QPen(LPalette.color(QPalette::Highlight).lighter(130), 1.5));
        LPainter.drawPath(LTrackPath);
    }
    // The knob is 22 - 2 * 3 = 16 px across. When checked, its x is the track's right edge minus 3
    // minus 16, which is left + 25.
    const qreal LKnob = TrackHeight - 2 * KnobInset;
    const qreal LKnobX = isChecked() ? LTrack.right() - KnobInset - LKnob : LTrack.left() + KnobInset;
    LPainter.setPen(Qt::NoPen);
    LPainter.setBrush(QColor(Qt::white));
    LPainter.drawEllipse(QRectF(LKnobX, LTrack.top() + KnobInset, LKnob, LKnob));
}

}  // namespace tallomir
