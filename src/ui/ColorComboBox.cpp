#include "ui/ColorComboBox.h"

#include "model/Color.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QSignalBlocker>

namespace tallomir {

namespace {

constexpr int SwatchSize = 16;
constexpr TAlphaColor OpaqueMask = 0xFF000000u;

QIcon Swatch(TAlphaColor AColor)
{
    QPixmap LPixmap(SwatchSize, SwatchSize);
    LPixmap.fill(Qt::transparent);
    QPainter LPainter(&LPixmap);
    LPainter.setRenderHint(QPainter::Antialiasing);
    LPainter.setPen(QPen(QColor(0, 0, 0, 90), 1));
    LPainter.setBrush(QColor::fromRgba(AColor));
    LPainter.drawRoundedRect(QRectF(0.5, 0.5, SwatchSize - 1, SwatchSize - 1), 3, 3);
    return QIcon(LPixmap);
}

// "darkslateblue" -> "Darkslateblue"
QString DisplayName(const QString& AName)
{
    return AName.isEmpty() ? AName : AName.left(1).toUpper() + AName.mid(1);
}

}  // namespace

TColorComboBox::TColorComboBox(QWidget* AParent) : QComboBox(AParent)
{
    setIconSize(QSize(SwatchSize, SwatchSize));
    setMaxVisibleItems(16);
    // The names Qt knows, once per colour value (grey/gray, aqua/cyan...), without the transparent one.
    QSet<TAlphaColor> LSeen;
    for (const QString& LName : QColor::colorNames()) {
        const TAlphaColor LColor = QColor(LName).rgba();
        if ((LColor & OpaqueMask) != OpaqueMask || LSeen.contains(LColor))
            continue;
        LSeen.insert(LColor);
        AddEntry(count(), DisplayName(LName), LColor);
    }
    connect(this, &QComboBox::currentIndexChanged, this, &TColorComboBox::ColorChanged);
}

void TColorComboBox::AddEntry(int AIndex, const QString& AName, TAlphaColor AColor)
{
    insertItem(AIndex, Swatch(AColor), AName, QVariant::fromValue<quint32>(AColor));
}

TAlphaColor TColorComboBox::Color() const
{
    return currentIndex() < 0 ? 0 : currentData().value<quint32>();
}

void TColorComboBox::SetColor(TAlphaColor AColor)
{
    const TAlphaColor LColor = AColor | OpaqueMask;
    const int LFirstNamed = FHasCustomEntry ? 1 : 0;
    const int LIndex = findData(QVariant::fromValue<quint32>(LColor));
    if (LIndex >= LFirstNamed) {
        setCurrentIndex(LIndex);
        return;
    }
    if (LIndex == 0 && FHasCustomEntry) {
        setCurrentIndex(0);
        return;
    }
    // One custom entry at most: the new unnamed colour replaces the old one.
    {
        const QSignalBlocker LBlocker(this);
        if (FHasCustomEntry)
            removeItem(0);
        AddEntry(0, ColorToHex(LColor), LColor);
        FHasCustomEntry = true;
        setCurrentIndex(0);
    }
    Q_EMIT ColorChanged();
}

}  // namespace tallomir
