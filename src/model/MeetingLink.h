#pragma once

#include <QString>

namespace tallomir {

// True for an http or https address with a host.
bool IsWebAddress(const QString& AAddress);
// True when the address is a web address on a known meeting service's host: one of the services' domains or a
// true subdomain of one.
bool IsMeetingServiceAddress(const QString& AAddress);
// The first web address in the text whose host is a known meeting service; empty when there is none. Addresses
// are cut at white space, quotes and angle brackets, and lose trailing punctuation.
QString MeetingLinkInText(const QString& AText);
// The meeting link an event's own texts give: the location's first, else the description's.
QString MeetingLinkOfTexts(const QString& ALocation, const QString& ADescription);

}  // namespace tallomir
