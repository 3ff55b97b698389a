/*
 * Tests how an incognito PIN is created, checked and asked for, with the fixture's key-value store
 * as the state that the components share. The creator takes two equal entries and stores a hash
 * under Constants::KeyPin; the checker compares later entries with that value, and the menu only
 * looks whether there is one. Hashing and checking a hash run in the background, so tests pump
 * frames until a listener's counter changes, while answers that need no hash are expected at once.
 * The last test also replaces the process-wide clock, to step through the pauses after wrong PINs.
 */
#include "AccountsFixture.h"

#include "accounts/PasswordHasher.h"
#include <sodium.h>

#include "accounts/IncognitoHandler.h"
#include "accounts/PinChecker.h"
#include "accounts/PinCreator.h"
#include "accounts/PinProtection.h"
#include "core/Constants.h"
#include "platform/system/ManualClock.h"

using namespace halden;
using engine::Object;
using halden::testing::AccountsFixture;

namespace {
struct PinScreen {
    PinCreator* creator = nullptr;
    engine::InputField* field = nullptr;
    engine::Button* submit = nullptr;
    SubmitPopup* popup = nullptr;
    Object* instructions = nullptr;
    int matching = 0, notMatching = 0;
};
} // namespace

class PinTest : public AccountsFixture {
protected:
    PinScreen BuildCreator() {
        PinScreen s;
        harness.Load([&](engine::Scene&) {
            auto* root = Object::CreateUI("PinCreator");
            s.field = Object::CreateUI("Pin", root)->AddComponent<engine::InputField>();
            s.submit = Object::CreateUI("Submit", root)->AddComponent<engine::Button>();
            auto* popupObject = Object::CreateUI("Popup", root);
            s.popup = popupObject->AddComponent<SubmitPopup>();
            s.popup->txtMessage = Object::CreateUI("Message", popupObject)->AddComponent<engine::Text>();
            s.popup->btnAccept = Object::CreateUI("Accept", popupObject)->AddComponent<engine::Button>();
            s.popup->successMsg = "¡Listo!";
            s.popup->errorMsg = "Los PIN no coinciden";
            s.instructions = Object::CreateUI("Incognito", root);
            // Starts hidden, so that finding it active later shows that the popup's accept button
            // has opened it.
            s.instructions->SetActive(false);
            s.creator = root->AddComponent<PinCreator>();
            s.creator->inpPin = s.field;
            s.creator->btnSubmitPin = s.submit;
            s.creator->popup = s.popup;
            s.creator->instructionIncognito = s.instructions;
            s.creator->txtInstructionsPin = Object::CreateUI("Instructions", root)->AddComponent<engine::Text>();
            s.creator->writePin = "Escribe tu PIN";
            s.creator->confirmPin = "Confírmalo";
            s.creator->onPinsMatching.AddListener([&s] { ++s.matching; });
            s.creator->onPinsNotMatching.AddListener([&s] { ++s.notMatching; });
        });
        harness.Step();
        return s;
    }
};

TEST_F(PinTest, SubmitIsPressableOnlyWithExactlyFourCharacters) {
    PinScreen s = BuildCreator();
    // The order matters: "12345" comes right after the accepted "1234", so the button has to be
    // locked again when a fifth character is typed, not just stay locked.
    for (auto [typed, pressable] : {std::pair{"123", false}, {"1234", true}, {"12345", false}, {"", false}}) {
        s.field->SetText(typed);
        EXPECT_EQ(s.submit->interactable, pressable) << typed;
    }
}

TEST_F(PinTest, MatchingConfirmationStoresAHashAndTheAcceptButtonShowsTheIncognitoExplanation) {
    PinScreen s = BuildCreator();
    // With its leading zero, this PIN would equal "123" if it were ever turned into a number; the
    // check against "123" below relies on that.
    s.field->SetText("0123");
    // The same method handles both entries. The first call remembers the PIN, empties the field
    // and asks for the confirmation; the second compares and, if they are equal, starts the
    // hashing.
    s.creator->UpdatePins();
    EXPECT_EQ(s.creator->txtInstructionsPin->text, "Confírmalo");
    EXPECT_EQ(s.field->text(), "");
    s.field->SetText("0123");
    s.creator->UpdatePins();
    EXPECT_FALSE(s.submit->interactable) << "waiting while the PIN is hashed";
    ASSERT_TRUE(PumpUntil([&] { return s.matching == 1; }));
    const std::string stored = Store().GetString(Constants::KeyPin);
    EXPECT_TRUE(PinProtection::IsProtected(stored)) << "never stored as typed";
    EXPECT_TRUE(PinProtection::Matches("0123", stored));
    EXPECT_FALSE(PinProtection::Matches("123", stored)) << "a leading zero matters";
    EXPECT_TRUE(s.popup->GetObject()->ActiveSelf());
    EXPECT_EQ(s.popup->txtMessage->text, "¡Listo!");
    EXPECT_EQ(s.popup->txtMessage->color, (engine::Color{0, 1, 0, 1}));
    harness.Step();  // the popup's first run wires its accept button
    s.popup->btnAccept->Press();
    EXPECT_FALSE(s.popup->GetObject()->ActiveSelf());
    EXPECT_TRUE(s.instructions->ActiveSelf());

    // With a PIN registered the creator hides itself when shown again.
    s.creator->GetObject()->SetActive(false);
    s.creator->GetObject()->SetActive(true);
    EXPECT_FALSE(s.creator->GetObject()->ActiveSelf());
}

