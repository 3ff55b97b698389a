/*
 * Drives the start screen, the name editor, the name labels, the institution panel and the push
 * logger as live components in a scene, one frame at a time. Tests usually put a student in the
 * cloud and on the device with SignUp, clear the in-memory user, then load a scene and pump until
 * a panel, text or counter changes. The forced network state, the device store, the current user
 * and the push service are shared by the process, so they must be arranged before the scene that
 * reads them is loaded. Faults go in after sign-up has settled, so that its own traffic does not
 * use them up.
 */
#include "AccountsFixture.h"

#include "accounts/NameUser.h"
#include "accounts/NotificationsHandler.h"
#include "accounts/PanelHalden.h"
#include "accounts/RegistrationAuthUIHandler.h"
#include "core/KeyStorage.h"
#include "platform/content/Content.h"
#include "platform/system/Config.h"

using namespace halden;
using engine::Object;
using halden::testing::AccountsFixture;

namespace {
// Plain non-owning pointers into the scene made by Build. The struct is returned by value, so a
// test holds its own copy of them while the objects stay with the scene.
struct StartScreen {
    RegistrationAuthUIHandler* handler = nullptr;
    Object *notice = nullptr, *logged = nullptr, *signUp = nullptr;
    engine::Text* name = nullptr;
    engine::Text* problem = nullptr;
};
// Writes to the process-wide configuration, so the value outlives the call and may be changed
// while a scene runs; the StartUpTest destructor removes it.
void SetNetwork(const char* state) {
    platform::Config::Instance().Set("network.force", state);
}
} // namespace

class StartUpTest : public AccountsFixture {
protected:
    // Takes the variable out of this process's environment, so a value exported in the shell that
    // runs the tests cannot take part in them.
    StartUpTest() { ::unsetenv("HALDEN_NETWORK"); }
    ~StartUpTest() override { platform::Config::Instance().Unset("network.force"); }

    StartScreen Build() {
        StartScreen s;
        harness.Load([&](engine::Scene&) {
            auto* root = Object::CreateUI("Start");
            s.notice = Object::CreateUI("SinConexion", root);
            s.logged = Object::CreateUI("Logged", root);
            s.signUp = Object::CreateUI("SignUp", root);
            // All three panels start switched off, so a panel found active later was switched on
            // by the handler and not by the way the scene was built.
            for (Object* o : {s.notice, s.logged, s.signUp}) o->SetActive(false);
            s.name = Object::CreateUI("Name", s.logged)->AddComponent<engine::Text>();
            s.handler = root->AddComponent<RegistrationAuthUIHandler>();
            s.handler->panelErrorConection = s.notice;
            s.handler->panelLogged = s.logged;
            s.handler->panelSignUp = s.signUp;
            s.handler->textUserName = s.name;
            // Name and Problem are children of Logged, while ActiveSelf reports an object's own
            // flag. A hidden Logged panel therefore does not make Problem look switched off by
            // itself.
            s.problem = Object::CreateUI("Problem", s.logged)->AddComponent<engine::Text>();
            s.handler->textSignInProblem = s.problem;
        });
        return s;
    }
};

TEST_F(StartUpTest, WithoutNetworkTheNoticeShowsAfterTheStartWaitsAndTheRightPanelWhenItComes) {
    SetNetwork("none");
    StartScreen s = Build();
    // The two runs bracket the initial wait: at 0.2 s the notice must still be off, at 0.4 s in
    // total it must be on.
    harness.RunFor(0.2f);
    EXPECT_FALSE(s.notice->ActiveSelf()) << "still preparing";
    harness.RunFor(0.2f);
    EXPECT_TRUE(s.notice->ActiveSelf());
    EXPECT_FALSE(s.signUp->ActiveSelf());
    SetNetwork("lan");
    // Long enough for the running handler to notice the new state on its own; nothing here tells
    // it that the network came back.
    harness.RunFor(1.2f);
    EXPECT_TRUE(s.signUp->ActiveSelf()) << "nobody stored: the sign-up panel";
    EXPECT_FALSE(s.logged->ActiveSelf());
    EXPECT_TRUE(s.handler->connected());
}

