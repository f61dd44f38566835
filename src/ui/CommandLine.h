#pragma once

#include <QString>
#include <QStringList>

namespace tallomir {

// What the arguments ask for, decided before the program touches its lock, its running copy or a display.
struct TCommandLineRequest {
    enum class TAction {
        // No option of ours: the program starts (or shows the running copy's popup) as always.
        Run,
        // --help or --version: Text goes to standard output, exit code 0.
        Print,
        // An option we do not know: Text (the complaint and the usage) goes to standard error, exit code 2.
        UsageError,
    };
    TAction Action = TAction::Run;
    QString Text;
};

// AArguments as main receives them, the program's own name first. Arguments that are no option are left
// alone, as before there were options; Qt's own options are not ours and count as unknown.
TCommandLineRequest ParseCommandLine(const QStringList& AArguments);

}  // namespace tallomir
