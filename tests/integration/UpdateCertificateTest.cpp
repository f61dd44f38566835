/*
 * Checks that an update-version fetch accepts a TLS certificate whose name does not match the host
 * only when that certificate was issued for the configured update domain. It also checks that the
 * fetch goes to the configured update site. One certificate factory is shared by the whole suite:
 * it creates a trusted and an untrusted authority and issues one server identity per case name.
 * Each test trusts only the test authority and sets the exemption domain, then starts local HTTPS
 * servers with chosen identities. It points the update site base at one of them and calls
 * FetchLatestVersion through Fetch. Refused is how a rejection is recognised: no version and
 * exactly one log line that starts with the HTTP error prefix.
 */
#include "i18n/Localization.h"
#include "sources/HttpClient.h"
#include "support/TestCertificates.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"
#include "update/UpdateHelper.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace tallomir;
using namespace tallomir::test;

namespace {

// The name the exemption is granted to, through TALLOMIR_UPDATE_CERTIFICATE_DOMAIN in FDomain.
const QString Domain = QStringLiteral("updates.tallomir.test");
const QString TrustedCa = QStringLiteral("Tallomir Test CA");
const QString StrangerCa = QStringLiteral("Stranger CA");

// Every certificate names its server by CN only, and the servers are reached as 127.0.0.1: each one fails the
// platform's host-name check, and some fail more.
class UpdateCertificateTest : public ::testing::Test {
protected:
    // Certificates are created once for the suite rather than per test; the map keys are the names
    // the tests pass to Server.
    static void SetUpTestSuite()
    {
        GFactory = std::make_unique<TTestCertificateFactory>();
        GFactory->CreateAuthority(TrustedCa);
        GFactory->CreateAuthority(StrangerCa);
        GIdentities["domain"] = GFactory->Issue(TrustedCa, Domain);
        GIdentities["domain upper case"] = GFactory->Issue(TrustedCa, Domain.toUpper());
        GIdentities["expired"] = GFactory->Issue(TrustedCa, Domain, true);
        GIdentities["self-signed"] = GFactory->SelfSigned(Domain);
        GIdentities["untrusted chain"] = GFactory->Issue(StrangerCa, Domain);
        // Worked names: "evilupdates.tallomir.test" here, and "updates.tallomir.test.evil.test"
        // for the suffix case, each containing the domain without being it.
        GIdentities["look-alike prefix"] = GFactory->Issue(TrustedCa, "evil" + Domain);
        GIdentities["look-alike suffix"] = GFactory->Issue(TrustedCa, Domain + ".evil.test");
        GIdentities["wildcard"] = GFactory->Issue(TrustedCa, "*.tallomir.test");
        // "updates.tallomir.test." differs from the domain by the final dot alone and is expected
        // to be refused.
        GIdentities["trailing dot"] = GFactory->Issue(TrustedCa, Domain + ".");
        GIdentities["part of the domain"] = GFactory->Issue(TrustedCa, "tallomir.test");
    }
    // The identities are cleared before the factory that issued them is reset.
    static void TearDownTestSuite()
    {
        GIdentities.clear();
        GFactory.reset();
    }

    // Every request gets status 200 with a body such as "9.9.9 from /versions/tallomir.latest";
    // the fetch reads the version 9.9.9 from it.
    static std::unique_ptr<TTestHttpServer> Server(const char* AIdentity)
    {
        return std::make_unique<TTestHttpServer>(
            [](const TTestHttpRequest& ARequest) {
                return TTestHttpAnswer::Status(200, "9.9.9 from " + ARequest.Target);
            },
            GIdentities.at(AIdentity).ServerConfiguration());
    }

    struct TFetch {
        TVersion Version;
        QStringList Log;
    };
    // The running version is given as "1.0.0", so a fetched 9.9.9 counts as a newer version.
    static TFetch Fetch(const QString& AUrl)
    {
        TFetch LResult;
        LResult.Version =
            FetchLatestVersion(AUrl, "1.0.0", [&LResult](const QString& AText) { LResult.Log.append(AText); });
        return LResult;
    }
    static bool Refused(const TFetch& AFetch)
    {
        return AFetch.Version.Version.isEmpty() && AFetch.Log.size() == 1 &&
               AFetch.Log[0].startsWith(AppTexts.UpdateHttpErrorPrefix);
    }

