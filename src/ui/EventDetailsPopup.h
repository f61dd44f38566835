#pragma once

#include <QFrame>
#include <QRect>
#include <QString>

class QLabel;

namespace tallomir {

// An event's details beside its row of the list, asked for with Enter or a double click. Unlike a tooltip it
// stays while the pointer rests or the button that asked for it is released, and goes when its owner hides it.
class TEventDetailsPopup : public QFrame {
public:
    explicit TEventDetailsPopup(QWidget* AParent);

    // Shows the plain text under the row (global coordinates), or above it when the screen ends below.
    void ShowBeside(const QRect& ARowGlobal, const QString& AText);

private:
    QLabel* const FLabel;
};

}  // namespace tallomir
