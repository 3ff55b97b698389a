/*
 * Checks the account layer against an embedded cloud database: sign-up, automatic sign-in,
 * look-ups, progress and erasing, with password hashing and user ids beside it. Most fixture tests
 * begin with SignUp(), which inserts a record and makes it current, and then compare the user in
 * memory, the device copy in Store() and the cloud node under game_users. Pump() waits for the
 * answer of one operation, while PumpUntil() waits for writes that go on after a call has
 * returned. Where a fault or a removal follows, earlier writes are first given time to land.
 */
#include "accounts/PasswordHasher.h"
#include "AccountsFixture.h"

#include "core/KeyStorage.h"
#include "core/KeyStorageWriter.h"
#include "engine/core/Background.h"
#include "platform/cloud/DatabasePath.h"

#include <sodium.h>

using namespace halden;
using halden::testing::AccountsFixture;

// SignUp() both inserts the user and makes it current; the two steps together must raise onLogged
// just once.
TEST_F(AccountsFixture, ManualInsertBuildsTheIdHashesThePasswordAndRaisesOnLoggedOnce) {
    int logged = 0;
    DataSystem::onLogged().AddListener([&] { ++logged; });
    UserPtr u = SignUp("Ana", "ana.maria@halden.edu", "secreto1");
    EXPECT_EQ(logged, 1);

    // The id joins the cleaned address, the provider tag and the push key with "-"; dots and "@"
    // in the address have become "_".
    ASSERT_TRUE(u->userId.starts_with("ana_maria_halden_edu-Ts-"));
    EXPECT_EQ(u->userId.size(), std::string("ana_maria_halden_edu-Ts-").size() + 19) << "a push key without its first character";
    // The insert puts the hash in the caller's own object in place of the plain password. The hash
    // is salted, so it is checked with VerifyPassword() and not by comparing texts.
    EXPECT_TRUE(u->password.starts_with("$argon2id$"));
    EXPECT_TRUE(PasswordHasher::VerifyPassword("secreto1", u->password));
    EXPECT_FALSE(PasswordHasher::VerifyPassword("secreto2", u->password));

    // The histogram is written after the insert has answered, so the whole record is read only
    // once it is there.
    EXPECT_TRUE(PumpUntil([&] { return !CloudValue("game_users/" + u->userId + "/DaysHistogram").is_null(); }));
    nlohmann::json record = CloudValue("game_users/" + u->userId);
    EXPECT_EQ(record["userName"], "Ana");
    EXPECT_EQ(record["DaysHistogram"]["Monday"], "");
    EXPECT_EQ(record["logins"], 1) << "each sign-in counts";
    EXPECT_FALSE(record.contains("userTokenNotification")) << "the stub token is never stored";
}

// The device copy is made before the sign-in stamps a new time, so it keeps the "data" that
// SignUp() put in, while memory and cloud move on.
TEST_F(AccountsFixture, StoredCopyCarriesTheDateLoginFromBeforeTheSignIn) {
    UserPtr u = SignUp("Ana", "ana@halden.edu", "x1234567");
    auto stored = GameUser::FromJson(Store().GetString(KeyStorage::CURRENT_GAME_USER_S));
    ASSERT_TRUE(stored.Ok());
    EXPECT_EQ(stored.Value()->dateLogin, "data");
    // The new time may reach the cloud after SignUp() has returned, hence the wait; from then on
    // cloud and memory must agree.
    EXPECT_TRUE(PumpUntil([&] { return CloudValue("game_users/" + u->userId + "/dateLogin") != nlohmann::json("data"); }));
    EXPECT_NE(u->dateLogin, "data");
    EXPECT_EQ(CloudValue("game_users/" + u->userId + "/dateLogin"), u->dateLogin);
}

