/*
 * Checks the user record, its progress percentages, the avatar list and the JSON mapping of plain
 * records. Progress goes through IncreasePercentageApp, which looks up the activity's key in the
 * settings store, asks the given source for the current percentage and answers with the name of
 * the field it concerns. The caller stores the activity key after that call, so the order of the
 * two matters. The avatar data is shared static state, which its test resets before and after use.
 */
#include "LocalDataFixture.h"

#include "core/CurrentUserData.h"
#include "core/DataWrapper.h"
#include "core/GameUser.h"

using namespace halden;
using halden::testing::LocalDataFixture;

// Each special character becomes one underscore and letter case is kept. CreateId puts its third
// argument before its second, so "Nabc" and "Ts" come out as "-Ts-Nabc". As dashes in the mail are
// replaced too, the dashes left in this id are the separators.
TEST(GameUser, MailClearAndIdKeepCaseAndReplaceEverySpecialCharacter) {
    EXPECT_EQ(GameUser::GetMailClear("Ana.Maria+test@Halden.edu"), "Ana_Maria_test_Halden_edu");
    EXPECT_EQ(GameUser::GetMailClear("a&b'c*d-e/f?g^h{i}j=k~l"), "a_b_c_d_e_f_g_h_i_j_k_l");
    EXPECT_EQ(GameUser::CreateId("jose-luis@halden.edu", "Nabc", "Ts"), "jose_luis_halden_edu-Ts-Nabc");
}

TEST(GameUser, JsonFormHasEveryMemberInFieldOrderWithShortestFloats) {
    GameUser u;
    u.userName = "José Ñandú";
    u.userEmail = "jose@halden.edu";
    u.userId = "jose_halden_edu-Ts-x";
    // 100/31 has no exact float form. It is written as 3.2258065, with just enough digits to read
    // back as the same float, which is why the comparison after the round trip can be exact.
    u.percentageTrainingAbilities = 100.0f / 31.0f;
    u.dateLogin = "data";
    EXPECT_EQ(u.ToJson(),
              R"({"userName":"José Ñandú","userImgUrl":"","userId":"jose_halden_edu-Ts-x","userEmail":"jose@halden.edu",)"
              R"("userAge":"","userValores":"","LoQueTeMueve":"","Apodo":"","userGenere":"","userOccupation":"","password":"",)"
              R"("AvatarSettings":"","percentageIntenseEmotions":0,"percentageHardSituations":0,)"
              R"("percentageTrainingAbilities":3.2258065,"dateLogin":"data","logins":0,"IntenseEmotion":"","tokenNotification":""})");
    auto back = GameUser::FromJson(u.ToJson());
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(back.Value()->percentageTrainingAbilities, u.percentageTrainingAbilities);
    EXPECT_EQ(back.Value()->userName, u.userName);
    // A root that isn't an object is an error, while members absent from an object keep their
    // defaults.
    EXPECT_FALSE(GameUser::FromJson("[1]").Ok());
    auto partial = GameUser::FromJson(R"({"userName":"Ana","logins":4})");
    ASSERT_TRUE(partial.Ok());
    EXPECT_EQ(partial.Value()->logins, 4);
    EXPECT_EQ(partial.Value()->IntenseEmotion, "");
}

// One raise is 100 divided by the number of activities: 10, about 3.2258 or about 9.0909. After
// the last activity the value must be exactly 100, with no rounding left over from the repeated
// additions. One more raise isn't capped, so 31 activities plus one give 103.2258.
TEST_F(LocalDataFixture, RaisesReachExactlyOneHundredAndGoBeyond) {
    struct Case { TypePercentageApp type; int activities; float atHundredPlusOne; };
    for (auto c : {Case{TypePercentageApp::HardSituations, 10, 110.0f}, Case{TypePercentageApp::TrainingAbilities, 31, 103.2258f},
                   Case{TypePercentageApp::IntenseEmotions, 11, 109.0909f}}) {
        auto user = GameUser::Create();
        CurrentUserData::SetCurrentUser(user);
        const std::string field = AreaOf(c.type).fieldName;
        // The cloud answers with what the record already holds, as after an earlier write.
        GameUser::PercentageSource echo = [user](const std::string& f) {
            return engine::Future<float>::FromResult(user->GetPercentageValueByName(f));
        };
        for (int i = 0; i < c.activities + 1; ++i) {
            // Each round uses a new activity key and none is written to the store, so every call
            // counts as a first completion.
            auto done = user->IncreasePercentageApp("ACTIVITY_" + std::to_string(i) + "_I", c.type, echo);
            ASSERT_EQ(Pump(done).Value(), field);
            if (i == c.activities - 1) {
                EXPECT_EQ(user->GetPercentageValueByName(field), 100.0f) << field;
            }
        }
        EXPECT_EQ(user->GetPercentageValueByName(field), c.atHundredPlusOne) << field;
    }
}

