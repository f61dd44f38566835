#include "controller/OpenableUrl.h"

#include <QUrl>

namespace tallomir {

bool IsOpenableUrl(const QString& AUrl)
{
    // The text itself is checked, not a tolerant reading of it: the opener is handed this very text.
    if (!AUrl.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) &&
        !AUrl.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return false;
    // Strict parsing refuses blanks, control characters and broken percent escapes.
    const QUrl LUrl(AUrl, QUrl::StrictMode);
    return LUrl.isValid() && !LUrl.host().isEmpty();
}

}  // namespace tallomir