// CheckPlayerAlreadyLogged() answers true as soon as the device holds a stored copy, but onLogged
// follows only when the cloud record is found as well.
TEST_F(AccountsFixture, AutomaticSignInNeedsTheCloudRecord) {
    UserPtr u = SignUp("Ana", "ana@halden.edu", "x1234567");
    EXPECT_TRUE(Pump(DataSystem::UpdateDateEntered()).Ok());
    // Forgets the user in memory but leaves the device copy, as after a restart of the app.
    CurrentUserData::ResetForTesting();

    int logged = 0;
    DataSystem::onLogged().AddListener([&] { ++logged; });
    EXPECT_TRUE(DataSystem::CheckPlayerAlreadyLogged());
    ASSERT_TRUE(PumpUntil([&] { return logged == 1; }));
    auto current = CurrentUserData::CurrentGameUser();
    EXPECT_EQ(current->userId, u->userId);
    // Let the sign-in's own writes land before the node goes.
    ASSERT_TRUE(PumpUntil([&] { return CloudValue("game_users/" + u->userId + "/dateLogin") == current->dateLogin &&
                                       CloudValue("game_users/" + u->userId + "/logins") == current->logins; }));

    // The cloud node is gone: the stored record signs nobody in.
    EXPECT_TRUE(Pump(platform::CloudDatabase::Instance()->Root().Child("game_users/" + u->userId).RemoveValueAsync()).Ok());
    CurrentUserData::ResetForTesting();
    EXPECT_TRUE(DataSystem::CheckPlayerAlreadyLogged());
    // There is no event to wait for when nothing should happen, so the look-up gets both frames
    // and real time to finish. The count must stay at the 1 from the first sign-in.
    harness.Step(30);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    harness.Step(30);
    EXPECT_EQ(logged, 1);
    EXPECT_EQ(CurrentUserData::CurrentGameUser(), nullptr);

    // Without a stored copy there is nobody to look up, and the answer is false straight away.
    ASSERT_TRUE(Store().DeleteKey(KeyStorage::CURRENT_GAME_USER_S).Ok());
    EXPECT_FALSE(DataSystem::CheckPlayerAlreadyLogged());
}

// Follows one completed task from the key on the device, through the area's percentage in memory,
// to the cloud; then tries names the writer must refuse.
TEST_F(AccountsFixture, KeyWriterRaisesProgressOnTheFirstWriteOnlyAndWritesItToTheCloud) {
    UserPtr u = SignUp("Ana", "ana@halden.edu", "x1234567");
    KeyStorageWriter* w = nullptr;
    harness.Load([&](engine::Scene&) {
        w = engine::Object::Create("Done")->AddComponent<KeyStorageWriter>();
        w->keyName = "PLANT_DONE_I";
        w->sendToDataBase = true;
        w->typeTarget = TypePercentageApp::TrainingAbilities;
    });
    w->SetKeyValue("1");
    // The ending of the name picks the stored type: with "_I" the text "1" is kept as an integer.
    EXPECT_EQ(Store().GetInt("PLANT_DONE_I"), 1);
    const std::string path = "game_users/" + u->userId + "/percentageTrainingAbilities";
    // The node may already hold a lower number from the sign-up, so the wait is for a value above
    // 3 before the exact comparison.
    ASSERT_TRUE(PumpUntil([&] { return CloudValue(path).is_number() && CloudValue(path).get<float>() > 3.0f; }));
    EXPECT_EQ(CloudValue(path).get<float>(), 3.225806f);
    EXPECT_EQ(u->percentageTrainingAbilities, 3.225806f);

    // The key already has a value, so this write must not raise the area again; a second raise
    // would give 6.451612.
    w->SetKeyValue("1");
    harness.Step(20);
    EXPECT_TRUE(Pump(DataSystem::UpdatePercentage("PLANT_DONE_I", TypePercentageApp::TrainingAbilities)).Ok());
    EXPECT_EQ(CloudValue(path).get<float>(), 3.225806f) << "the in-memory value is written unchanged";

    // An empty name has no valid ending, so it gets the same message as a wrong one.
    w->keyName = "";
    w->SetKeyValue("1");
    EXPECT_FALSE(harness.Log().Contains("La llave esta vacia Done")) << "that is the checker's message";
    EXPECT_TRUE(harness.Log().Contains("ES NECESARIO QUE EL NOMBRE DE LA LLAVE TERMINE EN \"_S\" , \"_I\" O \"_F\""));
    // Cleared so that the next check cannot be met by the message just logged.
    harness.Log().Clear();

    // The ending is case-sensitive: "_s" is refused and nothing is stored under the name.
    w->keyName = "bad_key_s";
    w->SetKeyValue("1");
    EXPECT_TRUE(harness.Log().Contains("ES NECESARIO QUE EL NOMBRE DE LA LLAVE TERMINE EN \"_S\" , \"_I\" O \"_F\""));
    EXPECT_FALSE(Store().HasKey("bad_key_s"));
}

