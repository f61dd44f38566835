#pragma once

#include <QString>

namespace tallomir {

// The address as typed, with blanks around it removed; webcal:// and webcals://, which web pages hand out for
// calendar subscriptions, are read as http:// and https://.
QString ICSFeedUrlFromInput(const QString& AInput);

// The name of a feed that names itself nothing: its host and the last segment of its path, without the query
// ("calendar.example.com/team.ics"); the host alone when the path has no segment or when the segment does not
// read as words: publishing links (iCloud, Nextcloud and the like) end in the secret that opens the calendar.
QString ICSFeedNameFromAddress(const QString& AUrl);
// The name earlier versions made: host and last segment, whatever the segment. A subscription still named so was
// never named by its user.
QString LegacyICSFeedNameFromAddress(const QString& AUrl);

}  // namespace tallomir
