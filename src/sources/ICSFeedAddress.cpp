#include "sources/ICSFeedAddress.h"

#include "model/Text.h"

#include <QUrl>

namespace tallomir {

QString ICSFeedUrlFromInput(const QString& AInput)
{
    const QString LUrl = TrimControl(AInput);
    const struct {
        QLatin1String Scheme;
        QLatin1String Web;
    } LSchemes[] = {{QLatin1String("webcal://"), QLatin1String("http://")},
                    {QLatin1String("webcals://"), QLatin1String("https://")}};
    for (const auto& LScheme : LSchemes)
        if (LUrl.startsWith(LScheme.Scheme, Qt::CaseInsensitive))
            return LScheme.Web + LUrl.mid(LScheme.Scheme.size());
    return LUrl;
}

QString ICSFeedNameFromAddress(const QString& AUrl)
{
    const QUrl LUrl(TrimControl(AUrl));
    const QString LHost = LUrl.host();
    const QStringList LSegments = LUrl.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
    if (LHost.isEmpty())
        return TrimControl(AUrl);
    return LSegments.isEmpty() ? LHost : LHost + u'/' + LSegments.last();
}

}  // namespace tallomir
