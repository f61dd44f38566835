#pragma once

#include "platform/ResumeDetector.h"
#include "ui/ImageList.h"
#include "ui/Pictures.h"
#include "ui/PlainHint.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QSystemTrayIcon>

#include <array>
#include <functional>
#include <memory>

namespace tallomir {

class TTrayIconManager;

using TTrayPointEvent = std::function<void(const QPoint& AScreenPoint)>;
using TTrayNotifyEvent = std::function<void(TTrayIconManager* ASender)>;

// Keeps the program's icon in the notification area for the whole run and turns clicks, menu commands and
// resumes into events. Created once by the main window on the GUI thread; the icon goes when it is destroyed.
//
// QSystemTrayIcon speaks XEmbed to an X11 tray or StatusNotifierItem over D-Bus to KDE Plasma, GNOME's
// AppIndicator extension and the like. The rules it keeps on both:
// - A left click (QSystemTrayIcon::Trigger, or a host's Activate(x, y)) toggles the popup at the cursor position
//   read at that moment, not the one the click reported.
// - The context menu is set on the icon: Qt shows it at the cursor (XEmbed), or the host shows the menu exported
//   over D-Bus; a chosen command is a triggered action.
// - Double and middle clicks do nothing.
// - A tray that comes back gets the icon again: Qt watches the X11 tray selection and the StatusNotifierWatcher's
//   owner, and IconIsAvailable re-adds the icon when the tray reports it lost.
// - After a resume (TResumeDetector: logind's PrepareForSleep(false), or the boot-time clock running ahead of the
//   monotonic one) the icon is re-added and OnSystemWake is raised once.
// - The tooltip is cut to 127 characters, so every tray shows the same text.
class TTrayIconManager {
public:
    // Menu command ids; MenuEntries gives their order and pictures.
    enum TMenuCommand { cmdShowApp = 1001, cmdExitApp = 1003, cmdSettings = 1004, cmdTutorial = 1005, cmdHelp = 1006 };
    static constexpr int TooltipMaxLength = 127;

    // Create: listens for resumes of the machine, then adds the icon with the "Tallomir" tooltip.
    TTrayIconManager();
    // Tests hand in a detector with their own clocks and bus.
    explicit TTrayIconManager(std::unique_ptr<TResumeDetector> AResumeDetector);
    // Destroy: removes the icon.
    ~TTrayIconManager();
    TTrayIconManager(const TTrayIconManager&) = delete;
    TTrayIconManager& operator=(const TTrayIconManager&) = delete;

    // Makes sure the icon is present and current, adding or re-adding it when it is not; false without a tray.
    bool IconIsAvailable();
    void Refresh();
    const QString& Tooltip() const { return FTooltip; }
    // The tray shows the first 127 characters, as plain text whatever they hold.
    void SetTooltip(const QString& AValue);
    // A balloon message by the icon, for desktops without a notification service; the texts are plain.
    void ShowMessage(const QString& ATitle, const QString& ABody);
    // How the tray reads the texts it is given.
    TTrayReader Reader() const { return FReader; }

    // A left click on the icon: the popup shows, or hides when it is shown.
    const TTrayPointEvent& OnToggle() const { return FOnToggle; }
    void SetOnToggle(TTrayPointEvent AValue) { FOnToggle = std::move(AValue); }
    // The menu's "Show App": the popup shows, whether or not it is shown already.
    const TTrayPointEvent& OnShowApp() const { return FOnShowApp; }
    void SetOnShowApp(TTrayPointEvent AValue) { FOnShowApp = std::move(AValue); }
    const TTrayNotifyEvent& OnExit() const { return FOnExit; }
    void SetOnExit(TTrayNotifyEvent AValue) { FOnExit = std::move(AValue); }
    const TTrayNotifyEvent& OnSettings() const { return FOnSettings; }
    void SetOnSettings(TTrayNotifyEvent AValue) { FOnSettings = std::move(AValue); }
    const TTrayNotifyEvent& OnHelp() const { return FOnHelp; }
    void SetOnHelp(TTrayNotifyEvent AValue) { FOnHelp = std::move(AValue); }
    const TTrayNotifyEvent& OnTutorial() const { return FOnTutorial; }
    void SetOnTutorial(TTrayNotifyEvent AValue) { FOnTutorial = std::move(AValue); }
    const TTrayNotifyEvent& OnSystemWake() const { return FOnSystemWake; }
    void SetOnSystemWake(TTrayNotifyEvent AValue) { FOnSystemWake = std::move(AValue); }

    // Source of the menu pictures; not owned, may be null.
    const TImageList* MenuImages() const { return FMenuImages; }
    void SetMenuImages(const TImageList* AValue);
    // Display scale the menu pictures are drawn for; 1.0 after construction.
    float MenuImageScale() const { return FMenuImageScale; }
    void SetMenuImageScale(float AValue);

    // The icon's context menu and the icon itself, for the windows' tests and the desktop's tray.
    QMenu* Menu() const { return FMenu.get(); }
    QSystemTrayIcon* TrayIcon() const { return FTrayIcon.get(); }
    bool IconAdded() const { return FIconAdded; }

private:
    struct TMenuEntry {
        TMenuCommand Command;
        TPicture Picture;
    };
    // The menu in its order; the separator goes before Exit App.
    static constexpr std::array<TMenuEntry, 5> MenuEntries{{{cmdShowApp, TPicture::Logo},
                                                            {cmdSettings, TPicture::Settings},
                                                            {cmdHelp, TPicture::Help},
                                                            {cmdTutorial, TPicture::WizardHat},
                                                            {cmdExitApp, TPicture::Power}}};

    void AddIcon();
    void RemoveIcon();
    void RecreateIcon();
    void UpdateTip();
    void BuildMenu();
    // Sets or clears every item's picture from MenuImages at MenuImageScale.
    void UpdateMenuPictures();
    QIcon MenuItemBitmap(int AImageIndex) const;
    void Activated(QSystemTrayIcon::ActivationReason AReason);
    void Command(TMenuCommand ACommand);
    void SystemWake();
    void Raise(const TTrayNotifyEvent& AEvent);

    std::unique_ptr<QSystemTrayIcon> FTrayIcon;
    std::unique_ptr<QMenu> FMenu;
    std::unique_ptr<TResumeDetector> FResumeDetector;
    std::array<QAction*, MenuEntries.size()> FMenuActions{};
    bool FIconAdded = false;
    TTrayPointEvent FOnToggle;
    TTrayPointEvent FOnShowApp;
    TTrayNotifyEvent FOnExit;
    TTrayNotifyEvent FOnSettings;
    TTrayNotifyEvent FOnHelp;
    TTrayNotifyEvent FOnTutorial;
    TTrayNotifyEvent FOnSystemWake;
    QString FTooltip;
    TTrayReader FReader = TTrayReader::QtWidgets;
    const TImageList* FMenuImages = nullptr;
    float FMenuImageScale = 1.0f;
};

}  // namespace tallomir
