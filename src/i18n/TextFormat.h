#pragma once

#include <QString>
#include <QStringView>

#include <concepts>
#include <initializer_list>

namespace tallomir {

// One argument of a text: a text, or a whole number written in decimal.
class TTextArg {
public:
    TTextArg(const QString& AText) : FText(AText) {}
    TTextArg(QStringView AText) : FText(AText.toString()) {}
    TTextArg(const char16_t* AText) : FText(QString::fromUtf16(AText)) {}
    template <std::integral T>
    TTextArg(T ANumber) : FText(QString::number(ANumber))
    {
    }
    const QString& Text() const { return FText; }

private:
    QString FText;
};

// Fills the %s and %d of a text from the tables with the arguments in order; "%%" writes one percent sign.
// A placeholder without an argument left is copied as it is, so a wrong table entry shows instead of crashing.
// Unlike QString::arg, an argument that itself contains "%1" or "%s" is copied unchanged.
QString FormatText(const QString& AFormat, std::initializer_list<TTextArg> AArgs);

}  // namespace tallomir