    // Only the test authority is trusted, for the test's lifetime; the stranger authority never
    // is.
    TScopedTrustedAuthority FTrust{GFactory->AuthorityCertificate(TrustedCa)};
    TScopedEnv FDomain{"TALLOMIR_UPDATE_CERTIFICATE_DOMAIN", Domain.toUtf8()};

    static inline std::unique_ptr<TTestCertificateFactory> GFactory;
    static inline std::map<std::string, TTestServerIdentity> GIdentities;
};

}  // namespace

TEST_F(UpdateCertificateTest, OnlyTheDomainsOwnCertificateWithANameMismatchAloneIsAccepted)
{
    const std::pair<const char*, bool> LCases[] = {
        {"domain", true},           {"domain upper case", true},   {"expired", false},           {"self-signed", false},
        {"untrusted chain", false}, {"look-alike prefix", false},  {"look-alike suffix", false}, {"wildcard", false},
        {"trailing dot", false},    {"part of the domain", false},
    };
    // Each case gets a fresh server on its own port, and the update site base points at that
    // server, so only the certificate differs between cases.
    for (const auto& [LIdentity, LAccepted] : LCases) {
        SCOPED_TRACE(LIdentity);
        const auto LServer = Server(LIdentity);
        TScopedEnv LBase("TALLOMIR_UPDATE_SITE_BASE", LServer->BaseUrl().toUtf8());
        const TFetch LFetch = Fetch(LServer->BaseUrl() + "/versions/tallomir.latest");
        if (LAccepted) {
            EXPECT_EQ(LFetch.Version.Version, "9.9.9");
            EXPECT_TRUE(LFetch.Version.NewVersion);
            EXPECT_TRUE(LFetch.Log.isEmpty()) << LFetch.Log.join('\n').toStdString();
        } else {
            EXPECT_TRUE(Refused(LFetch)) << LFetch.Log.join('\n').toStdString();
        }
    }
}

// The first block points the update site base at a second server on another port, so the same URL
// is no longer the update site and the right certificate alone is not enough.
TEST_F(UpdateCertificateTest, ExemptionCoversOneRequestToTheUpdateSiteOnly)
{
    const auto LServer = Server("domain");
    const QString LUrl = LServer->BaseUrl() + "/versions/tallomir.latest";
    {
        // The right certificate on a host that is not the update site's.
        const auto LSite = Server("domain");
        TScopedEnv LBase("TALLOMIR_UPDATE_SITE_BASE", LSite->BaseUrl().toUtf8());
        EXPECT_TRUE(Refused(Fetch(LUrl)));
    }
    TScopedEnv LBase("TALLOMIR_UPDATE_SITE_BASE", LServer->BaseUrl().toUtf8());
    EXPECT_EQ(Fetch(LUrl).Version.Version, "9.9.9");
    // An ordinary request to the same host afterwards checks the certificate afresh and is refused.
    THttpClient LPlain(2500, 2500);
    EXPECT_THROW(LPlain.Get(LUrl), HttpError);
    // Every check gets its exemption anew.
    EXPECT_EQ(Fetch(LUrl).Version.Version, "9.9.9");
}

// The site redirects the first path to the relative "/versions/moved" on itself, which is
// followed, and "/versions/away" to a server on another port, which is refused.
TEST_F(UpdateCertificateTest, RedirectKeepsTheExemptionOnlyOnTheSameHost)
{
    const auto LOther = Server("domain");
    const QByteArray LOtherUrl = LOther->BaseUrl().toUtf8() + "/elsewhere";
    TTestHttpServer LSite(
        [&](const TTestHttpRequest& ARequest) {
            if (ARequest.Target == "/versions/tallomir.latest")
                return TTestHttpAnswer::Found("/versions/moved");
            if (ARequest.Target == "/versions/away")
                return TTestHttpAnswer::Found(LOtherUrl);
            return TTestHttpAnswer::Status(200, "9.9.9");
        },
        GIdentities.at("domain").ServerConfiguration());
    TScopedEnv LBase("TALLOMIR_UPDATE_SITE_BASE", LSite.BaseUrl().toUtf8());
    EXPECT_EQ(Fetch(LSite.BaseUrl() + "/versions/tallomir.latest").Version.Version, "9.9.9");
    // Another port of the same address is another server.
    EXPECT_TRUE(Refused(Fetch(LSite.BaseUrl() + "/versions/away")));
    // The other server never received the redirected request.
    EXPECT_TRUE(LOther->Requests().empty());
}
