#pragma once

#include "ui/ImageList.h"

#include <QIcon>
#include <QString>

namespace tallomir {

// The program's own pictures, in the orders the windows index them.

// The program's icon: window icon, notification-area icon, logo.
QString AppIconFile();
QIcon AppIcon();

// The main window's list, also used by the notification-area menu: 0 settings gear, 1 plus, 2 refresh arrows,
// 3 power, 4 log file, 5 program logo, 6 pin, 7 night and day, 8 help, 9 wizard hat.
TImageList MainWindowImages();

// The settings window's button and tab pictures: 0 login, 1 refresh, 2 calendars, 3 logout, 4 add calendar,
// 5 remove calendar, 6 log file, 7 settings, 8 sync, 9 rename.
TImageList SettingsImages();
// The settings window's account picture, shown next to the sign-in buttons.
TImageList SettingsAccountImages();
// The settings window's log-tab buttons: 0 sync (check updates), 1 wizard hat (tutorial).
TImageList SettingsLogImages();

// The tutorial's pages 1 to 4 (836 x 470), in the language of the default QLocale: the resource file gives each
// language's pictures under the same names to its locale.
TImageList TutorialImages();

}  // namespace tallomir
