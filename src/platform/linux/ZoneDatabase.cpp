#include "platform/ZoneDatabase.h"

#include <QFileInfo>
#include <QString>

namespace tallomir {

bool IsZoneDatabaseName(const QByteArray& AName)
{
    if (AName.isEmpty() || AName.startsWith('/'))
        return false;
    for (const QByteArray& LSection : AName.split('/'))
        if (LSection.isEmpty() || LSection == "." || LSection == "..")
            return false;
    // The folders Qt's zone backend reads, in its order: the first that holds the name is the one it opens.
    for (const char* LFolder : {"/usr/share/zoneinfo/", "/usr/lib/zoneinfo/"}) {
        const QFileInfo LFile(QString::fromLatin1(LFolder) + QString::fromUtf8(AName));
        if (LFile.exists())
            return LFile.isFile();
    }
    return false;
}

}  // namespace tallomir