TEST_F(StartUpTest, LosingAndRegainingTheNetworkSignsTheStoredStudentInAgain) {
    UserPtr u = SignUp("Ana", "ana@halden.edu", "x1234567");
    EXPECT_TRUE(Pump(DataSystem::UpdateDateEntered()).Ok());
    // Drops only the in-memory user. The device copy remains, and the sign-in that follows has to
    // start from it.
    CurrentUserData::ResetForTesting();
    SetNetwork("lan");
    int logged = 0;
    // Registered before Build so that the first sign-in is counted too; the waits below rely on
    // exact totals of 1 and then 2.
    DataSystem::onLogged().AddListener([&] { ++logged; });
    StartScreen s = Build();
    ASSERT_TRUE(PumpUntil([&] { return logged == 1; }));
    EXPECT_TRUE(s.logged->ActiveSelf());
    EXPECT_EQ(s.name->text, "Ana");
    SetNetwork("none");
    // Frames must run between the two network changes. Without them the handler would never see
    // the loss, and there would be no return to react to.
    harness.RunFor(0.5f);
    EXPECT_TRUE(s.notice->ActiveSelf());
    // Comes back as a different kind of connection from the one lost, so signing in again must not
    // depend on finding "lan" once more.
    SetNetwork("carrier");
    ASSERT_TRUE(PumpUntil([&] { return logged == 2; }));
}

// A stored student the cloud does not have, or a stored text that cannot be read: the device
// forgets them (keeping an unreadable text aside) and the first-time panel shows.
TEST_F(StartUpTest, AStoredStudentGoneFromTheCloudOrUnreadableLeadsToTheFirstTimePanel) {
    SetNetwork("lan");
    UserPtr u = SignUp("Ana", "ana@halden.edu", "x1234567");
    SettleSignUp(u);  // a write landing after the removal would make the node again
    ASSERT_TRUE(Pump(db->Root().Child("game_users/" + u->userId).RemoveValueAsync()).Ok());
    CurrentUserData::ResetForTesting();
    StartScreen s = Build();
    ASSERT_TRUE(PumpUntil([&] { return s.signUp->ActiveSelf(); })) << "gone from the cloud";
    EXPECT_FALSE(s.logged->ActiveSelf());
    EXPECT_FALSE(Store().HasKey(KeyStorage::CURRENT_GAME_USER_S));
    EXPECT_FALSE(Store().HasKey(KeyStorage::CURRENT_GAME_USER_S_UNREADABLE)) << "a readable record is not kept aside";
    EXPECT_EQ(CurrentUserData::CurrentGameUser(), nullptr);

    // Three ways to be unreadable: JSON cut off in the middle, valid JSON that is an array and not
    // an object, and an object that has a name but lacks the rest of the record.
    for (const std::string damaged : {"{\"userName\": \"Ana\", tru", "[1,2]", "{\"userName\":\"Ana\"}"}) {
        ASSERT_TRUE(Store().SetString(KeyStorage::CURRENT_GAME_USER_S, damaged).Ok());
        // A fresh screen for each text, with its sign-up panel off again; waiting on the earlier
        // screen would succeed at once.
        StartScreen again = Build();
        ASSERT_TRUE(PumpUntil([&] { return again.signUp->ActiveSelf(); })) << damaged;
        EXPECT_FALSE(again.logged->ActiveSelf()) << damaged;
        EXPECT_FALSE(Store().HasKey(KeyStorage::CURRENT_GAME_USER_S)) << damaged;
        // The key holds one text, the latest: in the second round it must read "[1,2]", replacing
        // the truncated text left by the first.
        EXPECT_EQ(Store().GetString(KeyStorage::CURRENT_GAME_USER_S_UNREADABLE), damaged) << "kept aside, not dropped";
    }
}

// A cloud that cannot be read is not "no such student": the copy stays, the card says so, and the
// sign-in is tried again until the cloud answers.
TEST_F(StartUpTest, AFailedCloudReadKeepsTheStoredStudentSaysSoAndTriesAgain) {
    SetNetwork("lan");
    UserPtr u = SignUp("Ana", "ana@halden.edu", "x1234567");
    SettleSignUp(u);
    CurrentUserData::ResetForTesting();
    platform::FaultInjection faults;
    // Fails a single read, so the first check of the student breaks and a later attempt can get
    // through without the test clearing the fault.
    faults.failNextRead = "network down";
    db->SetFaultInjection(faults);
    int logged = 0;
    DataSystem::onLogged().AddListener([&] { ++logged; });
    StartScreen s = Build();
    ASSERT_TRUE(PumpUntil([&] { return !s.problem->text.empty(); }));
    EXPECT_EQ(s.problem->text, platform::Content::Text("accounts.startUp.unchecked"));
    EXPECT_TRUE(s.logged->ActiveSelf());
    EXPECT_TRUE(Store().HasKey(KeyStorage::CURRENT_GAME_USER_S));
    // Checked before any more frames are pumped, since the retry would soon raise the count to 1.
    EXPECT_EQ(logged, 0);
    ASSERT_TRUE(PumpUntil([&] { return logged == 1; })) << "tried again";
    EXPECT_EQ(s.name->text, "Ana");
    EXPECT_FALSE(s.problem->GetObject()->ActiveSelf());
}

