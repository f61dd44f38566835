#include "ui/TutorialForm.h"

#include "controller/AppController.h"
#include "i18n/Localization.h"
#include "model/Error.h"
#include "platform/ModalQuestions.h"
#include "ui/Pictures.h"

#include <QCursor>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace tallomir {

namespace {

constexpr int ButtonWidth = 130;
constexpr int PanelHeight = 30;
constexpr int TextMargin = 12;
constexpr qreal TitleScale = 1.3;

QScreen* ScreenUnderCursor()
{
    QScreen* LScreen = QGuiApplication::screenAt(QCursor::pos());
    return LScreen ? LScreen : QGuiApplication::primaryScreen();
}

// The one tutorial open now, and what its last page opens.
QPointer<TfrmTutorial> OpenTutorial;
std::function<void()> StartUsing;

}  // namespace

TfrmTutorial* ShowTutorial(QWidget* AOwner, TAppController* AController, bool AForce)
{
    if (!AController || (AController->Settings().DontShowTutorial && !AForce))
        return nullptr;
    if (!OpenTutorial) {
        OpenTutorial = new TfrmTutorial(AOwner, AController);
        OpenTutorial->setAttribute(Qt::WA_DeleteOnClose);
    }
    OpenTutorial->show();
    OpenTutorial->raise();
    OpenTutorial->activateWindow();
    return OpenTutorial;
}

void SetTutorialStartUsing(std::function<void()> AOpen)
{
    StartUsing = std::move(AOpen);
}

TfrmTutorial::TfrmTutorial(QWidget* AOwner, TAppController* AController)
    : QDialog(AOwner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      PageImages(TutorialImages()),
      lblPageTitle(new QLabel(this)),
      lblPageText(new QLabel(this)),
      PagePicture(new TGlyph(this)),
      PageButtons(new QWidget(this)),
      btnPrevious(new QPushButton(PageButtons)),
      btnNext(new QPushButton(PageButtons)),
      chkDontShowTutorial(new QCheckBox(PageButtons)),
      FController(AController)
{
    setObjectName(QStringLiteral("frmTutorial"));
    lblPageTitle->setObjectName(QStringLiteral("lblPageTitle"));
    lblPageText->setObjectName(QStringLiteral("lblPageText"));
    PagePicture->setObjectName(QStringLiteral("PagePicture"));
    PageButtons->setObjectName(QStringLiteral("PageButtons"));
    btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    btnNext->setObjectName(QStringLiteral("btnNext"));
    chkDontShowTutorial->setObjectName(QStringLiteral("chkDontShowTutorial"));
    setWindowTitle(AppTexts.SettingsShowTutorial);
    // Page 1 asks for a click on the tray icon: a modal window would leave that click unheard.
    setModal(false);

    auto* LGrid = new QVBoxLayout(this);
    LGrid->setContentsMargins(0, 0, 0, 0);
    LGrid->setSpacing(0);
    // A sheet of its own: the owner's sheet sets every widget's font size, which a plain font would lose to.
    lblPageTitle->setStyleSheet(QStringLiteral("font-size: %1pt; font-weight: bold;")
                                    .arg(QFontInfo(lblPageTitle->font()).pointSizeF() * TitleScale));
    lblPageTitle->setContentsMargins(TextMargin, TextMargin, TextMargin, 4);
    lblPageText->setWordWrap(true);
    lblPageText->setContentsMargins(TextMargin, 0, TextMargin, TextMargin);
    // Two lines even when the page has one, so the picture keeps its place from page to page.
    lblPageText->setMinimumHeight(2 * lblPageText->fontMetrics().lineSpacing() + TextMargin);
    lblPageText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* LLabel : {lblPageTitle, lblPageText}) {
        LLabel->setTextFormat(Qt::PlainText);
        LGrid->addWidget(LLabel);
    }
    PagePicture->SetImages(&PageImages);
    PagePicture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    LGrid->addWidget(PagePicture, 1);
    PageButtons->setFixedHeight(PanelHeight);
    LGrid->addWidget(PageButtons);

    auto* LPanel = new QHBoxLayout(PageButtons);
    LPanel->setContentsMargins(6, 0, 6, 0);
    // At least the designed width; longer texts (Italian) widen the button instead of being cut.
    for (QPushButton* LButton : {btnPrevious, btnNext}) {
        LButton->setFlat(true);
        LButton->setAutoDefault(false);
        LButton->setMinimumWidth(ButtonWidth);
        LButton->setFixedHeight(PanelHeight);
    }
    chkDontShowTutorial->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    LPanel->addWidget(btnPrevious);
    LPanel->addWidget(chkDontShowTutorial, 1, Qt::AlignCenter);
    LPanel->addWidget(btnNext);

    connect(btnNext, &QPushButton::clicked, this, &TfrmTutorial::btnNextClick);
    connect(btnPrevious, &QPushButton::clicked, this, &TfrmTutorial::btnPreviousClick);
    connect(chkDontShowTutorial, &QCheckBox::clicked, this, &TfrmTutorial::chkDontShowTutorialClick);

    // The designed 600 x 368 of picture and buttons, with room above for the words.
    resize(640, 500);
    // A window does not take its owner's colours, while the owner's style sheet does reach it, and under a sheet
    // no palette passes to the children: without this the words of a dark page sit dark on a light ground.
    if (AOwner) {
        const QPalette LPalette = AOwner->window()->palette();
        setPalette(LPalette);
        for (QWidget* LChild : findChildren<QWidget*>())
            LChild->setPalette(LPalette);
    }
    const QRect LArea = ScreenUnderCursor()->availableGeometry();
    move(LArea.center() - rect().center());
}

