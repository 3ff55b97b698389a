// The cloud service against a real PostgreSQL: sign-up with the mailed code, sign-in, sessions,
// and what one student's session can reach.

#include "ServiceFixture.h"

#include "platform/cloud/CloudProtocol.h"

#include <gtest/gtest.h>

#include <thread>

namespace halden::testing {
namespace {

using nlohmann::json;

// Talks to the service over HTTPS as a device would, and looks into its tables with SQL where an
// answer cannot show the fact: stored hashes, an untouched record, an expiry moved into the past.
// All the tests share one service and one database, so each signs up addresses that no other test
// uses. Refusals are listed as tables of cases posted one after another, and the tests that try
// forbidden or malformed writes then read the data back to see that nothing changed.
class CloudService : public ServiceFixture {};

// The same form is posted at each stage: with no code, after a wrong code, after the right one,
// once more with the code spent, and last with a new code for an address that is taken. Only the
// third may make an account.
TEST_F(CloudService, SignUpNeedsTheMailedCodeAndKeepsOnlyHashesOfThePasswordAndTheSession) {
    const std::string email = "ana.perez@halden.edu.co";
    const json form = {{"name", "Ana Pérez"}, {"email", email}, {"password", "clave-segura-1"}};
    EXPECT_EQ(Post("/v1/accounts", form).body.value("error", ""), "code") << "no code was confirmed yet";
    ASSERT_EQ(Post("/v1/codes", {{"email", email}}).status, 200);
    const int code = service->LastCodeFor(email);
    // Codes run from 1000 to 9998, so they have four digits and no leading zero.
    ASSERT_GE(code, 1000);
    ASSERT_LE(code, 9998);
    // The wrong entry is a neighbour of the code that stays in range: 1234 gives 1233, while 1000
    // gives 1001 and not 999.
    EXPECT_EQ(Post("/v1/codes/check", {{"email", email}, {"code", std::to_string(code == 1000 ? 1001 : code - 1)}}).body["verdict"], "wrong");
    EXPECT_EQ(Post("/v1/accounts", form).status, 403) << "a wrong code confirms nothing";
    // Capitals in the address, a leading space and a leading zero are all forgiven: for the code
    // 1234 the entry is " 01234".
    EXPECT_EQ(Post("/v1/codes/check", {{"email", "ANA.perez@halden.edu.co"}, {"code", " 0" + std::to_string(code)}}).body["verdict"], "correct");

    Answer made = Post("/v1/accounts", form);
    ASSERT_EQ(made.status, 201) << made.body.dump();
    const std::string id = made.body["record"]["userId"];
    const std::string token = made.body["token"];
    // The id opens with the address, its dots and @ turned into underscores; a dot is not allowed
    // in a database path.
    EXPECT_TRUE(id.starts_with("ana_perez_halden_edu_co-Ts-")) << id;
    EXPECT_EQ(made.body["record"]["userName"], "Ana Pérez");
    EXPECT_FALSE(made.body["record"].contains("password")) << "no password form ever reaches a device";
    EXPECT_EQ(made.body["record"]["DaysHistogram"]["Monday"], "");

    // A missing row becomes an empty text, which fails the check just as a password in plain form
    // would.
    EXPECT_TRUE(postgres->Sql("SELECT password_hash FROM students WHERE user_id = $1", {id}).value_or("").starts_with("$argon2id$"));
    EXPECT_EQ(postgres->Sql("SELECT count(*) FROM sessions WHERE token_hash = $1", {token}), "0") << "the token itself is not stored";
    EXPECT_EQ(postgres->Sql("SELECT count(*) FROM sessions WHERE token_hash = $1", {Sha256Hex(token)}), "1");
    // Searches the whole record as text, so the password would be found under any key; "f" is
    // PostgreSQL's false.
    EXPECT_EQ(postgres->Sql("SELECT record::text LIKE '%clave-segura%' FROM students WHERE user_id = $1", {id}), "f");

    // The code is used up by the account, and the address has its manual account now.
    EXPECT_EQ(Post("/v1/accounts", form).status, 403);
    // With a freshly confirmed code the form gets past the code check, so the refusal that follows
    // can only be about the address.
    ASSERT_EQ(Post("/v1/codes", {{"email", email}}).status, 200);
    ASSERT_EQ(Post("/v1/codes/check", {{"email", email}, {"code", std::to_string(service->LastCodeFor(email))}}).body["verdict"], "correct");
    EXPECT_EQ(Post("/v1/accounts", form).body.value("error", ""), "addressTaken");
}

TEST_F(CloudService, OnlyTheRightPasswordSignsInAndAnUnknownAddressLooksTheSame) {
    const Student s = SignUp("bruno.diaz@halden.edu.co", "clave-de-bruno");
    // The address is matched without regard to case, the password exactly: the third case differs
    // from the first in one capital letter.
    struct Case {
        const char* email;
        const char* password;
        int status;
    } cases[] = {
        {"bruno.diaz@halden.edu.co", "clave-de-bruno", 200},
        {"BRUNO.DIAZ@halden.edu.co", "clave-de-bruno", 200},
        {"bruno.diaz@halden.edu.co", "clave-de-Bruno", 401},
        {"bruno.diaz@halden.edu.co", "", 401},
        {"nadie@halden.edu.co", "clave-de-bruno", 401},
    };
    for (const Case& c : cases) {
        Answer a = Post("/v1/sessions", {{"email", c.email}, {"password", c.password}});
        EXPECT_EQ(a.status, c.status) << c.email << " / " << c.password;
        if (a.status == 200) {
            EXPECT_EQ(a.body["record"]["userId"], s.id);
            EXPECT_NE(a.body["token"], s.token) << "every sign-in gets a session of its own";
        } else {
            // The whole body is compared, so a wrong password and an unknown address cannot be
            // told apart by some extra field.
            EXPECT_EQ(a.body, json({{"error", "wrongCredentials"}}));
        }
    }
}

TEST_F(CloudService, AMailedCodeAllowsFiveWrongEntriesAndThenNoneAtAll) {
    const std::string email = "carla.ruiz@halden.edu.co";
    ASSERT_EQ(Post("/v1/codes", {{"email", email}}).status, 200);
    const int code = service->LastCodeFor(email);
    // The next code up, or 1000 when the code is 9998, so the entry is always a possible code and
    // always the wrong one.
    const std::string wrong = std::to_string(code == 9998 ? 1000 : code + 1);
    std::vector<std::string> verdicts;
    // The fifth wrong entry is itself answered with noAttemptsLeft; it is not a fifth "wrong" with
    // the block starting at the sixth.
    for (int i = 0; i < 5; ++i) verdicts.push_back(Post("/v1/codes/check", {{"email", email}, {"code", wrong}}).body["verdict"]);
    EXPECT_EQ(verdicts, (std::vector<std::string>{"wrong", "wrong", "wrong", "wrong", "noAttemptsLeft"}));
    // Once the attempts are used up the entry no longer matters: the right code and a text that is
    // no number get the same verdict.
    EXPECT_EQ(Post("/v1/codes/check", {{"email", email}, {"code", std::to_string(code)}}).body["verdict"], "noAttemptsLeft");
    EXPECT_EQ(Post("/v1/codes/check", {{"email", email}, {"code", "abcd"}}).body["verdict"], "noAttemptsLeft");
    // An expired code is refused too, right as it is.
    ASSERT_EQ(Post("/v1/codes", {{"email", email}}).status, 200);
    // The address is in small letters already, so it matches email_lower as it stands.
    ASSERT_TRUE(postgres->Sql("UPDATE codes SET expires_at = now() - interval '1 second' WHERE email_lower = $1", {email}));
    EXPECT_EQ(Post("/v1/codes/check", {{"email", email}, {"code", std::to_string(service->LastCodeFor(email))}}).body["verdict"], "expired");
}

TEST_F(CloudService, ASessionReachesOnlyItsOwnStudentsRecordAndARefusalChangesNothing) {
    const Student first = SignUp("diana.mora@halden.edu.co");
    const Student second = SignUp("elias.vega@halden.edu.co");
    ASSERT_EQ(Post("/v1/write", {{"path", Node(first, "IntenseEmotion")}, {"value", "Alegría"}}, first.token).status, 200);
    // A copy of the whole record as text; compared after all the cases, it shows a change made by
    // any of them, anywhere in the record.
    const std::string before = postgres->Sql("SELECT record::text FROM students WHERE user_id = $1", {first.id}).value_or("");

    // Every case is sent with the second student's session. The update names a node of that
    // student first and one of the other student after it, so a service that applied writes one at
    // a time would leave the first behind.
    struct Case {
        const char* what;
        std::string path;
        json body;
    } cases[] = {
        {"read the other record", "/v1/read", {{"path", Node(first)}}},
        {"read below it", "/v1/read", {{"path", Node(first, "IntenseEmotion")}}},
        {"read every record", "/v1/read", {{"path", "game_users"}, {"query", {{"order", "child"}, {"member", "userId"}}}}},
        {"read the root", "/v1/read", {{"path", ""}}},
        {"write into it", "/v1/write", {{"path", Node(first, "IntenseEmotion")}, {"value", "Tristeza"}}},
        {"delete it", "/v1/write", {{"path", Node(first)}, {"value", nullptr}}},
        {"write beside the records", "/v1/write", {{"path", "game_users_copy/x"}, {"value", 1}}},
        {"update it with its own", "/v1/update",
         {{"writes", json::array({json::array({Node(second, "Apodo"), "x"}), json::array({Node(first, "Apodo"), "y"})})}}},
        {"raise its progress", "/v1/increment", {{"path", Node(first, "percentageHardSituations")}, {"amount", 10}}},
    };
    for (const Case& c : cases) {
        Answer a = Post(c.path, c.body, second.token);
        // 403 and not 401: the session itself is good, it is the path that lies outside its reach.
        EXPECT_EQ(a.status, 403) << c.what << ": " << a.body.dump();
        // A refusal must not carry the value it refuses to give.
        EXPECT_FALSE(a.body.contains("value")) << c.what;
    }
    EXPECT_EQ(postgres->Sql("SELECT record::text FROM students WHERE user_id = $1", {first.id}), before);
    EXPECT_FALSE(Read(second, Node(second, "Apodo")).body["value"] == "x") << "the refused update left no part behind";
    EXPECT_EQ(Read(first, Node(first, "IntenseEmotion")).body["value"], "Alegría");
}

TEST_F(CloudService, ForgedExpiredAndRevokedSessionsAreRefused) {
    const Student s = SignUp("fabio.lara@halden.edu.co");
    ASSERT_EQ(Read(s, Node(s, "userId")).status, 200);
    std::string changed = s.token;
    // Swaps one character in the middle for another, A for B or anything else for A, so the token
    // is sure to differ and keeps its length.
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'A' ? 'B' : 'A';
    const Student expired = SignUp("gala.soto@halden.edu.co");
    // The table knows sessions only by the hash of their token, so the row is found by hashing it
    // here too.
    ASSERT_TRUE(postgres->Sql("UPDATE sessions SET expires_at = now() - interval '1 second' WHERE token_hash = $1", {Sha256Hex(expired.token)}));
    const Student revoked = SignUp("hugo.paz@halden.edu.co");
    ASSERT_EQ(Delete("/v1/sessions/current", revoked.token).status, 204);

    // The made-up sessions keep the real student's id, so the path is right and the token alone
    // decides. A stored hash fails as a token because the service hashes what it receives, and the
    // hash of a hash matches no row.
    struct Case {
        const char* what;
        Student as;
    } cases[] = {
        {"no token", {s.id, "", s.email}},
        {"a made-up token", {s.id, "dGhpcyBpcyBub3QgYSB0b2tlbg", s.email}},
        {"one character changed", {s.id, changed, s.email}},
        {"the stored hash as a token", {s.id, Sha256Hex(s.token), s.email}},
        {"expired", expired},
        {"revoked at sign-out", revoked},
    };
    for (const Case& c : cases) {
        // Reading and writing are tried separately, so neither route can skip the session check.
        EXPECT_EQ(Read(c.as, Node(c.as, "userId")).status, 401) << c.what;
        EXPECT_EQ(Post("/v1/write", {{"path", Node(c.as, "Apodo")}, {"value", "x"}}, c.as.token).status, 401) << c.what;
    }
    EXPECT_EQ(Read(s, Node(s, "Apodo")).body["value"], "") << "nothing was written with a refused session";
    EXPECT_EQ(Read(s, Node(s, "userId")).body["value"], s.id) << "the real session still works";
}

TEST_F(CloudService, AddressLookUpsSayOnlyWhetherAManualAccountExists) {
    const Student s = SignUp("ines.rojas@halden.edu.co");
    for (const auto& [email, manual] : std::vector<std::pair<std::string, bool>>{
             {"ines.rojas@halden.edu.co", true}, {"Ines.Rojas@Halden.edu.co", true}, {"otra@halden.edu.co", false}}) {
        // Sent without a token, since an app asks this before anyone is signed in. The whole body
        // is compared, so an answer that also gave a name or an id would fail.
        Answer a = Post("/v1/addresses", {{"email", email}});
        EXPECT_EQ(a.body, json({{"manualAccount", manual}, {"provider", ""}})) << email;
    }
}

TEST_F(CloudService, RaisesFromTwoDevicesAtOnceAreAllCounted) {
    const Student s = SignUp("julia.nunez@halden.edu.co", "clave-de-julia");
    // Two sessions of one student stand for two devices: the one from sign-up and one from a
    // second sign-in.
    const std::string tokens[2] = {
        s.token, Post("/v1/sessions", {{"email", s.email}, {"password", "clave-de-julia"}}).body.value("token", "")};
    ASSERT_FALSE(tokens[1].empty());
    constexpr int kRaises = 40;
    // About 3.2258 a raise, so the 80 raises of both devices come to about 258.06.
    const float raise = (1.0f / 31.0f) * 100.0f;
    // Both threads count here. The total is asserted after the joins, on the test's own thread.
    std::atomic<int> answered{0};
    std::vector<std::thread> devices;
    for (const std::string& token : tokens)
        devices.emplace_back([&, token] {
            // Post opens a client of its own for each call, so the threads share no connection.
            // Each thread has its own copy of the token; what it holds by reference outlives the
            // joins.
            for (int i = 0; i < kRaises; ++i)
                if (Post("/v1/increment", {{"path", Node(s, "percentageTrainingAbilities")}, {"amount", raise}}, token).status == 200) ++answered;
        });
    for (auto& d : devices) d.join();
    // Checked before the sum: a request that failed would also leave the total short, and that is
    // not the lost raise this test looks for.
    ASSERT_EQ(answered.load(), 2 * kRaises);
    double expected = 0;
    // Every raise is the same amount, so the order in which the devices' requests interleave does
    // not affect the result, and the total can be compared exactly.
    for (int i = 0; i < 2 * kRaises; ++i) expected = platform::CloudProtocol::RaiseNumber(expected, raise);
    EXPECT_EQ(Read(s, Node(s, "percentageTrainingAbilities")).body["value"].get<double>(), expected);
    // Checks the expected value itself: the rounding in 80 steps may not drift more than 0.01 from
    // 258.0645.
    EXPECT_NEAR(expected, 2 * kRaises * 100.0 / 31.0, 0.01);
}

TEST_F(CloudService, RestartedItLosesNothingItConfirmedAndSessionsStayValid) {
    const Student s = SignUp("kevin.ortiz@halden.edu.co");
    // One request with two writes, a text and an object, so the restart is tried on both kinds of
    // value.
    ASSERT_EQ(Post("/v1/update",
                   {{"writes", json::array({json::array({Node(s, "Apodo"), "Kev"}),
                                            json::array({Node(s, "AvatarSettings"), {{"HairColor", "#112233"}}})})}},
                   s.token).status, 200);
    ASSERT_EQ(Post("/v1/increment", {{"path", Node(s, "percentageHardSituations")}, {"amount", 10.0f}}, s.token).status, 200);
    // The requests below ask the service for its URL each time and go on using the token from
    // before the restart.
    ASSERT_TRUE(service->Restart()) << service->Log();
    EXPECT_EQ(Read(s, Node(s, "Apodo")).body["value"], "Kev");
    EXPECT_EQ(Read(s, Node(s, "AvatarSettings/HairColor")).body["value"], "#112233");
    EXPECT_EQ(Read(s, Node(s, "percentageHardSituations")).body["value"], 10);
    // Signing in anew shows that the password hash survived as well; this is the password SignUp
    // uses by default.
    EXPECT_EQ(Post("/v1/sessions", {{"email", s.email}, {"password", "clave-segura-1"}}).status, 200);
}

TEST_F(CloudService, BadRequestsAreRefusedWithoutChangingTheRecord) {
    const Student s = SignUp("lina.cano@halden.edu.co");
    // A known value to compare with afterwards; two of the refused raises aim at this very node.
    ASSERT_EQ(Post("/v1/write", {{"path", Node(s, "percentageHardSituations")}, {"value", 5}}, s.token).status, 200);
    // The statuses tell the reasons apart: 400 for a malformed request, 409 for a proper raise of
    // a value that is not a number, 413 for a record that would grow too large. The last case
    // sends 600 * 1024 = 614400 characters.
    struct Case {
        const char* what;
        std::string path;
        json body;
        int status;
    } cases[] = {
        {"a path with a dot", "/v1/write", {{"path", Node(s, "a.b")}, {"value", 1}}, 400},
        {"a key with a slash inside a value", "/v1/write", {{"path", Node(s, "x")}, {"value", {{"a/b", 1}}}}, 400},
        {"raising a text", "/v1/increment", {{"path", Node(s, "userName")}, {"amount", 1}}, 409},
        {"raising by nothing", "/v1/increment", {{"path", Node(s, "percentageHardSituations")}}, 400},
        {"raising by more than a float holds", "/v1/increment", {{"path", Node(s, "percentageHardSituations")}, {"amount", 1e300}}, 400},
        {"a query of an unknown order", "/v1/read", {{"path", Node(s)}, {"query", {{"order", "sideways"}}}}, 400},
        {"a query whose order is not a text", "/v1/read", {{"path", Node(s)}, {"query", {{"order", 3}}}}, 400},
        {"a record grown past its limit", "/v1/write", {{"path", Node(s, "big")}, {"value", std::string(600 * 1024, 'x')}}, 413},
    };
    // The student's own session and record are used, so no refusal here is about access.
    for (const Case& c : cases) EXPECT_EQ(Post(c.path, c.body, s.token).status, c.status) << c.what;
    EXPECT_EQ(Read(s, Node(s, "percentageHardSituations")).body["value"], 5);
    // A missing node reads as null, so no part of the large text was kept.
    EXPECT_EQ(Read(s, Node(s, "big")).body["value"], nullptr);
}

} // namespace
} // namespace halden::testing
