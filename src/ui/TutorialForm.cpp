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
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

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

}  // namespace

void ShowTutorial(QWidget* AOwner, TAppController* AController, bool AForce)
{
    if (!AController || (AController->Settings().DontShowTutorial && !AForce))
        return;
    const auto LForm = std::make_unique<TfrmTutorial>(AOwner, AController);
    LForm->exec();
}

TfrmTutorial::TfrmTutorial(QWidget* AOwner, TAppController* AController)
    : QDialog(AOwner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ImageList1(TutorialImages()),
      lblPageTitle(new QLabel(this)),
      lblPageText(new QLabel(this)),
      Glyph1(new TGlyph(this)),
      Panel1(new QWidget(this)),
      btnPrevious(new QPushButton(Panel1)),
      btnNext(new QPushButton(Panel1)),
      chkDontShowTutorial(new QCheckBox(Panel1)),
      FController(AController)
{
    setObjectName(QStringLiteral("frmTutorial"));
    lblPageTitle->setObjectName(QStringLiteral("lblPageTitle"));
    lblPageText->setObjectName(QStringLiteral("lblPageText"));
    Glyph1->setObjectName(QStringLiteral("Glyph1"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    btnNext->setObjectName(QStringLiteral("btnNext"));
    chkDontShowTutorial->setObjectName(QStringLiteral("chkDontShowTutorial"));
    setWindowTitle(AppTexts.SettingsShowTutorial);
    setModal(true);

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
    Glyph1->SetImages(&ImageList1);
    Glyph1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    LGrid->addWidget(Glyph1, 1);
    Panel1->setFixedHeight(PanelHeight);
    LGrid->addWidget(Panel1);

    auto* LPanel = new QHBoxLayout(Panel1);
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
    return std::max(ImageList1.Count() - 1, 0);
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
    chkDontShowTutorial->setChecked(FController && FController->Settings().DontShowTutorial);
    ShowPage(0);
}

void TfrmTutorial::FormClose()
{
    SaveDontShowChoice();
}

void TfrmTutorial::ShowPage(int AIndex)
{
    const int LPage = std::clamp(AIndex, 0, LastPageIndex());
    Glyph1->SetImageIndex(LPage);
    const bool LHasWords = static_cast<size_t>(LPage) < TutorialPageCount;
    lblPageTitle->setText(LHasWords ? AppTexts.TutorialPageTitles[static_cast<size_t>(LPage)] : QString());
    lblPageText->setText(LHasWords ? AppTexts.TutorialPageTexts[static_cast<size_t>(LPage)] : QString());
    UpdateButtons();
}

void TfrmTutorial::UpdateButtons()
{
    btnPrevious->setEnabled(Glyph1->ImageIndex() > 0);
    btnNext->setText(Glyph1->ImageIndex() < LastPageIndex()
                         ? AppTexts.TutorialNext
                         : QString(AppTexts.TutorialStartUsingAppFmt).replace(QLatin1String("%s"), AppTexts.AppTitle));
}

void TfrmTutorial::btnNextClick()
{
    if (Glyph1->ImageIndex() < LastPageIndex()) {
        ShowPage(Glyph1->ImageIndex() + 1);
        return;
    }
    // Whoever read to the end has seen it; the tray and the settings still open it.
    chkDontShowTutorial->setChecked(true);
    SaveDontShowChoice();
    close();
}

void TfrmTutorial::btnPreviousClick()
{
    ShowPage(Glyph1->ImageIndex() - 1);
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
