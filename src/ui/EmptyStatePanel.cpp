/*
 * Builds the panel shown in place of an empty list: a bold title, a wrapped explanation and two
 * buttons stacked in one vertical layout, with every text taken from AppTexts. SetGoogleSignIn
 * swaps the two buttons' places in that layout and in the tab order, then applies the texts again,
 * because the sign-in button's caption depends on the mode. ApplyLocalizedTexts can be called
 * again whenever AppTexts changes.
 */
#include "ui/EmptyStatePanel.h"

#include "i18n/Localization.h"

#include <QVBoxLayout>

#include <algorithm>

namespace tallomir {

TEmptyStatePanel::TEmptyStatePanel(QWidget* AParent)
    : QWidget(AParent),
      lblTitle(new QLabel(this)),
      lblText(new QLabel(this)),
      btnSignIn(new QPushButton(this)),
      btnSubscribe(new QPushButton(this))
{
    setObjectName(QStringLiteral("EmptyStatePanel"));
    lblTitle->setObjectName(QStringLiteral("lblEmptyTitle"));
    lblText->setObjectName(QStringLiteral("lblEmptyText"));
    btnSignIn->setObjectName(QStringLiteral("btnEmptySignIn"));
    btnSubscribe->setObjectName(QStringLiteral("btnEmptySubscribe"));
    // Our own texts, never markup from outside.
    for (QLabel* LLabel : {lblTitle, lblText}) {
        LLabel->setTextFormat(Qt::PlainText);
        LLabel->setWordWrap(true);
        LLabel->setAlignment(Qt::AlignHCenter);
    }
    QFont LTitleFont = lblTitle->font();
    LTitleFont.setBold(true);
    // The title is 1.15 times the inherited size, so a 9-point font becomes about 10.35 points.
    LTitleFont.setPointSizeF(LTitleFont.pointSizeF() * 1.15);
    lblTitle->setFont(LTitleFont);

    auto* LLayout = new QVBoxLayout(this);
    LLayout->setContentsMargins(18, 24, 18, 18);
    LLayout->setSpacing(12);
    LLayout->addWidget(lblTitle);
    LLayout->addWidget(lblText);
    LLayout->addSpacing(6);
    LLayout->addWidget(btnSignIn);
    LLayout->addWidget(btnSubscribe);
    LLayout->addStretch(1);
    // The starting order, sign-in above subscribe, matches the initial FGoogleSignIn of true;
    // SetGoogleSignIn relies on this pairing when it swaps them.
    ApplyLocalizedTexts();
}

void TEmptyStatePanel::ApplyLocalizedTexts()
{
    lblTitle->setText(AppTexts.EmptyStateTitle);
    lblText->setText(AppTexts.EmptyStateText);
    btnSignIn->setText(FGoogleSignIn ? AppTexts.EmptyStateSignIn : AppTexts.EmptyStateAddGoogle);
    btnSubscribe->setText(AppTexts.EmptyStateSubscribe);
}

void TEmptyStatePanel::SetGoogleSignIn(bool ASignIn)
{
    // In the same mode there is nothing to move or re-caption.
    if (ASignIn == FGoogleSignIn)
        return;
    FGoogleSignIn = ASignIn;
    auto* LLayout = static_cast<QVBoxLayout*>(layout());
    // The pair starts at the lower of the two indexes. After the title, the text and the spacing
    // item this is 3, and it stays valid after both removals because nothing before it moves.
    const int LFirst = std::min(LLayout->indexOf(btnSignIn), LLayout->indexOf(btnSubscribe));
    LLayout->removeWidget(btnSignIn);
    LLayout->removeWidget(btnSubscribe);
    LLayout->insertWidget(LFirst, ASignIn ? btnSignIn : btnSubscribe);
    LLayout->insertWidget(LFirst + 1, ASignIn ? btnSubscribe : btnSignIn);
    // The keyboard goes through them in the order they stand.
    setTabOrder(LLayout->itemAt(LFirst)->widget(), LLayout->itemAt(LFirst + 1)->widget());
    // The sign-in button's caption follows the mode, so the texts are set again.
    ApplyLocalizedTexts();
}

}  // namespace tallomir