// The name editor: a rename reaches the cloud, memory and the device copy, so the next start
// signs in with the new name; without a student, or when the cloud write fails, nothing changes.
TEST_F(AccountsFixture, ARenameIsKeptInTheDeviceCopyAndNothingIsSavedWithoutAStudentOrACloud) {
    NameUserSetter* setter = nullptr;
    engine::InputField* field = nullptr;
    engine::Text* problem = nullptr;
    std::vector<std::string> saved;
    harness.Load([&](engine::Scene&) {
        Object* editor = Object::CreateUI("Editor");
        field = Object::CreateUI("Field", editor)->AddComponent<engine::InputField>();
        problem = Object::CreateUI("Problem", editor)->AddComponent<engine::Text>();
        setter = editor->AddComponent<NameUserSetter>();
        setter->inputField = field;
        setter->errorText = problem;
    });
    setter->onNameSaved.AddListener([&](const std::string& n) { saved.push_back(n); });
    field->SetText("Nadie");
    setter->SetUserName();
    // Nothing is expected to happen, so there is no condition to wait for; ten frames give a
    // mistaken save time to show itself.
    harness.Step(10);
    EXPECT_TRUE(saved.empty()) << "no student signed in";
    EXPECT_FALSE(Store().HasKey(KeyStorage::CURRENT_GAME_USER_S));

    UserPtr u = SignUp("Ana", "ana@halden.edu", "x1234567");
    SettleSignUp(u);
    platform::FaultInjection faults;
    faults.failNextWrite = "network down";
    db->SetFaultInjection(faults);
    field->SetText("Anita");
    setter->SetUserName();
    ASSERT_TRUE(PumpUntil([&] { return !problem->text.empty(); }));
    EXPECT_EQ(problem->text, platform::Content::Text("accounts.name.notSaved"));
    EXPECT_TRUE(saved.empty());
    // The object returned by SignUp is the one a rename updates, as the later check for "Anita"
    // shows, so the old name here means memory was left alone.
    EXPECT_EQ(u->userName, "Ana");

    // Saves again without retyping: the field must still hold "Anita" after the failure, and the
    // fault has been spent on the first write.
    setter->SetUserName();
    ASSERT_TRUE(PumpUntil([&] { return saved.size() == 1; }));
    EXPECT_EQ(CloudValue("game_users/" + u->userId + "/userName"), "Anita");
    EXPECT_EQ(u->userName, "Anita");
    auto stored = GameUser::FromJson(Store().GetString(KeyStorage::CURRENT_GAME_USER_S));
    ASSERT_TRUE(stored.Ok());
    EXPECT_EQ(stored.Value()->userName, "Anita") << "the device copy follows the rename";

    // The next start signs in from the device copy: the same name.
    CurrentUserData::ResetForTesting();
    EXPECT_TRUE(DataSystem::CheckPlayerAlreadyLogged());
    // A true result only says that a stored student was found; the user appears after the cloud
    // has been read, hence the wait.
    ASSERT_TRUE(PumpUntil([&] { return CurrentUserData::CurrentGameUser() != nullptr; }));
    EXPECT_EQ(CurrentUserData::CurrentGameUser()->userName, "Anita");
}

