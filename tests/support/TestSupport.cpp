/*
 * Scoped helpers that install a fixed clock, environment variables, a time zone or a language and
 * undo them in their destructors, plus whole-file read and write that throw on failure.
 */
#include "support/TestSupport.h"

#include <QFile>

#include <ctime>
#include <stdexcept>

namespace tallomir::test {

TScopedClock::TScopedClock(const QDateTime& ALocal) : FClock(std::make_shared<TFixedClock>(ALocal))
{
    tallomir::Clock::Set(FClock);
}

TScopedClock::~TScopedClock()
{
    tallomir::Clock::Set(nullptr);
}

// qgetenv gives an empty value for an unset variable too, so FHadOld tells empty apart from unset
// when restoring.
TScopedEnv::TScopedEnv(const char* AName, const QByteArray& AValue)
    : FName(AName), FOld(qgetenv(AName)), FHadOld(qEnvironmentVariableIsSet(AName))
{
    qputenv(AName, AValue);
}

TScopedEnv::TScopedEnv(const char* AName)
    : FName(AName), FOld(qgetenv(AName)), FHadOld(qEnvironmentVariableIsSet(AName))
{
    qunsetenv(AName);
}

TScopedEnv::~TScopedEnv()
{
    if (FHadOld)
        qputenv(FName.constData(), FOld);
    else
        qunsetenv(FName.constData());
}

TScopedTimeZone::TScopedTimeZone(const QByteArray& AZone) : FEnv("TZ", AZone)
{
    // tzset makes the C library reread TZ, which its local-time functions use.
    tzset();
}

TScopedTimeZone::~TScopedTimeZone()
{
    tzset();
}

// English in the British formats, the 24-hour clock the tests write their times in.
TScopedLanguage::TScopedLanguage(TLanguage ALanguage)
    : TScopedLanguage(ALanguage, ALanguage == TLanguage::English ? QStringLiteral("en_GB") : LanguageCode(ALanguage))
{
}

// FLocale, left to default construction, already holds the old default QLocale before the body
// replaces it.
TScopedLanguage::TScopedLanguage(TLanguage ALanguage, const QString& AFormatsLocale)
    : FTexts(AppTexts), FFormats(AppFormatSettings), FLanguage(AppLanguage)
{
    AppLanguage = ALanguage;
    AppTexts = TextsOf(ALanguage);
    AppFormatSettings = CreateFormatSettings(AFormatsLocale, ALanguage);
    QLocale::setDefault(QLocale(AFormatsLocale));
}

TScopedLanguage::~TScopedLanguage()
{
    AppLanguage = FLanguage;
    AppTexts = FTexts;
    AppFormatSettings = FFormats;
    QLocale::setDefault(FLocale);
}

QByteArray ReadAll(const QString& APath)
{
    QFile LFile(APath);
    // Throwing rather than returning empty keeps a missing file from passing for an empty one.
    if (!LFile.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + APath.toStdString());
    return LFile.readAll();
}

void WriteAll(const QString& APath, const QByteArray& AData)
{
    QFile LFile(APath);
    // A short write counts as a failure too.
    if (!LFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || LFile.write(AData) != AData.size())
        throw std::runtime_error("cannot write " + APath.toStdString());
}

}  // namespace tallomir::test