// Two records share one address and differ in their passwords, so a look-up by credentials has to
// match both parts.
TEST_F(AccountsFixture, LookUpsByIdAndByCredentials) {
    UserPtr ana = SignUp("Ana", "ana@halden.edu", "clave-ana");
    UserPtr anabel = SignUp("Anabel", "anabel@halden.edu", "clave-anabel");
    // An older record whose password is in the earlier unsalted form still signs in.
    auto legacy = GameUser::Create();
    legacy->userEmail = "ana@halden.edu";
    // The same address with another last part gives another id, so this record sits beside the
    // first user's instead of replacing it.
    legacy->userId = GameUser::CreateId("ana@halden.edu", "OLD", "Ts");
    legacy->password = PasswordHasher::LegacyPasswordDigest("vieja");
    // Written straight to the node, since InsertManualUser() would hash the password in the
    // current form.
    EXPECT_TRUE(Pump(DataSystem::referenceDatabase().Child("game_users").Child(legacy->userId).SetRawJsonValueAsync(legacy->ToJson())).Ok());

    auto byId = Pump(DataSystem::TrySelectUser(anabel->userId));
    ASSERT_TRUE(byId.Ok());
    ASSERT_TRUE(byId.Value().has_value());
    EXPECT_EQ((*byId.Value())->userName, "Anabel");
    // An unknown id gives an empty optional, which callers can tell from a failed read.
    EXPECT_FALSE(Pump(DataSystem::TrySelectUser(std::string("nobody-Google-1"))).Value().has_value());

    auto creds = Pump(DataSystem::TrySelectUser(std::string("clave-ana"), std::string("ana@halden.edu")));
    ASSERT_TRUE(creds.Value().has_value());
    EXPECT_EQ((*creds.Value())->userId, ana->userId);
    // The password is a real one but belongs to the other address, so it must find nobody.
    EXPECT_FALSE(Pump(DataSystem::TrySelectUser(std::string("clave-anabel"), std::string("ana@halden.edu"))).Value().has_value());
    // Both passwords for this address find their own record, so the look-up cannot stop at the
    // first record with a matching address.
    auto old = Pump(DataSystem::TrySelectUser(std::string("vieja"), std::string("ana@halden.edu")));
    ASSERT_TRUE(old.Value().has_value());
    EXPECT_EQ((*old.Value())->userId, legacy->userId);
}

// A failed read shows differently by call: the percentage answers 0 and the avatar is empty, while
// TrySelectUser() and CheckExistsAccount() return a failed result.
TEST_F(AccountsFixture, FailedReadsLogErrorAndGiveNeutralResults) {
    UserPtr u = SignUp("Ana", "ana@halden.edu", "x1234567");
    EXPECT_TRUE(Pump(DataSystem::UpdateDateEntered()).Ok());
    // Any value but 0 would do: it lets the neutral answer be told apart from the number kept in
    // memory.
    u->percentageHardSituations = 40;
    // The fault is used up by one read, so it is set again before each call.
    auto failNextRead = [&] {
        platform::FaultInjection faults;
        faults.failNextRead = "network down";
        db->SetFaultInjection(faults);
    };
    failNextRead();
    EXPECT_EQ(Pump(DataSystem::TrySelectPercentage("percentageHardSituations")).Value(), 0.0f);
    EXPECT_EQ(u->percentageHardSituations, 40.0f) << "unchanged on a failure";
    failNextRead();
    auto failed = Pump(DataSystem::TrySelectUser(u->userId));
    EXPECT_FALSE(failed.Ok()) << "a failed read is kept apart from no record";
    failNextRead();
    EXPECT_FALSE(Pump(DataSystem::TrySelectAvatar(u->userId)).Value().has_value());
    failNextRead();
    EXPECT_FALSE(Pump(DataSystem::CheckExistsAccount(u)).Ok()) << "a failed read is not \"no such student\"";
    // One error for each of the four failed reads.
    EXPECT_EQ(harness.Log().Count("Error"), 4u);
}

