// Google and Microsoft sign-in on the cloud service: it checks the ID token against the
// provider's key set itself (here local identity providers) before any record is made or given.

#include "ServiceFixture.h"

#include "core/GameUser.h"
#include "platform/signin/AuthService.h"
#include "tests/platform/support/LocalIdentityProvider.h"

#include <gtest/gtest.h>

namespace halden::testing {
namespace {

using nlohmann::json;
using testsupport::LocalIdentityProvider;

// Starts two local identity providers and a service that accepts their tokens, then posts tokens
// minted by them to /v1/sessions/provider. One test follows a valid token from making a record to
// finding it again, with the same steps for both providers through Idp and ExpectedId. The other
// sends altered or misdirected tokens and compares the number of students before and after. The
// providers live as long as the suite, as the service does.
class ProviderSignIn : public ServiceFixture {
protected:
    // Takes the place of the base's SetUpTestSuite and starts the service through SetUpWith
    // instead. The providers come first, because the addresses of their key sets go into the
    // service's settings.
    static void SetUpTestSuite() {
        google = new LocalIdentityProvider();
        microsoft = new LocalIdentityProvider({.clientId = "halden-ms-client", .multiTenant = true});
        auto settings = [](const LocalIdentityProvider& idp, const char* id) {
            const auto c = idp.ConfigFor(id);
            return json{{"clientId", c.clientId}, {"jwksUri", c.jwksUri}, {"issuer", c.issuers[0]}};
        };
        SetUpWith({.settings = {{"signIn", {{"google", settings(*google, "google.com")}, {"microsoft", settings(*microsoft, "microsoft.com")}}}}});
    }
    static void TearDownTestSuite() {
        // The service stops first, while the providers whose keys it uses are still there.
        ServiceFixture::TearDownTestSuite();
        delete google;
        delete microsoft;
    }
    // Any name other than "Google" gives the Microsoft provider.
    static LocalIdentityProvider& Idp(const std::string& provider) { return provider == "Google" ? *google : *microsoft; }
    static std::string ExpectedId(const std::string& provider, const json& claims) {
        const std::string sub = claims["sub"];
        // Google's subject goes into the id as it is, Microsoft's is first turned into a user id
        // by DeriveUserId; the address and the provider's name complete it.
        return GameUser::CreateId(claims["email"].get<std::string>(),
                                  provider == "Google" ? sub : platform::AuthService::DeriveUserId("microsoft.com", sub), provider);
    }
    static inline LocalIdentityProvider* google = nullptr;
    static inline LocalIdentityProvider* microsoft = nullptr;
};

TEST_F(ProviderSignIn, AValidIdTokenMakesTheRecordOnceAndFindsItAfterwards) {
    for (const std::string provider : {"Google", "Microsoft"}) {
        const json claims = Idp(provider).StandardClaims("");
        const std::string token = Idp(provider).Mint(claims);
        Answer first = Post("/v1/sessions/provider", {{"provider", provider}, {"idToken", token}});
        // 201 means that the record was made now; the same token sent again gets 200 and the
        // existing record.
        ASSERT_EQ(first.status, 201) << provider << ": " << first.body.dump() << service->Log();
        EXPECT_EQ(first.body["record"]["userId"], ExpectedId(provider, claims)) << "the same id the app builds";
        EXPECT_EQ(first.body["record"]["userName"], claims["name"]);
        // Only Google's picture claim reaches the record.
        EXPECT_EQ(first.body["record"]["userImgUrl"], provider == "Google" ? claims["picture"] : json(""));
        Answer again = Post("/v1/sessions/provider", {{"provider", provider}, {"idToken", token}});
        EXPECT_EQ(again.status, 200) << provider;
        EXPECT_EQ(again.body["created"], false);
        EXPECT_EQ(again.body["record"]["userId"], first.body["record"]["userId"]);
        // Holds in the Microsoft pass too: its record has been made by then, and the address still
        // answers with Google.
        EXPECT_EQ(Post("/v1/addresses", {{"email", claims["email"]}}).body["provider"], "Google")
            << "the address's first provider record, by id";
    }
}

TEST_F(ProviderSignIn, ATamperedOrForeignIdTokenIsRefusedAndMakesNothing) {
    const std::string before = postgres->Sql("SELECT count(*) FROM students").value_or("");
    json claims = google->StandardClaims("");
    // A subject and an address that no other test here uses, so a token accepted by mistake would
    // add a row and change the count.
    claims["sub"] = "999000111";
    claims["email"] = "otra.persona@halden.edu.co";
    const std::string good = google->Mint(claims);
    // The payload of a signed token swapped for another account's.
    const size_t dot1 = good.find('.'), dot2 = good.find('.', dot1 + 1);
    json other = claims;
    other["sub"] = "123";
    // A signed token is header.payload.signature. From h.p.s this keeps "h." and ".s" around a new
    // payload, so the signature no longer matches what it covers.
    const std::string swapped = good.substr(0, dot1 + 1) + platform::JwtVerifier::Base64UrlEncode(other.dump()) + good.substr(dot2);
    json expired = claims;
    // One hour before the token's own time of issue, with a signature that is still valid.
    expired["exp"] = expired["iat"].get<int64_t>() - 3600;
    json stranger = claims;
    // Properly signed by the provider, but issued for a client id that is not the service's.
    stranger["aud"] = "someone-elses-app";
    // All but the empty one are complete tokens with one thing wrong. The good token under
    // Microsoft's name fails because the named provider decides which keys and issuer it is
    // checked against.
    struct Case {
        const char* what;
        std::string provider, token;
    } cases[] = {
        {"the payload swapped", "Google", swapped},
        {"signed with a foreign key", "Google", google->Mint(claims, {.foreignKey = true})},
        {"for another app", "Google", google->Mint(stranger)},
        {"expired", "Google", google->Mint(expired)},
        {"unsigned", "Google", google->Mint(claims, {.alg = "none"})},
        {"Google's token named as Microsoft's", "Microsoft", good},
        {"no token", "Google", ""},
        {"an unknown provider", "Facebook", good},
    };
    for (const Case& c : cases) {
        Answer a = Post("/v1/sessions/provider", {{"provider", c.provider}, {"idToken", c.token}});
        EXPECT_EQ(a.status, 401) << c.what << ": " << a.body.dump();
        EXPECT_FALSE(a.body.contains("token")) << c.what;
    }
    EXPECT_EQ(postgres->Sql("SELECT count(*) FROM students"), before);
    // 201 and not 200 also shows that none of the refused tokens had already made this account.
    EXPECT_EQ(Post("/v1/sessions/provider", {{"provider", "Google"}, {"idToken", good}}).status, 201) << "the untouched token is fine";
}

} // namespace
} // namespace halden::testing
