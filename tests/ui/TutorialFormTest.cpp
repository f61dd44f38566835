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
    ASSERT_EQ(LForm->LastPageIndex(), 3);

    struct TStep {
        QPushButton* Button;
        int Page;
        bool PreviousEnabled;
        const char* NextText;
    };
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
        EXPECT_EQ(LForm->lblPageTitle->text(), AppTexts.TutorialPageTitles[static_cast<size_t>(LStep.Page)]);
        EXPECT_EQ(LForm->lblPageText->text(), AppTexts.TutorialPageTexts[static_cast<size_t>(LStep.Page)]);
        EXPECT_TRUE(LForm->isVisible());
    }
    LForm->btnNext->click();
    EXPECT_FALSE(LForm->isVisible()) << "the last page's button closes the window";
}

TEST_F(TutorialForm, OnePictureIsFirstAndLastPage)
{
    auto LForm = std::make_unique<TfrmTutorial>(nullptr, &FProfile.Controller());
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
    const QImage LEnglish = LFirstPicture(*ShownForm());
    test::TScopedLanguage LItalian(TLanguage::Italian);
    const auto LForm = ShownForm();
    EXPECT_EQ(LForm->lblPageTitle->text(), QStringLiteral("Il calendario nell'area di notifica"));
    EXPECT_NE(LFirstPicture(*LForm), LEnglish);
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
        for (const QImage& LOther : LPictures)
            EXPECT_NE(LPicture, LOther) << LanguageCode(LLanguage).toStdString();
        LPictures.push_back(LPicture);
    }
}

TEST_F(TutorialForm, ClickingTheBoxSavesAtOnce)
{
    const auto LForm = ShownForm();
    EXPECT_FALSE(LForm->chkDontShowTutorial->isChecked());
    LForm->chkDontShowTutorial->click();
    EXPECT_TRUE(FProfile.StoredSettings()->DontShowTutorial);
    LForm->chkDontShowTutorial->click();
    EXPECT_FALSE(FProfile.StoredSettings()->DontShowTutorial);
}

// The box is stored as shown, except that reading to the end counts as seen.
TEST_F(TutorialForm, EveryWayOfClosingSavesTheBoxAsShownAndFinishingCountsAsSeen)
{
    struct TCase {
        const char* Name;
        std::function<void(TfrmTutorial&)> Close;
        bool Ticked;
        bool Stored;
    };
    const auto LFinish = [](TfrmTutorial& AForm) {
        for (int I = 0; I <= AForm.LastPageIndex(); ++I)
            AForm.btnNext->click();
    };
    const TCase LCases[] = {
        {"title bar on page 1", [](TfrmTutorial& AForm) { AForm.close(); }, true, true},
        {"Escape", [](TfrmTutorial& AForm) { AForm.reject(); }, false, false},
        {"last page's button, box ticked", LFinish, true, true},
        {"last page's button, box clear", LFinish, false, true},
    };
    for (const TCase& LCase : LCases) {
        const auto LForm = ShownForm();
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
    TfrmTutorial LForm(nullptr, nullptr);
    LForm.show();
    EXPECT_FALSE(LForm.chkDontShowTutorial->isChecked());
    LForm.chkDontShowTutorial->click();
    LForm.close();
    EXPECT_FALSE(FProfile.StoredSettings()->DontShowTutorial);
}

// Runs ShowTutorial and reports whether a tutorial window came up, closing it from the title bar.
struct TShowResult {
    bool Shown = false;
    bool Ticked = false;
};

TShowResult RunShowTutorial(TAppController* AController, bool AForce)
{
    TShowResult LResult;
    QTimer LCloser;
    LCloser.setInterval(10);
    QObject::connect(&LCloser, &QTimer::timeout, [&] {
        if (auto* LForm = qobject_cast<TfrmTutorial*>(QApplication::activeModalWidget())) {
            LResult.Shown = true;
            LResult.Ticked = LForm->chkDontShowTutorial->isChecked();
            LForm->close();
        }
    });
    LCloser.start();
    ShowTutorial(nullptr, AController, AForce);
    return LResult;
}

TEST_F(TutorialForm, ShowTutorialHonoursTheChoiceUnlessForced)
{
    EXPECT_FALSE(RunShowTutorial(nullptr, true).Shown);

    TShowResult LResult = RunShowTutorial(&FProfile.Controller(), false);
    EXPECT_TRUE(LResult.Shown);
    EXPECT_FALSE(LResult.Ticked);

    FProfile.Controller().Settings().DontShowTutorial = true;
    FProfile.Controller().SaveSettings();
    EXPECT_FALSE(RunShowTutorial(&FProfile.Controller(), false).Shown);
    LResult = RunShowTutorial(&FProfile.Controller(), true);
    EXPECT_TRUE(LResult.Shown);
    EXPECT_TRUE(LResult.Ticked);
    EXPECT_TRUE(FProfile.StoredSettings()->DontShowTutorial);
    for (QWidget* LWidget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfrmTutorial*>(LWidget), nullptr) << "the window is freed when it closes";
}

}  // namespace
}  // namespace tallomir