TEST_F(AccountsFixture, AvatarHistogramEmotionAndTokenGoToTheCurrentRecord) {
    EXPECT_FALSE(Pump(DataSystem::TrySelectAvatar("nobody")).Value().has_value());
    // No user is current yet, so there is no record to write to and the call logs an error.
    DataSystem::SendHistogram("{}");
    EXPECT_TRUE(harness.Log().Contains("ERROR AL ENVIAR HISTOGRAMA"));

    UserPtr u = SignUp("Ana", "ana@halden.edu", "x1234567");
    harness.Step(5);
    EXPECT_FALSE(Pump(DataSystem::TrySelectAvatar(u->userId)).Value().has_value()) << "the inserted record holds an empty text";
    DataSystem::UpdateAvatarSettings({{"HairColor", "#AA3300"}, {"HairSprite", "pelo_2"}});
    EXPECT_TRUE(harness.Log().Contains(R"({"HairColor":"#AA3300","HairSprite":"pelo_2"})"));
    auto avatar = Pump(DataSystem::TrySelectAvatar(u->userId));
    ASSERT_TRUE(avatar.Value().has_value());
    EXPECT_EQ(avatar.Value()->at("HairSprite"), "pelo_2");

    DataSystem::UpdateIntenseEmotion("Alegría");
    DataSystem::SendToken("device-token-1");
    // The emotion was sent before the token, so once the token has arrived the emotion is expected
    // to be there too.
    EXPECT_TRUE(PumpUntil([&] { return CloudValue("game_users/" + u->userId + "/userTokenNotification") == "device-token-1"; }));
    EXPECT_EQ(CloudValue("game_users/" + u->userId + "/IntenseEmotion"), "Alegría");
}

TEST_F(AccountsFixture, UpdateUserWritesOnlyFilledFieldsAndDeleteDataErasesTheDevice) {
    UserPtr u = SignUp("Ana", "ana@halden.edu", "x1234567");
    // Only the id and one field are filled. The empty userName must not overwrite the stored one,
    // which the later check of "Ana" confirms.
    GameUser change;
    change.userId = u->userId;
    change.Apodo = "Anita";
    EXPECT_TRUE(Pump(DataSystem::UpdateUser(change)).Ok());
    EXPECT_TRUE(PumpUntil([&] { return CloudValue("game_users/" + u->userId + "/Apodo") == "Anita"; }));
    EXPECT_EQ(CloudValue("game_users/" + u->userId + "/userName"), "Ana");

    // Given a value first, so that the reset by DeleteData() can be seen.
    CurrentUserData::Avatar().HairSprite = "pelo_1";
    DataSystem::DeleteData();
    EXPECT_FALSE(Store().HasKey(KeyStorage::CURRENT_GAME_USER_S));
    EXPECT_EQ(CurrentUserData::Avatar().HairSprite, "");
    EXPECT_EQ(CurrentUserData::CurrentGameUser(), u) << "the current user stays in memory";
}

TEST(DataSystem, PasswordFormsAndRandomMatchIds) {
    EXPECT_EQ(PasswordHasher::LegacyPasswordDigest(""), "1B0C2L2PlpHlcYnY0EgItt==");
    // The earlier form gives the same text for the same password, whereas EncriptPassword() gives
    // a new one on each call.
    EXPECT_EQ(PasswordHasher::LegacyPasswordDigest("abc"), PasswordHasher::LegacyPasswordDigest("abc"));
    EXPECT_TRUE(PasswordHasher::VerifyPassword("", PasswordHasher::LegacyPasswordDigest("")));
    EXPECT_NE(PasswordHasher::EncriptPassword("abc"), PasswordHasher::EncriptPassword("abc")) << "salted";
    EXPECT_FALSE(PasswordHasher::VerifyPassword("abc", ""));
    // A stored text in neither form matches nothing, not even the identical password.
    EXPECT_FALSE(PasswordHasher::VerifyPassword("abc", "abc"));
    std::string id = DataSystem::CreateRandomIdMatch();
    ASSERT_EQ(id.size(), 6u);
    // find() returns npos for a character outside the set, so each of the six must be a capital
    // letter or a digit.
    for (char c : id) EXPECT_NE(std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").find(c), std::string_view::npos);
}

TEST(PasswordHasher, TheCurrentFormHasTheRecommendedCostAndEarlierFormsAskForARehash) {
    const std::string current = PasswordHasher::EncriptPassword("secreto1");
    // The cost is part of the hash text: m counts KiB, so 19456 is 19 MiB, with two passes (t) and
    // one lane (p).
    EXPECT_TRUE(current.starts_with("$argon2id$v=19$m=19456,t=2,p=1$")) << current;
    EXPECT_FALSE(PasswordHasher::NeedsRehash(current));
    char earlier[crypto_pwhash_STRBYTES];
    // Uses libsodium's interactive limits, which take 64 MiB and so differ from the current cost;
    // 8 is the length of the password.
    ASSERT_EQ(crypto_pwhash_str(earlier, "secreto1", 8, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE), 0);
    // The hash carries its own cost, so one made with other settings can still be verified.
    // NeedsRehash() is what marks it for renewal.
    EXPECT_TRUE(PasswordHasher::VerifyPassword("secreto1", earlier)) << "still accepted";
    EXPECT_TRUE(PasswordHasher::NeedsRehash(earlier));
    EXPECT_TRUE(PasswordHasher::NeedsRehash(PasswordHasher::LegacyPasswordDigest("secreto1")));
}

// Hashing is slow by design, so it must leave the main thread free, yet callers need the answer
// back on that thread.
TEST_F(AccountsFixture, HashingRunsOffTheMainThreadAndItsAnswerLandsOnIt) {
    const std::thread::id main = std::this_thread::get_id();
    std::thread::id worker;
    auto hashed = engine::Background::Run([&] {
        worker = std::this_thread::get_id();
        return PasswordHasher::EncriptPassword("secreto1");
    });
    std::thread::id answeredOn;
    // Added before Pump(), which runs the frames that bring the answer back to this thread.
    hashed.ThenDetached([&](const engine::Result<std::string>&) { answeredOn = std::this_thread::get_id(); });
    auto r = Pump(hashed);
    ASSERT_TRUE(r.Ok());
    EXPECT_NE(worker, main);
    EXPECT_EQ(answeredOn, main);
    // One password is checked against several hashes, and the answers come in the order of the
    // hashes.
    auto checked = Pump(PasswordHasher::VerifyInBackground("secreto1", {r.Value(), PasswordHasher::EncriptPassword("otra")}));
    EXPECT_EQ(checked.Value(), (std::vector<bool>{true, false}));
}

// The insert writes the cloud record only; the device copy is written once, by the sign-in.
TEST_F(AccountsFixture, AnInsertWritesNoDeviceCopyAndAFailedWriteReachesTheCaller) {
    auto u = GameUser::Create();
    u->userName = "Ana";
    u->userEmail = "ana@halden.edu";
    u->password = "secreto1";
    // Calls the insert alone, without the SetCurrentPlayerAndSave() that SignUp() adds, so no
    // device copy may appear.
    ASSERT_TRUE(Pump(DataSystem::InsertManualUser(u, "Ts")).Ok());
    EXPECT_FALSE(Store().HasKey(KeyStorage::CURRENT_GAME_USER_S));
    EXPECT_EQ(CloudValue("game_users/" + u->userId + "/userName"), "Ana");
    // The histogram write follows the insert; if it were still pending, it would use up the fault
    // meant for the next insert.
    ASSERT_TRUE(PumpUntil([&] { return !CloudValue("game_users/" + u->userId + "/DaysHistogram").is_null(); }));
    harness.Step(5);

    platform::FaultInjection faults;
    faults.failNextWrite = "network down";
    db->SetFaultInjection(faults);
    auto google = GameUser::Create();
    google->userEmail = "ana@halden.edu";
    // The address is the same as before, but the provider tag and last part differ, so this is a
    // separate node that starts out empty.
    google->userId = GameUser::CreateId("ana@halden.edu", "1077", "Google");
    EXPECT_FALSE(Pump(DataSystem::InsertProviderUser(google)).Ok());
    harness.Step(10);
    // After the failed insert nothing may be left under the id, not even a histogram written
    // later.
    EXPECT_TRUE(CloudValue("game_users/" + google->userId).is_null());
}

// Two completions in one frame: the second raise reads the area after the first has written it.
TEST_F(AccountsFixture, TwoRaisesOfOneAreaInOneFrameBothCount) {
    UserPtr u = SignUp("Ana", "ana@halden.edu", "x1234567");
    SettleSignUp(u);
    platform::FaultInjection slow;
    // The delay keeps the first raise under way while the second is requested; if both read the
    // same starting value, one of them would be lost.
    slow.latency = std::chrono::milliseconds(20);
    db->SetFaultInjection(slow);
    KeyStorageWriter *a = nullptr, *b = nullptr;
    harness.Load([&](engine::Scene&) {
        a = engine::Object::Create("Plant")->AddComponent<KeyStorageWriter>();
        b = engine::Object::Create("Paint")->AddComponent<KeyStorageWriter>();
        a->keyName = "PLANT_DONE_I";
        b->keyName = "PAINT_DONE_I";
        for (KeyStorageWriter* w : {a, b}) {
            w->sendToDataBase = true;
            w->typeTarget = TypePercentageApp::HardSituations;
        }
    });
    a->SetKeyValue("1");
    b->SetKeyValue("1");
    const std::string path = "game_users/" + u->userId + "/percentageHardSituations";
    // The two raises add up to 20 only when the second builds on the result of the first.
    ASSERT_TRUE(PumpUntil([&] { return CloudValue(path) == 20; }, 8000)) << CloudValue(path).dump();
    // More frames run to show that no late write changes the total.
    harness.Step(20);
    EXPECT_EQ(CloudValue(path), 20);
    EXPECT_EQ(u->percentageHardSituations, 20.0f);
}

TEST(GameUser, IdsHoldOnlyNamesTheDatabaseTakesAndKeepTheirFormForAddressesThatWorked) {
    EXPECT_EQ(GameUser::GetMailClear("ana.maria@halden.edu"), "ana_maria_halden_edu");
    // Each refused character becomes one "_" of its own, so the neighbours "]" and "@" give two.
    EXPECT_EQ(GameUser::GetMailClear("a#b$c[d]@x.co"), "a_b_c_d__x_co");
    for (const char* email : {"a#b$c[d]@x.co", "ana.maria@halden.edu", "o'neil+x@y.org"}) {
        EXPECT_TRUE(GameUser::CanBuildId(email)) << email;
        // Parsing the full path shows that the database accepts the id as a node name, not just
        // that CanBuildId() agrees.
        EXPECT_TRUE(platform::DatabasePath::Parse("game_users/" + GameUser::CreateId(email, "Nabc", "Ts")).Ok()) << email;
    }
    // A tab makes an address unusable for an id, and so does the length of 805 characters in the
    // next check.
    EXPECT_FALSE(GameUser::CanBuildId("ana\t@x.co"));
    EXPECT_FALSE(GameUser::CanBuildId(std::string(800, 'a') + "@x.co"));
}
