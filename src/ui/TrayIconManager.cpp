#include "ui/TrayIconManager.h"

#include "i18n/Localization.h"
#include "platform/TrayHost.h"
#include "ui/Pictures.h"

#include <QApplication>
#include <QCursor>
#include <QStyle>

namespace tallomir {

namespace {

QString MenuText(TTrayIconManager::TMenuCommand ACommand)
{
    switch (ACommand) {
        case TTrayIconManager::cmdShowApp:
            return AppTexts.TrayShowApp;
        case TTrayIconManager::cmdSettings:
            return AppTexts.TraySettings;
        case TTrayIconManager::cmdHelp:
            return AppTexts.TrayHelp;
        case TTrayIconManager::cmdTutorial:
            return AppTexts.TrayTutorial;
        case TTrayIconManager::cmdExitApp:
            return AppTexts.TrayExitApp;
    }
    return {};
}

// The first AMax UTF-16 units, one fewer when the cut would split a surrogate pair.
QString Truncated(const QString& AText, int AMax)
{
    if (AText.size() <= AMax)
        return AText;
    return AText.left(AText.at(AMax - 1).isHighSurrogate() ? AMax - 1 : AMax);
}

QIcon TrayIconPicture()
{
    const QIcon LIcon = AppIcon();
    if (!LIcon.pixmap(16).isNull())
        return LIcon;
    return QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
}

}  // namespace

TTrayIconManager::TTrayIconManager() : TTrayIconManager(std::make_unique<TResumeDetector>()) {}

TTrayIconManager::TTrayIconManager(std::unique_ptr<TResumeDetector> AResumeDetector)
    : FTrayIcon(std::make_unique<QSystemTrayIcon>()),
      FMenu(std::make_unique<QMenu>()),
      FResumeDetector(std::move(AResumeDetector)),
      FTooltip(AppTexts.AppTitle),
      FReader(StatusNotifierHostRegistered() ? TTrayReader::MarkupHost : TTrayReader::QtWidgets)
{
    BuildMenu();
    FTrayIcon->setIcon(TrayIconPicture());
    FTrayIcon->setContextMenu(FMenu.get());
    QObject::connect(FTrayIcon.get(), &QSystemTrayIcon::activated, FTrayIcon.get(),
                     [this](QSystemTrayIcon::ActivationReason AReason) { Activated(AReason); });
    if (FResumeDetector)
        QObject::connect(FResumeDetector.get(), &TResumeDetector::Resumed, FTrayIcon.get(), [this] { SystemWake(); });
    AddIcon();
}

TTrayIconManager::~TTrayIconManager()
{
    RemoveIcon();
    // The icon refers to the menu: it goes first.
    FTrayIcon.reset();
}

void TTrayIconManager::BuildMenu()
{
    for (size_t I = 0; I < MenuEntries.size(); ++I) {
        const TMenuCommand LCommand = MenuEntries[I].Command;
        if (LCommand == cmdExitApp)
            FMenu->addSeparator();
        FMenuActions[I] = FMenu->addAction(MenuText(LCommand));
        FMenuActions[I]->setData(static_cast<int>(LCommand));
        QObject::connect(FMenuActions[I], &QAction::triggered, FMenu.get(), [this, LCommand] { Command(LCommand); });
    }
}

void TTrayIconManager::AddIcon()
{
    UpdateTip();
    // Shown even without a tray: Qt embeds the icon by itself when a tray appears later.
    FTrayIcon->show();
    // The request to the tray leaves now, not once the event loop first turns after the rest of the start.
    QApplication::sync();
    FIconAdded = QSystemTrayIcon::isSystemTrayAvailable() && FTrayIcon->isVisible();
}

void TTrayIconManager::RemoveIcon()
{
    if (FTrayIcon && FIconAdded)
        FTrayIcon->hide();
    FIconAdded = false;
}

void TTrayIconManager::RecreateIcon()
{
    if (FTrayIcon)
        FTrayIcon->hide();
    FIconAdded = false;
    AddIcon();
}

void TTrayIconManager::UpdateTip()
{
    // Qt passes every setToolTip on to the tray (a D-Bus signal on the StatusNotifierItem path), equal or
    // not, and the watchdog comes here every ten seconds.
    const QString LTip = PlainTrayText(Truncated(FTooltip, TooltipMaxLength), FReader);
    if (FTrayIcon->toolTip() != LTip)
        FTrayIcon->setToolTip(LTip);
}

void TTrayIconManager::ShowMessage(const QString& ATitle, const QString& ABody)
{
    // Over D-Bus the message is a notification, whose summary is plain text by definition and whose body is markup.
    const QString LTitle = FReader == TTrayReader::QtWidgets ? PlainTrayText(ATitle, FReader) : ATitle;
    FTrayIcon->showMessage(LTitle, PlainTrayText(ABody, FReader), FTrayIcon->icon());
}

bool TTrayIconManager::IconIsAvailable()
{
    if (!FTrayIcon)
        return false;
    if (!FIconAdded)
        AddIcon();
    if (!FIconAdded)
        return false;
    UpdateTip();
    if (QSystemTrayIcon::isSystemTrayAvailable() && FTrayIcon->isVisible())
        return true;
    RecreateIcon();
    if (!FIconAdded)
        return false;
    UpdateTip();
    return QSystemTrayIcon::isSystemTrayAvailable() && FTrayIcon->isVisible();
}

void TTrayIconManager::Refresh()
{
    IconIsAvailable();
}

void TTrayIconManager::SetTooltip(const QString& AValue)
{
    FTooltip = AValue;
    Refresh();
}

void TTrayIconManager::SetMenuImages(const TImageList* AValue)
{
    FMenuImages = AValue;
    UpdateMenuPictures();
}

void TTrayIconManager::SetMenuImageScale(float AValue)
{
    FMenuImageScale = AValue;
    UpdateMenuPictures();
}

QIcon TTrayIconManager::MenuItemBitmap(int AImageIndex) const
{
    if (!FMenuImages || AImageIndex < 0 || AImageIndex >= FMenuImages->Count())
        return {};
    const int LSize = FMenu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, FMenu.get());
    const qreal LScale = FMenuImageScale > 0 ? FMenuImageScale : 1.0;
    return QIcon(FMenuImages->Pixmap(AImageIndex, QSize(LSize, LSize), LScale));
}

