#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace tallomir {

// Writes the compact text of stored files straight into one buffer, in one pass: no blanks, members in the
// order they are written, and pure ASCII ("/" and every UTF-16 unit from U+0080 escaped). Commas go in by
// themselves.
class TJsonWriter {
public:
    void Reserve(size_t ABytes) { FText.reserve(ABytes); }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Key(std::string_view AName);
    // UTF-8; a byte that forms no character is written as U+FFFD.
    void String(std::string_view AText);
    void String(const QString& AText);
    void Bool(bool AValue);
    // A whole number below 1e15 without a fraction, as an integer would be; NaN and infinities as null.
    void Number(double AValue);
    // A value already in JSON form.
    void Raw(std::string_view AJson);

    const std::string& Text() const { return FText; }
    std::string TakeText() { return std::move(FText); }

private:
    void Separate();
    void Open(char ABracket);
    void Close(char ABracket);

    std::string FText;
    bool FNeedComma = false;
};

}  // namespace tallomir