TEST_F(PinTest, AMismatchRestartsAtTheFirstEntryWithTheErrorMessage) {
    PinScreen s = BuildCreator();
    s.field->SetText("0123");
    s.creator->UpdatePins();
    // The same four digits in another order, so a comparison that ignored positions would wrongly
    // accept it.
    s.field->SetText("1230");
    s.creator->UpdatePins();
    // No frames are pumped before this check: a mismatch is found by comparing the two entries,
    // and nothing is hashed for it.
    EXPECT_EQ(s.notMatching, 1);
    EXPECT_EQ(s.creator->firstPin(), "");
    EXPECT_EQ(s.creator->txtInstructionsPin->text, "Escribe tu PIN");
    EXPECT_EQ(s.popup->txtMessage->text, "Los PIN no coinciden");
    EXPECT_EQ(s.popup->txtMessage->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(Store().HasKey(Constants::KeyPin));
}

TEST_F(AccountsFixture, PinCheckerAcceptsTheHashAndUpgradesAPlainPin) {
    PinChecker* checker = nullptr;
    int correct = 0, wrong = 0;
    harness.Load([&](engine::Scene&) {
        checker = Object::Create("Checker")->AddComponent<PinChecker>();
        checker->onCorrectPin.AddListener([&] { ++correct; });
        checker->onWrongPin.AddListener([&] { ++wrong; });
    });
    EXPECT_EQ(PinChecker::Instance(), checker);
    checker->CheckPinText("");
    EXPECT_EQ(correct, 1) << "no PIN registered: the empty entry equals the missing PIN";
    EXPECT_FALSE(PinChecker::IsPinRegistered());

    ASSERT_TRUE(Store().SetString(Constants::KeyPin, "4321").Ok());  // kept as digits by an older version
    checker->CheckPinText("1234");
    EXPECT_EQ(wrong, 1);
    // The stored digits match, but the answer comes only after frames have run, because the
    // checker replaces the plain PIN with a hash in the background.
    checker->CheckPinText("4321");
    ASSERT_TRUE(PumpUntil([&] { return correct == 2; }));
    const std::string hashed = Store().GetString(Constants::KeyPin);
    EXPECT_TRUE(PinProtection::IsProtected(hashed));
    EXPECT_FALSE(PasswordHasher::NeedsRehash(hashed));
    checker->CheckPinText("4321");
    EXPECT_TRUE(checker->Checking()) << "a hash is checked in the background";
    checker->CheckPinText("4321");  // ignored while the first check runs
    ASSERT_TRUE(PumpUntil([&] { return correct == 3; }));
    // Had the second call been queued instead of ignored, its answer would arrive during these
    // frames and raise `correct` to 4.
    harness.Step(10);
    EXPECT_EQ(correct, 3);
    // The two wrong entries of this test have correct ones between them, so they never form a row
    // of three and no pause gets in the way.
    checker->CheckPinText("0000");
    ASSERT_TRUE(PumpUntil([&] { return wrong == 2; }));

    // A PIN hashed at the earlier cost is accepted and stored anew at the current one.
    char earlier[crypto_pwhash_STRBYTES];
    // The 4 is the length of the PIN without its terminating zero. crypto_pwhash_str() returns 0
    // on success and can fail when the memory it needs is not available, hence the assertion.
    ASSERT_EQ(crypto_pwhash_str(earlier, "4321", 4, crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE), 0);
    ASSERT_TRUE(Store().SetString(Constants::KeyPin, earlier).Ok());
    checker->CheckPinText("4321");
    ASSERT_TRUE(PumpUntil([&] { return correct == 4; }));
    // A new hash gets a new random salt, so the text differs even at equal cost. This check shows
    // that the PIN was stored anew, and the next one that the current cost was used.
    EXPECT_NE(Store().GetString(Constants::KeyPin), earlier);
    EXPECT_FALSE(PasswordHasher::NeedsRehash(Store().GetString(Constants::KeyPin)));
}

TEST_F(AccountsFixture, TheMenuSwitchesIncognitoOffAndItsButtonNeedsAPin) {
    ASSERT_TRUE(Store().SetInt(Constants::KeyIncognito, 1).Ok());
    MenuIncognitoController* menu = nullptr;
    int noPin = 0, incognito = 0;
    harness.Load([&](engine::Scene&) {
        Object::Create("Incognito")->AddComponent<IncognitoHandler>();
        menu = Object::Create("Menu")->AddComponent<MenuIncognitoController>();
        menu->onPinNotRegistered.AddListener([&] { ++noPin; });
        // The menu only raises events; switching the mode on is left to its listeners. This one
        // does so through the handler, which is where the stored 1 at the end comes from.
        menu->onIncognitoMode.AddListener([] { IncognitoHandler::Instance()->SetIncognitoMode(true); });
        menu->onIncognitoMode.AddListener([&] { ++incognito; });
    });
    harness.Step();
    // The default of -1 tells a missing key from a stored 0, so the mode has to be written as off
    // and not merely removed.
    EXPECT_EQ(Store().GetInt(Constants::KeyIncognito, -1), 0);
    menu->CheckPinIsRegistered();
    EXPECT_EQ(noPin, 1);
    ASSERT_TRUE(Store().SetString(Constants::KeyPin, PinProtection::Protect("1111")).Ok());
    menu->CheckPinIsRegistered();
    EXPECT_EQ(incognito, 1);
    EXPECT_EQ(Store().GetInt(Constants::KeyIncognito), 1);
}

// After three wrong PINs in a row, entries are ignored (answered as wrong, whatever was typed) for
// a pause that doubles with each further wrong PIN; a restart does not end it.
TEST_F(AccountsFixture, WrongPinsInARowMakeTheCheckerIgnoreEntriesForAGrowingWhile) {
    // The clock is owned by platform::Clock from the next statement on. The plain pointer is kept
    // to move the time and is valid until the previous clock is put back at the end.
    auto* clock = new platform::ManualClock(platform::DateTime(2026, 3, 2, 22, 0, 0));
    auto previous = platform::Clock::SetInstance(std::unique_ptr<platform::Clock>(clock));
    ASSERT_TRUE(Store().SetString(Constants::KeyPin, PinProtection::Protect("2580")).Ok());
    int correct = 0, wrong = 0;
    // Each call loads a new scene with a new PinChecker, as a restart of the app would. The row of
    // wrong PINs and its pause can then only survive through the store.
    auto open = [&] {
        harness.Load([&](engine::Scene&) {
            auto* checker = Object::Create("Checker")->AddComponent<PinChecker>();
            checker->onCorrectPin.AddListener([&] { ++correct; });
            checker->onWrongPin.AddListener([&] { ++wrong; });
        });
    };
    // Tells whether this one entry was accepted, by comparing the counter before and after. The
    // checker is looked up on each call because open() replaces it.
    auto enters = [&](const char* pin) {
        const int before = correct;
        PinChecker::Instance()->CheckPinText(pin);
        EXPECT_TRUE(PumpUntil([] { return !PinChecker::Instance()->Checking(); })) << "checked in the background";
        return correct > before;
    };
    open();
    EXPECT_FALSE(enters("1111"));
    EXPECT_FALSE(enters("2222"));
    EXPECT_TRUE(enters("2580")) << "a correct PIN ends the row";
    for (const char* pin : {"1111", "2222", "3333"}) EXPECT_FALSE(enters(pin));
    EXPECT_FALSE(enters("2580")) << "ignored right after the third wrong PIN in a row";
    clock->Advance(std::chrono::seconds(29));
    open();  // the app started again
    EXPECT_FALSE(enters("2580")) << "still ignored after a restart";
    // 29 + 2 = 31 seconds have passed since the third wrong PIN, just over its pause of 30, so the
    // next entry is really checked. Being wrong, it starts a pause of 60 seconds, which 59 do not
    // end and 61 do.
    clock->Advance(std::chrono::seconds(2));
    EXPECT_FALSE(enters("4444")) << "the fourth wrong PIN";
    clock->Advance(std::chrono::seconds(59));
    EXPECT_FALSE(enters("2580")) << "the pause has doubled to a minute";
    clock->Advance(std::chrono::seconds(2));
    EXPECT_TRUE(enters("2580"));
    // A single wrong PIN after a correct one brings no pause. Had the row of four gone on, this
    // would have been the fifth and the correct PIN after it would be ignored.
    EXPECT_FALSE(enters("1111"));
    EXPECT_TRUE(enters("2580")) << "the correct PIN cleared the row";
    // Seven entries were really wrong: two before the first correct PIN, then three, "4444" and
    // the last "1111". The other three are correct PINs entered during a pause.
    EXPECT_EQ(wrong, 10) << "every entry, ignored or not, is answered";

    EXPECT_EQ(PinChecker::PauseAfter(2), std::chrono::seconds(0));
    EXPECT_EQ(PinChecker::PauseAfter(3), std::chrono::seconds(30));
    EXPECT_EQ(PinChecker::PauseAfter(5), std::chrono::seconds(120));
    // The pause doubles from 30 seconds at three wrong PINs to 60 at four and 120 at five.
    // Doubling on up to 1000 would exceed any integer type, so the result has to stop at
    // kLongestPause.
    EXPECT_EQ(PinChecker::PauseAfter(1000), PinChecker::kLongestPause);
    platform::Clock::SetInstance(std::move(previous));
}
