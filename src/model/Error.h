#pragma once

#include <QString>

#include <stdexcept>

namespace tallomir {

// The one exception family of the program; the message is kept as UTF-8 in what().
class Error : public std::runtime_error {
public:
    explicit Error(const QString& AMessage) : std::runtime_error(AMessage.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// Numbers that form no real date or time.
class ConversionError : public Error {
public:
    using Error::Error;
};

}  // namespace tallomir
