#include "platform/DesktopOpener.h"

#include <QProcess>
#include <QStandardPaths>

#include <cerrno>

namespace tallomir {

// xdg-open is what Qt's own desktop services run on X11; unlike them it needs no display, and it honours
// BROWSER when no desktop is detected.
int OpenWithDesktop(const QString& AUrlOrPath)
{
    const QString LOpener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (LOpener.isEmpty())
        return ENOENT;
    QProcess LProcess;
    LProcess.setProgram(LOpener);
    LProcess.setArguments({AUrlOrPath});
    LProcess.setStandardInputFile(QProcess::nullDevice());
    LProcess.setStandardOutputFile(QProcess::nullDevice());
    LProcess.setStandardErrorFile(QProcess::nullDevice());
    return LProcess.startDetached() ? 0 : EIO;
}

}  // namespace tallomir
