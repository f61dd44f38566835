#pragma once

#include <QString>

namespace tallomir {

// The address as typed, with blanks around it removed; webcal:// and webcals://, which web pages hand out for
// calendar subscriptions, are read as http:// and https://.
QString ICSFeedUrlFromInput(const QString& AInput);

// The name of a feed that names itself nothing: its host and the last segment of its path, without the query
// ("calendar.example.com/team.ics"); the host alone when the path has no segment.
QString ICSFeedNameFromAddress(const QString& AUrl);

}  // namespace tallomir
