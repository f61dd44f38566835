/*
 * Shows one picture from a borrowed image list; each setter schedules a repaint, and painting asks
 * the list for a pixmap at the widget's size and scale.
 */
#include "ui/Glyph.h"

#include <QPainter>

namespace tallomir {

TGlyph::TGlyph(QWidget* AParent) : QWidget(AParent) {}

void TGlyph::SetImages(const TImageList* AImages)
{
    FImages = AImages;
    update();
}

void TGlyph::SetImageIndex(int AIndex)
{
    FImageIndex = AIndex;
    update();
}

void TGlyph::paintEvent(QPaintEvent*)
{
    if (!FImages)
        return;
    // Asked in device pixels per logical pixel so the list draws at physical resolution; a null
    // pixmap leaves the widget blank.
    const QPixmap LPicture = FImages->Pixmap(FImageIndex, size(), devicePixelRatioF());
    if (!LPicture.isNull())
        QPainter(this).drawPixmap(0, 0, LPicture);
}

}  // namespace tallomir
