#pragma once

#include "i18n/Localization.h"
#include "model/Clock.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <memory>

namespace tallomir::test {

// A clock that stands still at a chosen UTC instant until moved.
class TFixedClock : public TClock {
public:
    explicit TFixedClock(const QDateTime& AUtc) : FUtc(AUtc.toUTC()) {}
    QDateTime CurrentUtc() const override { return FUtc; }
    void Set(const QDateTime& AUtc) { FUtc = AUtc.toUTC(); }

private:
    QDateTime FUtc;
};

// Installs a fixed clock at a local wall-clock time for the life of the object.
class TScopedClock {
public:
    // ALocal is read in the process time zone (TZ).
    explicit TScopedClock(const QDateTime& ALocal);
    ~TScopedClock();
    TFixedClock& Clock() { return *FClock; }

private:
    std::shared_ptr<TFixedClock> FClock;
};

// Sets an environment variable for the life of the object, restoring the old value (or its absence).
class TScopedEnv {
public:
    TScopedEnv(const char* AName, const QByteArray& AValue);
    // Unsets the variable.
    explicit TScopedEnv(const char* AName);
    ~TScopedEnv();

private:
    QByteArray FName;
    QByteArray FOld;
    bool FHadOld;
};

// Changes TZ for the life of the object and tells the C library.
class TScopedTimeZone {
public:
    explicit TScopedTimeZone(const QByteArray& AZone);
    ~TScopedTimeZone();

private:
    TScopedEnv FEnv;
};

// Switches texts, date formats and the default QLocale (which picks localized resources) to one language for the
// life of the object, as the program's start does, restoring the old ones after.
class TScopedLanguage {
public:
    explicit TScopedLanguage(TLanguage ALanguage);
    // The language's texts with the formats of another locale ("en_US"), as LC_TIME gives them.
    TScopedLanguage(TLanguage ALanguage, const QString& AFormatsLocale);
    ~TScopedLanguage();

private:
    TTallomirStrings FTexts;
    TFormatSettings FFormats;
    TLanguage FLanguage;
    QLocale FLocale;
};

QByteArray ReadAll(const QString& APath);
void WriteAll(const QString& APath, const QByteArray& AData);

}  // namespace tallomir::test
