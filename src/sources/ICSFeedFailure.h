#pragma once

#include "model/Error.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tallomir {

// Why a feed could not be read, in a word or two: what the settings list, the status and the Add dialog say.
struct TICSFeedFailure {
    enum class TKind { None, NotFound, Refused, ServerError, Unreachable, NotACalendar, TooLarge, Unreadable };

    TKind Kind = TKind::None;
    // The HTTP status of NotFound, Refused and ServerError.
    int Status = 0;

    // "not found (404)", "server error (500)", "unreachable"...; empty for None.
    QString Text() const;
    // The stored form ("notFound"...); empty for None.
    QString Code() const;
    // An unknown code reads as Unreadable, an empty one as None.
    static TICSFeedFailure FromCode(const QString& ACode, int AStatus);
    // What an answer with a status outside 200-299 means.
    static TICSFeedFailure OfStatus(int AStatus);
    // Of the exception being handled; only inside a catch.
    static TICSFeedFailure OfCurrentException();

    bool operator==(const TICSFeedFailure&) const = default;
};

// A feed's download or check failed for the reason it carries.
class ICSFeedError : public Error {
public:
    ICSFeedError(TICSFeedFailure AFailure, const QString& AMessage) : Error(AMessage), FFailure(AFailure) {}
    const TICSFeedFailure& Failure() const { return FFailure; }

private:
    TICSFeedFailure FFailure;
};

// True when some line of AFeed (UTF-8 bytes) opens a VCALENDAR or a VEVENT: what a web page, a login form or an
// error text served with status 200 never has.
bool LooksLikeICalendar(QByteArrayView AFeed);

}  // namespace tallomir
