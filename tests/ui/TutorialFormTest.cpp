/*
 * Tests the tutorial window TfrmTutorial: its pages and buttons, its languages, and how its "don't
 * show again" box reaches the stored settings. Each test gets a TUiTestProfile, whose controller
 * works on a fresh profile and whose StoredSettings reads back what was saved. Forms come either
 * from ShownForm, which the test owns, or from ShowTutorial, whose window the tests expect to be
 * freed on close. Tests that use ShowTutorial therefore end through CloseShown, which runs the
 * deferred delete.
 */
#include "UiTestProfile.h"
#include "ui/Pictures.h"
#include "ui/TutorialForm.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>
#include <vector>

namespace tallomir {
namespace {

class TutorialForm : public ::testing::Test {
protected:
    // Built with the profile's controller and shown, because several checks (visibility, closing)
    // need a shown window.
    std::unique_ptr<TfrmTutorial> ShownForm()
    {
        auto LForm = std::make_unique<TfrmTutorial>(nullptr, &FProfile.Controller());
        LForm->show();
        return LForm;
    }

    test::TUiTestProfile FProfile;
};

TEST_F(TutorialForm, ButtonsFollowThePage)
{
    const auto LForm = ShownForm();
    EXPECT_EQ(LForm->windowTitle(), QStringLiteral("Start tutorial"));
    EXPECT_EQ(LForm->btnPrevious->text(), QStringLiteral("Previous"));
    EXPECT_EQ(LForm->chkDontShowTutorial->text(), QStringLiteral("Don't show again"));
    // Four pages, indexes 0 to 3; the step table below is written for that count.
    ASSERT_EQ(LForm->LastPageIndex(), 3);

    struct TStep {
        QPushButton* Button;
        int Page;
        bool PreviousEnabled;
        const char* NextText;
    };
    // Each step clicks a button, or nothing for the opening state, then names the page, the
    // Previous state and the Next caption expected. Previous on page 0 stays on page 0, and on the
    // last page Next takes a new caption.
    const TStep LSteps[] = {
        {nullptr, 0, false, "Next"},
        {LForm->btnPrevious, 0, false, "Next"},
        {LForm->btnNext, 1, true, "Next"},
        {LForm->btnNext, 2, true, "Next"},
        {LForm->btnNext, 3, true, "Start using Tallomir"},
        {LForm->btnPrevious, 2, true, "Next"},
        {LForm->btnNext, 3, true, "Start using Tallomir"},
    };
    for (const TStep& LStep : LSteps) {
        if (LStep.Button)
            LStep.Button->click();
        EXPECT_EQ(LForm->PagePicture->ImageIndex(), LStep.Page);
        EXPECT_EQ(LForm->btnPrevious->isEnabled(), LStep.PreviousEnabled) << "page " << LStep.Page;
        EXPECT_EQ(LForm->btnNext->text(), QString::fromUtf8(LStep.NextText)) << "page " << LStep.Page;
        // The title and text follow the page index into the shared text tables.
        EXPECT_EQ(LForm->lblPageTitle->text(), AppTexts.TutorialPageTitles[static_cast<size_t>(LStep.Page)]);
        EXPECT_EQ(LForm->lblPageText->text(), AppTexts.TutorialPageTexts[static_cast<size_t>(LStep.Page)]);
        EXPECT_TRUE(LForm->isVisible());
    }
    // One more Next on the last page closes the window instead of moving on.
    LForm->btnNext->click();
    EXPECT_FALSE(LForm->isVisible()) << "the last page's button closes the window";
}

TEST_F(TutorialForm, OnePictureIsFirstAndLastPage)
{
    auto LForm = std::make_unique<TfrmTutorial>(nullptr, &FProfile.Controller());
    // Replaced before show, so a single picture makes page 0 both the first and the last page.
    LForm->PageImages = TImageList({AppIconFile()});
    LForm->show();
    EXPECT_EQ(LForm->LastPageIndex(), 0);
    EXPECT_FALSE(LForm->btnPrevious->isEnabled());
    EXPECT_EQ(LForm->btnNext->text(), QStringLiteral("Start using Tallomir"));
}

TEST_F(TutorialForm, ItalianTextsAndPictures)
{
    const auto LFirstPicture = [](const TfrmTutorial& AForm) {
        return AForm.PageImages.Pixmap(0, {836, 470}).toImage();
    };
    // The English form is a temporary freed after this line; only its picture is kept.
    const QImage LEnglish = LFirstPicture(*ShownForm());
    // Italian until the end of the test.
    test::TScopedLanguage LItalian(TLanguage::Italian);
    const auto LForm = ShownForm();
    EXPECT_EQ(LForm->lblPageTitle->text(), QStringLiteral("Il calendario nell'area di notifica"));
    EXPECT_NE(LFirstPicture(*LForm), LEnglish);
    // Three Next clicks reach the last page, index 3.
    for (int I = 0; I < 3; ++I)
        LForm->btnNext->click();
    EXPECT_EQ(LForm->btnNext->text(), QStringLiteral("Inizia a usare Tallomir"));
    EXPECT_EQ(LForm->btnPrevious->text(), QStringLiteral("Indietro"));
    EXPECT_EQ(LForm->lblPageTitle->text(), QStringLiteral("I tuoi calendari"));
}

TEST_F(TutorialForm, EveryLanguageShowsPicturesOfItsOwn)
{
    std::vector<QImage> LPictures;
    for (const TLanguage LLanguage : AllLanguages) {
        const test::TScopedLanguage LScoped(LLanguage);
        const QImage LPicture = ShownForm()->PageImages.Pixmap(0, {836, 470}).toImage();
        // Each new picture is compared with every earlier one, so no two languages may share a
        // first picture.
        for (const QImage& LOther : LPictures)
            EXPECT_NE(LPicture, LOther) << LanguageCode(LLanguage).toStdString();
        LPictures.push_back(LPicture);
    }
}

// The box starts ticked whatever is stored: closing counts as seen unless the user asks to see it again.
TEST_F(TutorialForm, TheBoxStartsTickedAndClickingItSavesAtOnce)
{
    const auto LForm = ShownForm();
    // Ticked on open even though a fresh profile stores false, as the next test asserts.
    EXPECT_TRUE(LForm->chkDontShowTutorial->isChecked());
    // Each click is saved at once, with no close in between.
    LForm->chkDontShowTutorial->click();
    EXPECT_FALSE(FProfile.StoredSettings()->DontShowTutorial);
    LForm->chkDontShowTutorial->click();
    EXPECT_TRUE(FProfile.StoredSettings()->DontShowTutorial);
}

TEST_F(TutorialForm, ClosingFromTheTitleBarCountsAsSeen)
{
    ASSERT_FALSE(FProfile.StoredSettings()->DontShowTutorial);
    ShownForm()->close();
    EXPECT_TRUE(FProfile.StoredSettings()->DontShowTutorial);
}

// The box is stored as shown, however the window closes.
TEST_F(TutorialForm, EveryWayOfClosingSavesTheBoxAsShown)
{
    struct TCase {
        const char* Name;
        std::function<void(TfrmTutorial&)> Close;
        bool Ticked;
        bool Stored;
    };
    // Clicks Next LastPageIndex + 1 times, enough to pass the last page from page 0 or any later
    // page.
    const auto LFinish = [](TfrmTutorial& AForm) {
        for (int I = 0; I <= AForm.LastPageIndex(); ++I)
            AForm.btnNext->click();
    };
    // Escape with the box clear must store false; the title bar with the box ticked must store
    // true.
    const TCase LCases[] = {
        {"title bar on page 1", [](TfrmTutorial& AForm) { AForm.close(); }, true, true},
        {"Escape", [](TfrmTutorial& AForm) { AForm.reject(); }, false, false},
        {"last page's button, box ticked", LFinish, true, true},
        {"last page's button, box clear", LFinish, false, false},
    };
    for (const TCase& LCase : LCases) {
        const auto LForm = ShownForm();
        // Leaves page 0, so each close is tried from a later page.
        LForm->btnNext->click();
        // Set without a click: only the close can have saved it.
        LForm->chkDontShowTutorial->setChecked(LCase.Ticked);
        LCase.Close(*LForm);
        EXPECT_FALSE(LForm->isVisible()) << LCase.Name;
        EXPECT_EQ(FProfile.StoredSettings()->DontShowTutorial, LCase.Stored) << LCase.Name;
    }
}

TEST_F(TutorialForm, WithoutAControllerNothingIsSaved)
{
    // With no controller the box can still change, but nothing reaches the profile.
    TfrmTutorial LForm(nullptr, nullptr);
    LForm.show();
    LForm.chkDontShowTutorial->click();
    LForm.close();
    EXPECT_FALSE(FProfile.StoredSettings()->DontShowTutorial);
}

// Closes a window ShowTutorial opened from its title bar and lets it be freed.
void CloseShown(TfrmTutorial* AForm)
{
    AForm->close();
    // Runs the pending deferred delete now, so the window is freed before the caller goes on;
    // AForm must not be used afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The tutorial leaves the rest of the program usable: it is no modal window, and a second request brings the one
// open to the front instead of opening another.
TEST_F(TutorialForm, ShowTutorialOpensOneWindowThatBlocksNothing)
{
    TfrmTutorial* LForm = ShowTutorial(nullptr, &FProfile.Controller(), false);
    ASSERT_NE(LForm, nullptr);
    EXPECT_TRUE(LForm->isVisible());
    EXPECT_FALSE(LForm->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Forced or not, a second request returns the window already open.
    EXPECT_EQ(ShowTutorial(nullptr, &FProfile.Controller(), true), LForm);
    CloseShown(LForm);
    for (QWidget* LWidget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfrmTutorial*>(LWidget), nullptr) << "the window is freed when it closes";
}

TEST_F(TutorialForm, ShowTutorialHonoursTheChoiceUnlessForced)
{
    // Without a controller nothing opens, even when forced.
    EXPECT_EQ(ShowTutorial(nullptr, nullptr, true), nullptr);
    CloseShown(ShowTutorial(nullptr, &FProfile.Controller(), false));
    EXPECT_TRUE(FProfile.StoredSettings()->DontShowTutorial) << "closing counted as seen";
    // Unforced, a stored "seen" keeps the window from opening.
    EXPECT_EQ(ShowTutorial(nullptr, &FProfile.Controller(), false), nullptr);
    TfrmTutorial* LForced = ShowTutorial(nullptr, &FProfile.Controller(), true);
    ASSERT_NE(LForced, nullptr);
    // A forced window still starts with the box ticked.
    EXPECT_TRUE(LForced->chkDontShowTutorial->isChecked());
    CloseShown(LForced);
}

// "Start using Tallomir" leads into the program: the tutorial closes and the popup opens.
TEST_F(TutorialForm, TheLastPageOpensWhatStartUsingNames)
{
    int LOpened = 0;
    // The callback captures a local by reference, so it is cleared before the test returns.
    SetTutorialStartUsing([&LOpened] { ++LOpened; });
    TfrmTutorial* LForm = ShowTutorial(nullptr, &FProfile.Controller(), false);
    ASSERT_NE(LForm, nullptr);
    // From page 0, LastPageIndex clicks reach the last page without passing it.
    for (int I = 0; I < LForm->LastPageIndex(); ++I)
        LForm->btnNext->click();
    EXPECT_EQ(LOpened, 0) << "Next opens nothing";
    LForm->btnNext->click();
    EXPECT_EQ(LOpened, 1);
    EXPECT_FALSE(LForm->isVisible());
    EXPECT_TRUE(FProfile.StoredSettings()->DontShowTutorial);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetTutorialStartUsing(nullptr);
}

}  // namespace
}  // namespace tallomir
