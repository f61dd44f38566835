#include "ui/StyleBook.h"

#include <QStyle>

namespace tallomir {

void ApplyStyleBook(QWidget* AWindow, const TStyleBook* ABook)
{
    if (!AWindow)
        return;
    AWindow->setPalette(ABook ? ABook->Palette : QPalette());
    AWindow->setStyleSheet(ABook ? ABook->StyleSheet : QString());
    // A sheet that did not change is not applied again by Qt; polishing anew recreates what the style cached.
    QStyle* LStyle = AWindow->style();
    const QList<QWidget*> LChildren = AWindow->findChildren<QWidget*>();
    for (QWidget* LWidget : LChildren) {
        LStyle->unpolish(LWidget);
        LStyle->polish(LWidget);
    }
    LStyle->unpolish(AWindow);
    LStyle->polish(AWindow);
    AWindow->update();
}

}  // namespace tallomir
