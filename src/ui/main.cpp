#include "i18n/Localization.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication LApp(argc, argv);
    tallomir::InitializeLocalization();
    QTextStream(stdout) << tallomir::AppTexts.AppTitle << " " << TALLOMIR_VERSION
                        << ": the stored-state core is built; the tray icon and windows are not there yet.\n";
    return 0;
}
