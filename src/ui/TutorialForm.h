#pragma once

#include "ui/Glyph.h"
#include "ui/ImageList.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace tallomir {

class TAppController;
class TfrmTutorial;

// Opens the tutorial beside the rest of the program (the tray icon and its menu keep working while it is open)
// and frees it when it closes; one that is open already comes to the front. Nothing without a controller, nor
// when the user chose "Don't show again" and AForce is false. Returns the window, or null.
TfrmTutorial* ShowTutorial(QWidget* AOwner, TAppController* AController, bool AForce);
// What "Start using Tallomir" on the last page opens: the popup. Set by the main window while it lives.
void SetTutorialStartUsing(std::function<void()> AOpen);

// Four pages that walk a new user through the program, each a title, a few words and a picture in the user's
// language, with Previous, Next and "Don't show again". The page shown is the picture index of PagePicture; there is no
// other page state. The one lasting effect is the setting DontShowTutorial, saved on every click of the check box
// and on every close. The box starts ticked: whoever closes the tutorial has seen it, unless they untick it to see
// it again at the next start.
class TfrmTutorial : public QDialog {
    Q_OBJECT

public:
    // CreateWithController: AController is not owned and may be null.
    TfrmTutorial(QWidget* AOwner, TAppController* AController);

    // The pages; a test may replace them before the window is shown.
    TImageList PageImages;
    QLabel* const lblPageTitle;
    QLabel* const lblPageText;
    TGlyph* const PagePicture;
    QWidget* const PageButtons;
    QPushButton* const btnPrevious;
    QPushButton* const btnNext;
    QCheckBox* const chkDontShowTutorial;

    int LastPageIndex() const;

protected:
    void showEvent(QShowEvent* AEvent) override;
    // Every way of closing ends here: the last page's button, Escape and the title bar's close.
    void done(int AResult) override;

private:
    void FormShow();
    void FormClose();
    void btnNextClick();
    void btnPreviousClick();
    void chkDontShowTutorialClick();
    void ShowPage(int AIndex);
    void UpdateButtons();
    void SaveDontShowChoice();

    TAppController* FController;
};

}  // namespace tallomir
