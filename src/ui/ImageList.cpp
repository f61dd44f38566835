/*
 * Holds one QIcon per file and a size cache filled on demand. Pixmap uses NaturalSize to choose
 * the aspect-kept size, renders the icon there, and centres it on a transparent canvas.
 */
#include "ui/ImageList.h"

#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace tallomir {

// FSizes starts with one empty slot per file, so its indexes match FIcons.
TImageList::TImageList(const QStringList& AFiles) : FFiles(AFiles), FSizes(static_cast<size_t>(AFiles.size()))
{
    FIcons.reserve(AFiles.size());
    for (const QString& LFile : AFiles)
        FIcons.emplace_back(LFile);
}

QIcon TImageList::Icon(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FIcons[AIndex] : QIcon();
}

QSize TImageList::NaturalSize(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        return {};
    std::optional<QSize>& LSize = FSizes[static_cast<size_t>(AIndex)];
    // A file QImageReader cannot read yields an invalid size, which is cached too and not read
    // again.
    if (!LSize)
        LSize = QImageReader(FFiles[AIndex]).size();
    return *LSize;
}

QPixmap TImageList::Pixmap(int AIndex, const QSize& ASize, qreal ADevicePixelRatio) const
{
    if (AIndex < 0 || AIndex >= Count() || ASize.isEmpty())
        return {};
    // Logical size times ratio, rounded: 100x50 at 1.5 gives 150x75 device pixels.
    const QSize LDeviceSize(static_cast<int>(std::lround(ASize.width() * ADevicePixelRatio)),
                            static_cast<int>(std::lround(ASize.height() * ADevicePixelRatio)));
    QPixmap LResult(LDeviceSize);
    LResult.fill(Qt::transparent);
    const QSize LNatural = NaturalSize(AIndex);
    // Unknown natural size fills the canvas; otherwise 200x100 fitted into 150x150 becomes 150x75.
    QSize LFitted = LNatural.isEmpty() ? LDeviceSize : LNatural.scaled(LDeviceSize, Qt::KeepAspectRatio);
    // The icon engine draws an SVG afresh at the size asked for; a bitmap is scaled smoothly.
    const QPixmap LPicture = FIcons[AIndex].pixmap(LFitted);
    // The icon may return another size than asked for, so the fit is redone from the result.
    LFitted = LPicture.size().scaled(LDeviceSize, Qt::KeepAspectRatio);
    {
        QPainter LPainter(&LResult);
        LPainter.setRenderHint(QPainter::SmoothPixmapTransform);
        LPainter.drawPixmap(
            QRect(QPoint((LDeviceSize.width() - LFitted.width()) / 2, (LDeviceSize.height() - LFitted.height()) / 2),
                  LFitted),
            LPicture);
    }
    LResult.setDevicePixelRatio(ADevicePixelRatio);
    return LResult;
}

}  // namespace tallomir
