/*
 * A flat text button whose text and accessible name come from the freshness text built from the
 * facts callback and the current UTC time. While the widget is shown, a timer calls Refresh every
 * RefreshMs; showing refreshes at once and starts the timer, and hiding stops it.
 */
#include "ui/FreshnessLine.h"

#include "display/FreshnessText.h"
#include "i18n/Localization.h"
#include "model/Clock.h"

namespace tallomir {

TFreshnessLine::TFreshnessLine(TFactsProc AFacts, QWidget* AParent) : QToolButton(AParent), FFacts(std::move(AFacts))
{
    setObjectName(QStringLiteral("FreshnessLine"));
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FTimer.setInterval(RefreshMs);
    connect(&FTimer, &QTimer::timeout, this, &TFreshnessLine::Refresh);
}

void TFreshnessLine::Refresh()
{
    // FFacts is called on every refresh, so it must stay callable for as long as the widget lives.
    const QString LText = FreshnessText(FFacts(), Clock::NowUtc());
    setText(LText);
    setToolTip(AppTexts.FreshnessHint);
    setAccessibleName(LText);
    setAccessibleDescription(AppTexts.FreshnessHint);
}

void TFreshnessLine::showEvent(QShowEvent* AEvent)
{
    QToolButton::showEvent(AEvent);
    // Refreshing before the timer starts puts current text on screen at once rather than 30
    // seconds later.
    Refresh();
    FTimer.start();
}

void TFreshnessLine::hideEvent(QHideEvent* AEvent)
{
    QToolButton::hideEvent(AEvent);
    FTimer.stop();
}

}  // namespace tallomir
