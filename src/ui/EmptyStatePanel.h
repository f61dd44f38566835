#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace tallomir {

// What the popup's list area shows while no source is set up: what the program shows, and the two ways to give
// it something to show.
class TEmptyStatePanel : public QWidget {
    Q_OBJECT

public:
    explicit TEmptyStatePanel(QWidget* AParent = nullptr);

    void ApplyLocalizedTexts();

    QLabel* const lblTitle;
    QLabel* const lblText;
    QPushButton* const btnSignIn;
    QPushButton* const btnSubscribe;
};

}  // namespace tallomir
