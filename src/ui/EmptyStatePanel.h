#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace tallomir {

// What the popup's list area shows while no source is set up: what the program shows, and the two ways to give
// it something to show. With an OAuth client the Google sign-in comes first; without one the subscription leads
// and the Google button tells how to subscribe to a Google calendar.
class TEmptyStatePanel : public QWidget {
    Q_OBJECT

public:
    explicit TEmptyStatePanel(QWidget* AParent = nullptr);

    void ApplyLocalizedTexts();
    // Whether the Google button signs in (there is an OAuth client) or explains the way through a feed.
    void SetGoogleSignIn(bool ASignIn);
    bool GoogleSignIn() const { return FGoogleSignIn; }

    QLabel* const lblTitle;
    QLabel* const lblText;
    QPushButton* const btnSignIn;
    QPushButton* const btnSubscribe;

private:
    bool FGoogleSignIn = true;
};

}  // namespace tallomir