TEST_F(AccountsFixture, NameLabelsEditorAndInstitutionPanel) {
    engine::Text *withToken = nullptr, *plain = nullptr;
    harness.Load([&](engine::Scene&) {
        withToken = Object::CreateUI("Hola")->AddComponent<engine::Text>();
        // With nobody signed in, the token gives way to the word between its marks, "Usuario", and
        // the surrounding text stays. The second label has no token and must come through
        // untouched.
        withToken->text = "¡Hola, @_Usuario_@!";
        Object::CreateUI("Hola")->AddComponent<NameUserDisplay>()->textComponent = withToken;
        plain = Object::CreateUI("Plain")->AddComponent<engine::Text>();
        plain->text = "Bienvenida";
        Object::CreateUI("Plain")->AddComponent<NameUserDisplay>()->textComponent = plain;
    });
    harness.Step();
    EXPECT_EQ(withToken->text, "¡Hola, Usuario!");
    EXPECT_EQ(plain->text, "Bienvenida");

    // Signs up before the second scene loads, so the editor can prefill its field and the panel
    // can classify the student as they start. The capitals in the domain are what sends this
    // address to the "no" event.
    UserPtr u = SignUp("Ana", "ana@HALDEN.edu", "x1234567");
    engine::InputField* field = nullptr;
    NameUserSetter* setter = nullptr;
    PanelHalden* panel = nullptr;
    int halden = 0, other = 0;
    harness.Load([&](engine::Scene&) {
        field = Object::CreateUI("Field")->AddComponent<engine::InputField>();
        setter = Object::CreateUI("Editor")->AddComponent<NameUserSetter>();
        setter->inputField = field;
        panel = Object::CreateUI("Panel")->AddComponent<PanelHalden>();
        panel->onIsHaldenUser.AddListener([&] { ++halden; });
        panel->onNoHaldenUser.AddListener([&] { ++other; });
    });
    harness.Step(2);
    EXPECT_EQ(field->text(), "Ana");
    EXPECT_EQ(other, 1) << "the marker is case-sensitive";
    field->SetText("Ana María");
    setter->SetUserName();
    EXPECT_TRUE(PumpUntil([&] { return CurrentUserData::CurrentGameUser()->userName == "Ana María"; }));
    EXPECT_EQ(CloudValue("game_users/" + u->userId + "/userName"), "Ana María");
}

TEST_F(AccountsFixture, NotificationsAreLoggedWhileTheHandlerIsEnabled) {
    NotificationsHandler* h = nullptr;
    harness.Load([&](engine::Scene&) { h = Object::Create("Push")->AddComponent<NotificationsHandler>(); });
    (void)platform::PushMessaging::Instance().RequestToken();
    // The token was requested after the handler was loaded, so it arrives with a listener in
    // place; the frames let it reach the log.
    harness.Step(2);
    EXPECT_TRUE(harness.Log().Contains("Received Registration Token: StubToken"));
    platform::PushMessaging::Instance().DeliverMessageForTesting("sender-1", "msg-9");
    harness.Step();
    EXPECT_TRUE(harness.Log().Contains("Received a new message from: sender-1"));
    EXPECT_TRUE(harness.Log().Contains("Message ID: msg-9"));
    h->SetEnabled(false);
    // Uses a new sender because the log still holds the lines for sender-1, which would match
    // whether or not the handler was listening.
    platform::PushMessaging::Instance().DeliverMessageForTesting("sender-2", "msg-10");
    harness.Step();
    EXPECT_FALSE(harness.Log().Contains("Received a new message from: sender-2"));
}

TEST_F(AccountsFixture, ARealRegistrationTokenIsLoggedOnlyByItsBeginning) {
    // Swapped in before the scene loads, so the handler attaches to this instance and not to the
    // one that hands out the stub token.
    platform::PushMessaging::SetInstance(std::make_unique<platform::PushMessaging>(
        platform::PushMessaging::Options{.registration = "halden-test", .tokenFile = folder / "push-token.json"}));
    harness.Load([&](engine::Scene&) { Object::Create("Push")->AddComponent<NotificationsHandler>(); });
    auto token = Pump(platform::PushMessaging::Instance().RequestToken());
    ASSERT_TRUE(token.Ok());
    harness.Step(2);
    // Makes the prefix check meaningful: with at least 13 characters, showing the first 8 still
    // leaves 5 or more out of the log.
    ASSERT_GT(token.Value().size(), 12u);
    EXPECT_TRUE(harness.Log().Contains("Received Registration Token: " + token.Value().substr(0, 8) + "…"));
    // Looks through every message, because a correctly shortened line does not rule out another
    // line carrying the whole token.
    for (const auto& line : harness.Log().Messages()) EXPECT_EQ(line.find(token.Value()), std::string::npos) << line;
}
