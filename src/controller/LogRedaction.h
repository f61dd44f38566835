#pragma once

#include <QString>

namespace tallomir {

// Log lines end up in a file that is often synchronized to a cloud and in the settings window, so every http(s)
// address in AText loses what can be a secret: user name and password, every query value, the fragment, and
// the rest of a path segment beginning with "private-" (how calendars publish secret addresses) become "***".
// Scheme, host, port, path and parameter names stay. An address ends at a blank, a control character or one of
// " < > ` ; text around it is copied unchanged.
QString RedactUrls(const QString& AText);

}  // namespace tallomir
