#pragma once

#include <QString>

namespace tallomir::Endpoints {

// Outside addresses and the OAuth client. Each value is the documented default unless the environment variable
// TALLOMIR_ + the name in upper snake case (GoogleTokenEndpoint -> TALLOMIR_GOOGLE_TOKEN_ENDPOINT) is set and not
// empty. Base addresses hold scheme, host and optional port, never a trailing "/"; callers append the fixed paths.
QString GoogleAuthorizationEndpoint();
QString GoogleTokenEndpoint();
QString GoogleRevokeEndpoint();
QString GoogleUserInfoEndpoint();
QString GoogleCalendarApiBase();
QString GoogleCalendarWebBase();
QString GoogleCalendarReadOnlyScope();
// Empty when neither the build nor the environment names a site: there is no update check then.
QString UpdateSiteBase();
bool HasUpdateSite();
QString UpdateCertificateDomain();

// The desktop OAuth client given at build time (TALLOMIR_OAUTH_CLIENT_ID / _SECRET), overridden by the
// environment variables of the same names; empty when neither gives one.
QString OAuthClientId();
QString OAuthClientSecret();

}  // namespace tallomir::Endpoints
