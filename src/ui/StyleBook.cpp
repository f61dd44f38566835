#include "ui/StyleBook.h"

namespace tallomir {

void ApplyStyleBook(QWidget* AWindow, const TStyleBook* ABook)
{
    if (!AWindow)
        return;
    // Under a style sheet Qt hands no palette down to the children, and it applies an unchanged sheet no second
    // time: each widget gets the palette itself, between clearing the sheet and setting it again.
    AWindow->setStyleSheet(QString());
    const QPalette LPalette = ABook ? ABook->Palette : QPalette();
    AWindow->setPalette(LPalette);
    for (QWidget* LChild : AWindow->findChildren<QWidget*>())
        LChild->setPalette(LPalette);
    AWindow->setStyleSheet(ABook ? ABook->StyleSheet : QString());
    AWindow->update();
}

}  // namespace tallomir
