/*
 * A drop-down that shows colours: the named palette colours as swatch entries, then a last
 * "Custom…" entry that opens a colour dialog, and, when needed, an unnamed entry at index 0 for a
 * colour outside the palette. Each entry stores its colour as quint32 item data, so findData
 * matches exact ARGB values. ShowColor changes the entries with signals blocked and keeps
 * FShownIndex and FHasUnnamedEntry in step. EntryChosen handles the user's choices and goes back
 * to the previous entry when the dialog is cancelled.
 */
#include "ui/ColorComboBox.h"

#include "i18n/Localization.h"
#include "model/CalendarPalette.h"
#include "model/Color.h"
#include "platform/ModalQuestions.h"

#include <QColor>
#include <QConicalGradient>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

namespace tallomir {

namespace {

constexpr int SwatchSize = 16;
// OR-ed into colours before they are shown, so that a colour with any alpha is looked up and kept
// opaque: 0x00336699 becomes 0xFF336699.
constexpr TAlphaColor OpaqueMask = 0xFF000000u;

QPixmap SwatchGround()
{
    QPixmap LPixmap(SwatchSize, SwatchSize);
    // A transparent ground, so the corners outside the rounded swatch show the list behind them.
    LPixmap.fill(Qt::transparent);
    return LPixmap;
}

void PaintSwatch(QPixmap& APixmap, const QBrush& ABrush)
{
    QPainter LPainter(&APixmap);
    LPainter.setRenderHint(QPainter::Antialiasing);
    LPainter.setPen(QPen(QColor(0, 0, 0, 90), 1));
    LPainter.setBrush(ABrush);
    LPainter.drawRoundedRect(QRectF(0.5, 0.5, SwatchSize - 1, SwatchSize - 1), 3, 3);
}

QIcon Swatch(TAlphaColor AColor)
{
    QPixmap LPixmap = SwatchGround();
    PaintSwatch(LPixmap, QColor::fromRgba(AColor));
    return QIcon(LPixmap);
}

// Every hue: the entry that leads to any colour.
QIcon RainbowSwatch()
{
    QConicalGradient LHues(SwatchSize / 2.0, SwatchSize / 2.0, 0);
    // Seven stops 60 degrees apart; the last gives hue 360 % 360 = 0, the same as the first, so
    // the ring of hues closes without a seam.
    for (int LStep = 0; LStep <= 6; ++LStep)
        LHues.setColorAt(LStep / 6.0, QColor::fromHsv((LStep * 60) % 360, 200, 230));
    QPixmap LPixmap = SwatchGround();
    PaintSwatch(LPixmap, LHues);
    return QIcon(LPixmap);
}

QVariant ColorData(TAlphaColor AColor)
{
    // Always quint32, so that findData compares values of the same type as those stored.
    return QVariant::fromValue<quint32>(AColor);
}

}  // namespace

TColorComboBox::TColorComboBox(QWidget* AParent) : QComboBox(AParent)
{
    setIconSize(QSize(SwatchSize, SwatchSize));
    // Room for every palette entry plus "Custom…" and a possible unnamed entry, so the popup does
    // not scroll.
    setMaxVisibleItems(static_cast<int>(CalendarPalette.size()) + 2);
    for (size_t I = 0; I < CalendarPalette.size(); ++I)
        addItem(Swatch(CalendarPalette[I]), AppTexts.PaletteColorNames[I], ColorData(CalendarPalette[I]));
    addItem(RainbowSwatch(), AppTexts.SettingsCustomColor);
    // Connected only after this, so building the entries emits no ColorChanged.
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, &TColorComboBox::EntryChosen);
}

int TColorComboBox::CustomEntryIndex() const
{
    return count() - 1;
}

TAlphaColor TColorComboBox::Color() const
{
    return currentIndex() < 0 ? 0 : currentData().value<quint32>();
}

void TColorComboBox::SetColor(TAlphaColor AColor)
{
    // AKeepUnnamed is false, so a palette colour drops a leftover unnamed entry.
    if (ShowColor(AColor | OpaqueMask, false))
        Q_EMIT ColorChanged();
}

void TColorComboBox::ClearColor()
{
    const QSignalBlocker LBlocker(this);
    setCurrentIndex(-1);
    FShownIndex = -1;
}

bool TColorComboBox::ShowColor(TAlphaColor AColor, bool AKeepUnnamed)
{
    const QSignalBlocker LBlocker(this);
    // Read before any entry changes, since the unnamed entry's data may be overwritten below.
    const TAlphaColor LBefore = FShownIndex >= 0 ? itemData(FShownIndex).value<quint32>() : 0;
    const int LFirstNamed = FHasUnnamedEntry ? 1 : 0;
    int LIndex = findData(ColorData(AColor));
    // Taken only when a named palette entry matches; removing entry 0 shifts them all down by one,
    // so a match at 3 becomes 2. A match at 0 (the unnamed entry itself) takes neither branch.
    if (LIndex >= LFirstNamed && FHasUnnamedEntry && !AKeepUnnamed) {
        // A colour of another calendar would stay in the list under its code.
        removeItem(0);
        FHasUnnamedEntry = false;
        --LIndex;
    } else if (LIndex < 0) {
        if (!FHasUnnamedEntry)
            insertItem(0, QString());
        FHasUnnamedEntry = true;
        setItemIcon(0, Swatch(AColor));
        setItemText(0, ColorToHex(AColor));
        setItemData(0, ColorData(AColor));
        LIndex = 0;
    }
    setCurrentIndex(LIndex);
    FShownIndex = LIndex;
    // With nothing shown before, LBefore is 0, so any opaque colour counts as a change.
    return AColor != LBefore;
}

void TColorComboBox::EntryChosen(int AIndex)
{
    if (AIndex < 0)
        return;
    if (AIndex != CustomEntryIndex()) {
        FShownIndex = AIndex;
        Q_EMIT ColorChanged();
        return;
    }
    // The dialog opens at the colour shown, or at the first palette colour when none is shown.
    TAlphaColor LColor = FShownIndex >= 0 ? itemData(FShownIndex).value<quint32>() : CalendarPalette[0];
    if (!ModalQuestions::PickColor(AppTexts.CustomColorCaption, LColor)) {
        const QSignalBlocker LBlocker(this);
        // With FShownIndex at -1, this returns the box to no entry at all.
        setCurrentIndex(FShownIndex);
        return;
    }
    // AKeepUnnamed is true, so picking a palette colour in the dialog leaves an existing unnamed
    // entry in place; ColorChanged is emitted even when the picked colour equals the shown one.
    ShowColor(LColor | OpaqueMask, true);
    Q_EMIT ColorChanged();
}

}  // namespace tallomir