void TTrayIconManager::UpdateMenuPictures()
{
    for (size_t I = 0; I < MenuEntries.size(); ++I)
        FMenuActions[I]->setIcon(MenuItemBitmap(PictureIndex(MenuEntries[I].Picture)));
}

void TTrayIconManager::Activated(QSystemTrayIcon::ActivationReason AReason)
{
    // The menu of a right click is shown by Qt (XEmbed) or by the desktop's tray (StatusNotifierItem).
    if (AReason == QSystemTrayIcon::Trigger && FOnToggle)
        FOnToggle(QCursor::pos());
}

void TTrayIconManager::Command(TMenuCommand ACommand)
{
    switch (ACommand) {
        case cmdShowApp:
            if (FOnShowApp)
                FOnShowApp(QCursor::pos());
            break;
        case cmdExitApp:
            Raise(FOnExit);
            break;
        case cmdSettings:
            Raise(FOnSettings);
            break;
        case cmdTutorial:
            Raise(FOnTutorial);
            break;
        case cmdHelp:
            Raise(FOnHelp);
            break;
    }
}

void TTrayIconManager::SystemWake()
{
    RecreateIcon();
    Raise(FOnSystemWake);
}

void TTrayIconManager::Raise(const TTrayNotifyEvent& AEvent)
{
    if (AEvent)
        AEvent(this);
}

}  // namespace tallomir
