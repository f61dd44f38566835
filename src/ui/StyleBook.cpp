#include "ui/StyleBook.h"

#include <QStyle>

namespace tallomir {

void ApplyStyleBook(QWidget* AWindow, const TStyleBook* ABook)
{
    if (!AWindow)
        return;
    const QPalette LPalette = ABook ? ABook->Palette : QPalette();
    AWindow->setPalette(LPalette);
    AWindow->setStyleSheet(ABook ? ABook->StyleSheet : QString());
    // A sheet that did not change is not applied again by Qt; polishing anew recreates what the style cached.
    // Under a style sheet a widget takes the application's palette instead of its parent's, so each one is
    // given the look's palette itself, which the sheet's rules then refine.
    QStyle* LStyle = AWindow->style();
    const QList<QWidget*> LChildren = AWindow->findChildren<QWidget*>();
    for (QWidget* LWidget : LChildren) {
        LStyle->unpolish(LWidget);
        LWidget->setPalette(LPalette);
        LStyle->polish(LWidget);
    }
    LStyle->unpolish(AWindow);
    LStyle->polish(AWindow);
    AWindow->update();
}

}  // namespace tallomir
