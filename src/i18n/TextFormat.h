#pragma once

#include "i18n/Localization.h"

#include <QString>
#include <QStringView>

#include <concepts>
#include <initializer_list>
#include <optional>

namespace tallomir {

// One argument of a text: a text, or a whole number written in decimal.
class TTextArg {
public:
    TTextArg(const QString& AText) : FText(AText) {}
    TTextArg(QStringView AText) : FText(AText.toString()) {}
    TTextArg(const char16_t* AText) : FText(QString::fromUtf16(AText)) {}
    template <std::integral T>
    TTextArg(T ANumber) : FText(QString::number(ANumber)), FNumber(static_cast<qlonglong>(ANumber))
    {
    }
    const QString& Text() const { return FText; }
    // The number, for the plural forms that follow it.
    std::optional<qlonglong> Number() const { return FNumber; }

private:
    QString FText;
    std::optional<qlonglong> FNumber;
};

// Fills the %s and %d of a text from the tables with the arguments in order; "%%" writes one percent sign.
// A placeholder without an argument left is copied as it is, so a wrong table entry shows instead of crashing.
// Unlike QString::arg, an argument that itself contains "%1" or "%s" is copied unchanged.
// A "{one|other}" after a %d picks the form for that number by the language's plural rule ("%d {day|days}");
// braces elsewhere are copied as they are.
QString FormatText(TLanguage ALanguage, const QString& AFormat, std::initializer_list<TTextArg> AArgs);
// In the language of the loaded texts.
QString FormatText(const QString& AFormat, std::initializer_list<TTextArg> AArgs);

// Whether a count takes the singular form: 1 alone, and in French 0 as well.
bool IsSingularCount(TLanguage ALanguage, qlonglong ACount);

}  // namespace tallomir
