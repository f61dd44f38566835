#include "ui/CommandLine.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/Text.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace tallomir {

namespace {

QString UsageText(const QString& AProgram)
{
    return FormatText(AppTexts.CommandLineUsageFmt, {AProgram}) + u'\n' + AppTexts.InfoTagline +
           QStringLiteral("\n\n") + AppTexts.CommandLineOptionsTitle + QStringLiteral("\n  -h, --help     ") +
           AppTexts.CommandLineHelpOption + QStringLiteral("\n  -v, --version  ") + AppTexts.CommandLineVersionOption +
           u'\n';
}

// The argument the parser stumbled on, as the user wrote it ("-platform", not the parser's "p").
QString FirstUnknownArgument(const QStringList& AArguments, const QString& AFallback)
{
    static const QStringList LKnown{QStringLiteral("-h"), QStringLiteral("--help"), QStringLiteral("-v"),
                                    QStringLiteral("--version")};
    for (qsizetype LIndex = 1; LIndex < AArguments.size(); ++LIndex) {
        const QString& LArgument = AArguments[LIndex];
        if (LArgument == QStringLiteral("--"))
            break;
        if (LArgument.size() > 1 && LArgument.startsWith(u'-') && !LKnown.contains(LArgument))
            return LArgument;
    }
    return AFallback;
}

}  // namespace

TCommandLineRequest ParseCommandLine(const QStringList& AArguments)
{
    // Echoed to a terminal: no escape sequence of an argument reaches it.
    const QString LProgram =
        EscapeLayoutControls(AArguments.isEmpty() ? QStringLiteral("tallomir") : QFileInfo(AArguments[0]).fileName());
    QCommandLineParser LParser;
    // The parser's own help and version options would print Qt's English texts; ours come from the tables.
    const QCommandLineOption LHelp({QStringLiteral("h"), QStringLiteral("help")}, AppTexts.CommandLineHelpOption);
    const QCommandLineOption LVersion({QStringLiteral("v"), QStringLiteral("version")},
                                      AppTexts.CommandLineVersionOption);
    LParser.addOption(LHelp);
    LParser.addOption(LVersion);
    if (!LParser.parse(AArguments)) {
        const QString LName = EscapeLayoutControls(FirstUnknownArgument(AArguments, LParser.errorText()));
        return {TCommandLineRequest::TAction::UsageError,
                FormatText(AppTexts.CommandLineUnknownOptionFmt, {LName}) + u'\n' + UsageText(LProgram)};
    }
    if (LParser.isSet(LHelp))
        return {TCommandLineRequest::TAction::Print, UsageText(LProgram)};
    if (LParser.isSet(LVersion))
        return {TCommandLineRequest::TAction::Print, LProgram + u' ' + QStringLiteral(TALLOMIR_VERSION) + u'\n'};
    return {};
}

}  // namespace tallomir
