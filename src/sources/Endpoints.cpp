/*
 * Reads each outside address and OAuth setting from its environment variable, trimmed. When the
 * variable is unset or blank, it falls back to a built-in or build-time default. Base addresses
 * also lose any trailing slashes.
 */
#include "sources/Endpoints.h"

#include <QtGlobal>

namespace tallomir::Endpoints {

namespace {

QString Setting(const char* AVariable, const char* ADefault)
{
    // A value of only whitespace counts as unset.
    const QString LValue = qEnvironmentVariable(AVariable).trimmed();
    return LValue.isEmpty() ? QString::fromUtf8(ADefault) : LValue;
}

// Base addresses are joined with paths that start with "/".
QString Base(const char* AVariable, const char* ADefault)
{
    QString LValue = Setting(AVariable, ADefault);
    while (LValue.endsWith(QLatin1Char('/')))
        LValue.chop(1);
    return LValue;
}

}  // namespace

QString GoogleAuthorizationEndpoint()
{
    return Base("TALLOMIR_GOOGLE_AUTHORIZATION_ENDPOINT", "https://accounts.google.com");
}

QString GoogleTokenEndpoint()
{
    return Base("TALLOMIR_GOOGLE_TOKEN_ENDPOINT", "https://oauth2.googleapis.com");
}

QString GoogleRevokeEndpoint()
{
    return Base("TALLOMIR_GOOGLE_REVOKE_ENDPOINT", "https://oauth2.googleapis.com");
}

QString GoogleUserInfoEndpoint()
{
    return Base("TALLOMIR_GOOGLE_USER_INFO_ENDPOINT", "https://www.googleapis.com");
}

QString GoogleCalendarApiBase()
{
    return Base("TALLOMIR_GOOGLE_CALENDAR_API_BASE", "https://www.googleapis.com");
}

QString GoogleCalendarWebBase()
{
    return Base("TALLOMIR_GOOGLE_CALENDAR_WEB_BASE", "https://calendar.google.com");
}

QString GoogleCalendarReadOnlyScope()
{
    return Setting("TALLOMIR_GOOGLE_CALENDAR_READ_ONLY_SCOPE", "https://www.googleapis.com/auth/calendar.readonly");
}

QString UpdateSiteBase()
{
    // The default comes from the build. When both it and the variable are empty, HasUpdateSite is
    // false.
    return Base("TALLOMIR_UPDATE_SITE_BASE", TALLOMIR_UPDATE_SITE_BASE);
}

bool HasUpdateSite()
{
    return !UpdateSiteBase().isEmpty();
}

QString UpdateCertificateDomain()
{
    // Lowercased so that comparisons with host names need not fold case.
    return Setting("TALLOMIR_UPDATE_CERTIFICATE_DOMAIN", TALLOMIR_UPDATE_CERTIFICATE_DOMAIN).toLower();
}

QString OAuthClientId()
{
    // The OAuth values are taken as given and are not stripped of slashes like base addresses.
    return Setting("TALLOMIR_OAUTH_CLIENT_ID", TALLOMIR_OAUTH_CLIENT_ID);
}

QString OAuthClientSecret()
{
    return Setting("TALLOMIR_OAUTH_CLIENT_SECRET", TALLOMIR_OAUTH_CLIENT_SECRET);
}

}  // namespace tallomir::Endpoints
