#pragma once

#include <QString>

namespace tallomir {

// The one percent-encoding of query values, form fields and ICS calendar identifiers. ICS identifiers are
// stored in settings and cache, so the set of characters copied unchanged must never change:
// A-Z a-z 0-9 @ ! $ ' ( ) * - . _ ; a space becomes "+"; everything else is %XX of its UTF-8 bytes.
QString UrlEncode(const QString& AText);

}  // namespace tallomir
