#include "ui/CommandLine.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace tallomir {

namespace {

QString UsageText(const QString& AProgram)
{
    return FormatText(AppTexts.CommandLineUsageFmt, {AProgram}) + u'\n' + AppTexts.InfoTagline +
           QStringLiteral("\n\n") + AppTexts.CommandLineOptionsTitle + QStringLiteral("\n  -h, --help     ") +
           AppTexts.CommandLineHelpOption + QStringLiteral("\n  -v, --version  ") +
           AppTexts.CommandLineVersionOption + u'\n';
}

}  // namespace

TCommandLineRequest ParseCommandLine(const QStringList& AArguments)
{
    const QString LProgram = AArguments.isEmpty() ? QStringLiteral("tallomir") : QFileInfo(AArguments[0]).fileName();
    QCommandLineParser LParser;
    // The parser's own help and version options would print Qt's English texts; ours come from the tables.
    const QCommandLineOption LHelp({QStringLiteral("h"), QStringLiteral("help")}, AppTexts.CommandLineHelpOption);
    const QCommandLineOption LVersion({QStringLiteral("v"), QStringLiteral("version")},
                                      AppTexts.CommandLineVersionOption);
    LParser.addOption(LHelp);
    LParser.addOption(LVersion);
    if (!LParser.parse(AArguments)) {
        const QStringList LUnknown = LParser.unknownOptionNames();
        const QString LName = LUnknown.isEmpty() ? LParser.errorText()
                              : LUnknown[0].size() == 1 ? QStringLiteral("-") + LUnknown[0]
                                                        : QStringLiteral("--") + LUnknown[0];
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
