/*
 * Builds the program's pictures from Qt resource paths. Each icon name becomes
 * ":/icons/<name>.svg", and the files go to TImageList in list order. PictureIndex uses a TPicture
 * value as the index into that list.
 */
#include "ui/Pictures.h"

namespace tallomir {

namespace {

QString IconFile(const char* AName)
{
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(AName));
}

TImageList IconList(std::initializer_list<const char*> ANames)
{
    QStringList LFiles;
    for (const char* LName : ANames)
        LFiles.append(IconFile(LName));
    return TImageList(LFiles);
}

}  // namespace

QString AppIconFile()
{
    return IconFile("tallomir");
}

QIcon AppIcon()
{
    return QIcon(AppIconFile());
}

TImageList ProgramPictures()
{
    // There are eighteen names, one for each TPicture value and in the same order. A picture added
    // here must also be added to the enum at the matching place.
    return IconList({"settings", "plus", "refresh", "power", "log-file", "tallomir", "pin", "day-night", "help",
                     "wizard-hat", "login", "calendars", "logout", "calendar-add", "calendar-remove", "sync", "rename",
                     "account"});
}

TImageList TutorialImages()
{
    return TImageList({QStringLiteral(":/tutorial/page1.png"), QStringLiteral(":/tutorial/page2.png"),
                       QStringLiteral(":/tutorial/page3.png"), QStringLiteral(":/tutorial/page4.png")});
}

}  // namespace tallomir
