#pragma once

#include <QPalette>
#include <QString>
#include <QWidget>

namespace tallomir {

// One look of a window (light or dark): a palette and a style sheet drawn over it.
struct TStyleBook {
    QString Name;
    QPalette Palette;
    QString StyleSheet;
};

// Gives AWindow the look of ABook, or the application's own look when ABook is null, re-polishes every widget
// of the window so the look is worked out anew, and repaints the window whole.
void ApplyStyleBook(QWidget* AWindow, const TStyleBook* ABook);

}  // namespace tallomir
