#pragma once

#include "ui/ImageList.h"

#include <QIcon>
#include <QString>

namespace tallomir {

// The program's icon: window icon, notification-area icon, logo.
QString AppIconFile();
QIcon AppIcon();

// Every picture of the windows and the tray menu, by what it shows; the value is its index in ProgramPictures.
enum class TPicture {
    Settings,
    Plus,
    Refresh,
    Power,
    LogFile,
    Logo,
    Pin,
    DayNight,
    Help,
    WizardHat,
    Login,
    Calendars,
    Logout,
    CalendarAdd,
    CalendarRemove,
    Sync,
    Rename,
    Account,
};
constexpr int PictureCount = static_cast<int>(TPicture::Account) + 1;

constexpr int PictureIndex(TPicture APicture)
{
    return static_cast<int>(APicture);
}

TImageList ProgramPictures();
inline QIcon PictureIcon(const TImageList& APictures, TPicture APicture)
{
    return APictures.Icon(PictureIndex(APicture));
}

// The tutorial's pages 1 to 4 (836 x 470), in the language of the default QLocale: the resource file gives each
// language's pictures under the same names to its locale.
TImageList TutorialImages();

}  // namespace tallomir
