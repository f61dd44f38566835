#pragma once

#include <QString>

namespace tallomir {

// Whether an address may go to the desktop's opener: only a well-formed http:// or https:// address with a
// host. Links come from feeds and API answers, and a file:, javascript: or custom-scheme link would make the
// desktop run or open something local.
bool IsOpenableUrl(const QString& AUrl);

}  // namespace tallomir
