/*
 * Keeps one temporary folder, one PostgreSQL and one service per test suite in static pointers,
 * which the suite's set-up fills and its tear-down deletes. Tests of a suite therefore see each
 * other's data and need addresses of their own. SignUp returns a Student whose id and token then
 * feed Node, Read and Post. A suite that needs other service settings declares its own
 * SetUpTestSuite and calls SetUpWith.
 */
#pragma once
// A PostgreSQL in a temporary folder and the real halden-cloud process in front of it, started
// once per test suite, with a small HTTPS client that speaks to it as a device would.

#include "support/LocalCloud.h"

#include <httplib.h>
#include <openssl/sha.h>

namespace halden::testing {

// Status 0 with a null body means that no HTTP answer came at all.
struct Answer {
    int status = 0;
    nlohmann::json body;
};

// Base lets a suite add these helpers to another fixture; it has to derive from ::testing::Test.
template <class Base = ::testing::Test>
class ServiceFixtureOn : public Base {
protected:
    static void SetUpTestSuite() { SetUpWith({}); }
    // Each step needs the one before: the database lives in the folder, the service talks to the
    // database. A failed start leaves this function early and the later pointers null.
    static void SetUpWith(testsupport::LocalCloudServiceOptions options) {
        temp = new testsupport::TempFolder();
        postgres = new testsupport::LocalPostgres(temp->Path() / "pg");
        ASSERT_TRUE(postgres->Running()) << postgres->Log();
        service = new testsupport::LocalCloudService(*postgres, temp->Path() / "service", std::move(options));
        ASSERT_TRUE(service->Start()) << service->Log();
    }
    static void TearDownTestSuite() {
        // Taken down in reverse order, so the service never outlives its database. The pointers
        // are cleared because the next suite on the same base uses them again.
        delete service;
        delete postgres;
        delete temp;
        service = nullptr;
        postgres = nullptr;
        temp = nullptr;
    }
    // Fails each test at once when the suite's set-up did not get as far as a running service,
    // before a request goes through a null pointer.
    void SetUp() override { ASSERT_TRUE(service && service->Port() > 0); }

    static Answer Post(const std::string& path, const nlohmann::json& body, const std::string& token = "") {
        // A new client for every call, so tests may post from several threads.
        httplib::Client client(service->Url());
        client.set_ca_cert_path(service->CaFile().c_str());
        // Verification stays on and uses the service's own CA file, so the TLS set-up is tested
        // along with each request.
        client.enable_server_certificate_verification(true);
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        auto r = client.Post(path, headers, body.dump(), "application/json");
        if (!r) return {};
        // Parsing without exceptions: a body that is empty or not JSON becomes null and the status
        // is still reported.
        nlohmann::json parsed = nlohmann::json::parse(r->body, nullptr, false);
        return {r->status, parsed.is_discarded() ? nlohmann::json() : parsed};
    }
    static Answer Delete(const std::string& path, const std::string& token) {
        httplib::Client client(service->Url());
        client.set_ca_cert_path(service->CaFile().c_str());
        client.enable_server_certificate_verification(true);
        auto r = client.Delete(path, {{"Authorization", "Bearer " + token}});
        // Only the status is passed on; a body in the answer is dropped.
        return r ? Answer{r->status, {}} : Answer{};
    }

    struct Student {
        std::string id, token, email;
    };
    // A manual account made the way the app makes it: code mailed, confirmed, then the account.
    static Student SignUp(const std::string& email, const std::string& password = "clave-segura-1", const std::string& name = "Estudiante") {
        // EXPECT and not ASSERT, which can only be used in a function that returns void.
        EXPECT_EQ(Post("/v1/codes", {{"email", email}}).status, 200);
        const int code = service->LastCodeFor(email);
        EXPECT_EQ(Post("/v1/codes/check", {{"email", email}, {"code", std::to_string(code)}}).body.value("verdict", ""), "correct");
        Answer a = Post("/v1/accounts", {{"name", name}, {"email", email}, {"password", password}});
        EXPECT_EQ(a.status, 201) << a.body.dump();
        // Without an account the body has no record to read, so the caller gets a Student with
        // empty fields.
        if (a.status != 201) return {};
        return {a.body["record"]["userId"], a.body["token"], email};
    }

    // With an empty below this is the path of the whole record.
    static std::string Node(const Student& s, const std::string& below = "") {
        return "game_users/" + s.id + (below.empty() ? "" : "/" + below);
    }
    static Answer Read(const Student& s, const std::string& path) { return Post("/v1/read", {{"path", path}}, s.token); }

    // Has to give the same form as the token_hash column, in small hex letters, or the SQL in the
    // tests finds no row.
    static std::string Sha256Hex(const std::string& text) {
        unsigned char d[SHA256_DIGEST_LENGTH];
        SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), d);
        std::string out;
        // High half of the byte first: 0xAF gives "af".
        for (unsigned char b : d) out += "0123456789abcdef"[b >> 4], out += "0123456789abcdef"[b & 15];
        return out;
    }

    static inline testsupport::TempFolder* temp = nullptr;
    static inline testsupport::LocalPostgres* postgres = nullptr;
    static inline testsupport::LocalCloudService* service = nullptr;
};

using ServiceFixture = ServiceFixtureOn<>;

} // namespace halden::testing