// The key is stored before the first future is pumped. If completion were looked up after the
// wait, the first call would find the 1 and raise nothing. The second call still answers with the
// field name, but adds nothing and doesn't ask the source, so reads stays at 1.
TEST_F(LocalDataFixture, AnActivityAlreadyCompletedRaisesNothingAndIsDecidedBeforeTheFirstWait) {
    auto user = GameUser::Create();
    int reads = 0;
    GameUser::PercentageSource read = [&](const std::string&) {
        ++reads;
        return engine::Future<float>::FromResult(0.0f);
    };
    auto first = user->IncreasePercentageApp("DONE_I", TypePercentageApp::HardSituations, read);
    ASSERT_TRUE(Store().SetInt("DONE_I", 1).Ok());  // the writer stores the key right after
    EXPECT_TRUE(Pump(first).Ok());
    EXPECT_EQ(user->percentageHardSituations, 10.0f);
    auto second = user->IncreasePercentageApp("DONE_I", TypePercentageApp::HardSituations, read);
    EXPECT_EQ(Pump(second).Value(), "percentageHardSituations");
    EXPECT_EQ(user->percentageHardSituations, 10.0f);
    EXPECT_EQ(reads, 1);
}

// The result is a list of pairs checked by position, so moving an entry breaks this test even if
// its name and value are right. A colour starts as white and a sprite as an empty text.
TEST(CurrentUserData, AvatarMapHasTheSeventeenEntriesInOrder) {
    CurrentUserData::ResetAvatarMemory();
    CurrentUserData::Avatar().HairSprite = "hair_03";
    auto map = CurrentUserData::GetSpritesAsMap();
    ASSERT_EQ(map.size(), 17u);
    EXPECT_EQ(map[0], (std::pair<std::string, std::string>{"HairColor", "#FFFFFF"}));
    EXPECT_EQ(map[1], (std::pair<std::string, std::string>{"HairSprite", "hair_03"}));
    EXPECT_EQ(map[4].first, "AcesssoryBeardSprite");
    EXPECT_EQ(map[16].first, "BackgroundSprite");
    CurrentUserData::ResetAvatarMemory();
    EXPECT_EQ(CurrentUserData::GetSpritesAsMap()[1].second, "");
}

namespace {
struct Phone {
    std::string number;
    bool main = false;
    // The tuple gives the mapper the JSON names and their order, and a member left out of it would
    // not be written.
    static constexpr auto fields = std::make_tuple(halden::Field("number", &Phone::number), halden::Field("main", &Phone::main));
};
struct Phones {
    std::vector<Phone> list;
    std::string message;
    static constexpr auto fields =
        std::make_tuple(halden::Field("list", &Phones::list), halden::Field("message", &Phones::message));
};
} // namespace

// Nested records in a list go through the same mapping as the outer one. Accented text is written
// as it is, without escapes, and a list absent from the JSON reads as empty.
TEST(DataWrapper, RecordsRoundTripInDeclarationOrder) {
    Phones p{{{"3001234567", true}}, "Hola, ¿me llamas?"};
    const std::string json = DataWrapper::ToJsonSimple(p);
    EXPECT_EQ(json, R"({"list":[{"number":"3001234567","main":true}],"message":"Hola, ¿me llamas?"})");
    Phones back = DataWrapper::FromJsonsimple<Phones>(json);
    ASSERT_EQ(back.list.size(), 1u);
    EXPECT_TRUE(back.list[0].main);
    EXPECT_EQ(DataWrapper::FromJsonsimple<Phones>(R"({"message":"x"})").list.size(), 0u);
}
