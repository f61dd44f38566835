/*
 * Writes the help PDF that matches the texts' language from a Qt resource into this user's private
 * runtime folder, then hands that file to the desktop opener. Every step that can fail raises
 * Error with the system's text for it. The extraction errors also name the path. OpenHelp turns
 * such an Error into a message box.
 */
#include "ui/Help.h"

#include "i18n/Localization.h"
#include "i18n/TextFormat.h"
#include "model/Error.h"
#include "platform/AppPaths.h"
#include "platform/DesktopOpener.h"
#include "platform/ModalQuestions.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QResource>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace tallomir {

namespace {

const QString HelpResource = QStringLiteral(":/TALLOMIR_HELP_PDF");

QString SystemErrorText(const QString& APath, const QString& AText)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(APath), AText);
}

}  // namespace

QString ExtractHelpPdf()
{
    // A folder of this user alone: in a shared temporary folder another account could make the path first.
    QString LRefused;
    const QString LRuntime = PrivateRuntimeFolder(&LRefused);
    if (LRuntime.isEmpty())
        throw Error(SystemErrorText(LRefused, QString::fromLocal8Bit(std::generic_category().message(EACCES))));
    const QString LFolder = QDir(LRuntime).filePath(QStringLiteral("tallomir-help"));
    std::error_code LError;
    // The error_code overload reports failure instead of throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(LFolder.toStdString(), LError);
    if (LError)
        throw Error(SystemErrorText(LFolder, QString::fromLocal8Bit(LError.message())));
    const QString LPath = QDir(LFolder).filePath(QStringLiteral("tallomir.pdf"));
    // The guide of the texts' language, which may differ from the formats locale that Qt's default follows.
    const QResource LResource(HelpResource, QLocale(LanguageCode(AppLanguage)));
    // No resource for that locale or its fallback: reported with the resource path and the
    // no-such-file text.
    if (!LResource.isValid())
        throw Error(SystemErrorText(HelpResource, QString::fromLocal8Bit(std::generic_category().message(ENOENT))));
    const QByteArray LData = LResource.uncompressedData();
    QFile LFile(LPath);
    // Truncate keeps a shorter guide from leaving the tail of an older, longer copy behind.
    if (!LFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(SystemErrorText(LPath, LFile.errorString()));
    // A short write or a failed flush counts as failure, so the path of a partial file is not
    // returned.
    if (LFile.write(LData) != LData.size() || !LFile.flush())
        throw Error(SystemErrorText(LPath, LFile.errorString()));
    return LPath;
}

void OpenHelpPdf()
{
    const QString LPath = ExtractHelpPdf();
    // A nonzero result is read as an errno value and turned into its system text for the message.
    const int LCode = OpenWithDesktop(LPath);
    if (LCode != 0)
        throw Error(
            FormatText(AppTexts.HelpOpenFailedFmt, {QString::fromLocal8Bit(std::generic_category().message(LCode))}));
}

void OpenHelp()
{
    try {
        // Only Error is caught; the user sees its text and the call returns normally.
        OpenHelpPdf();
    } catch (const Error& AError) {
        ModalQuestions::ShowInformation(AError.Message());
    }
}

}  // namespace tallomir