int TfrmTutorial::LastPageIndex() const
{
    return std::max(PageImages.Count() - 1, 0);
}

void TfrmTutorial::showEvent(QShowEvent* AEvent)
{
    QDialog::showEvent(AEvent);
    if (!AEvent->spontaneous())
        FormShow();
}

void TfrmTutorial::done(int AResult)
{
    FormClose();
    QDialog::done(AResult);
}

void TfrmTutorial::FormShow()
{
    setWindowTitle(AppTexts.SettingsShowTutorial);
    btnPrevious->setText(AppTexts.TutorialPrevious);
    chkDontShowTutorial->setText(AppTexts.TutorialDontShowAgain);
    chkDontShowTutorial->setChecked(true);
    ShowPage(0);
}

void TfrmTutorial::FormClose()
{
    SaveDontShowChoice();
}

void TfrmTutorial::ShowPage(int AIndex)
{
    const int LPage = std::clamp(AIndex, 0, LastPageIndex());
    PagePicture->SetImageIndex(LPage);
    const bool LHasWords = static_cast<size_t>(LPage) < TutorialPageCount;
    lblPageTitle->setText(LHasWords ? AppTexts.TutorialPageTitles[static_cast<size_t>(LPage)] : QString());
    lblPageText->setText(LHasWords ? AppTexts.TutorialPageTexts[static_cast<size_t>(LPage)] : QString());
    UpdateButtons();
}

void TfrmTutorial::UpdateButtons()
{
    btnPrevious->setEnabled(PagePicture->ImageIndex() > 0);
    btnNext->setText(PagePicture->ImageIndex() < LastPageIndex()
                         ? AppTexts.TutorialNext
                         : QString(AppTexts.TutorialStartUsingAppFmt).replace(QLatin1String("%s"), AppTexts.AppTitle));
}

void TfrmTutorial::btnNextClick()
{
    if (PagePicture->ImageIndex() < LastPageIndex()) {
        ShowPage(PagePicture->ImageIndex() + 1);
        return;
    }
    close();
    // The end leads into the program itself rather than back to a small icon.
    if (StartUsing)
        StartUsing();
}

void TfrmTutorial::btnPreviousClick()
{
    ShowPage(PagePicture->ImageIndex() - 1);
}

void TfrmTutorial::chkDontShowTutorialClick()
{
    SaveDontShowChoice();
}

void TfrmTutorial::SaveDontShowChoice()
{
    if (!FController)
        return;
    FController->Settings().DontShowTutorial = chkDontShowTutorial->isChecked();
    // An exception must not cross Qt's event loop; a failed save is reported like any other error.
    try {
        FController->SaveSettings();
    } catch (const Error& AError) {
        ModalQuestions::ShowInformation(AError.Message());
    }
}

}  // namespace tallomir
