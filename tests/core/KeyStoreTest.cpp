/*
 * Checks how keys get their type from their name, how the two event handlers compare a stored
 * value with an expected one, and how the diary and contact texts are saved. The storage handler
 * reads the settings store, while the memory handler works on flags that KeyMemory holds and the
 * fixture clears. Both check when their object is shown and again on a direct call, then report
 * through events. Listeners have to be attached while the scene loads to count as authored.
 */
#include "LocalDataFixture.h"

#include "core/DataSaver.h"
#include "core/KeyMemoryEventHandler.h"
#include "core/KeyStorage.h"
#include "core/KeyStorageEventHandler.h"

using namespace halden;
using halden::testing::LocalDataFixture;

// Float is also the answer for a key with no known ending, so the type alone can't tell whether a
// key may be written. HasWritableSuffix makes that difference: SCORE_F and LEVEL_X are both Float,
// but just the first is writable.
TEST(KeyStorage, TypeRuleLooksAtTheLastCharacterOnlyAndIsCaseSensitive) {
    struct Case { const char* key; KeyType type; bool writable; };
    for (auto c : {Case{"GAME_DONE_I", KeyType::Integer, true}, Case{"NAME_S", KeyType::String, true},
                   Case{"SCORE_F", KeyType::Float, true}, Case{"SCOREI", KeyType::Integer, true},
                   Case{"name_s", KeyType::Float, false}, Case{"LEVEL_X", KeyType::Float, false}, Case{"", KeyType::Float, false}}) {
        EXPECT_EQ(KeyStorage::CheckType(c.key), c.type) << c.key;
        EXPECT_EQ(KeyStorage::HasWritableSuffix(c.key), c.writable) << c.key;
    }
}

class KeyStorageEventHandlerTest : public LocalDataFixture {
protected:
    struct Counts { int exist = 0, missing = 0, equals = 0, differs = 0; };
    // A handler on a hidden object, wired as a scene would (authored listeners).
    KeyStorageEventHandler* Build(const std::string& key, const std::string& expected, Counts& counts, bool withPresence = true) {
        // The listeners hold a reference to the caller's counters, so those must outlive the calls
        // made on the handler.
        KeyStorageEventHandler* h = nullptr;
        harness.Load([&](engine::Scene&) {
            auto* o = engine::Object::Create("Checker");
            h = o->AddComponent<KeyStorageEventHandler>();
            h->keyName = key;
            h->valueKey = expected;
            // Without this step the two presence events stay unset, which lets a test look at the
            // value check alone.
            if (withPresence) {
                h->onKeyExist.emplace().AddListener([&] { ++counts.exist; });
                h->onKeyDoesntExit.emplace().AddListener([&] { ++counts.missing; });
            }
            h->onKeyEquals.emplace().AddListener([&] { ++counts.equals; });
            h->onKeyDoesntEquals.emplace().AddListener([&] { ++counts.differs; });
            // The object is hidden within the load so that the check on showing doesn't run by
            // itself. A test either calls CallEvent or activates the object.
            o->SetActive(false);
        });
        return h;
    }
};

// A missing float key reads as 0.1, and the fixture's es-CO locale writes it with a comma, hence
// "0,1". The comparison goes on after the key is found missing, so both events fire.
TEST_F(KeyStorageEventHandlerTest, MissingFloatKeyComparesAsPointOneInTheLocaleForm) {
    Counts c;
    auto* h = Build("NEVER_WRITTEN_F", "0,1", c);
    h->CallEvent();
    EXPECT_EQ(c.missing, 1);
    EXPECT_EQ(c.equals, 1);
}

// The stored integer 3 is compared as the text "3". Showing the object waits for the next frame
// even with delay 0, whereas CallEvent answers at once.
TEST_F(KeyStorageEventHandlerTest, ChecksByTypeWhenShownAfterItsDelayAtTheEarliestNextFrame) {
    ASSERT_TRUE(Store().SetInt("ACT_I", 3).Ok());
    Counts c;
    auto* h = Build("ACT_I", "3", c);
    h->GetObject()->SetActive(true);
    EXPECT_EQ(c.exist, 0) << "delay 0 still waits a frame";
    harness.Step();
    EXPECT_EQ(c.exist, 1);
    EXPECT_EQ(c.equals, 1);
    h->valueKey = "4";
    h->CallEvent();
    EXPECT_EQ(c.differs, 1);
}

TEST_F(KeyStorageEventHandlerTest, ConfigurationErrorsAreLoggedWithTheObjectName) {
    Counts c;
    auto* h = Build("", "x", c);
    h->CallEvent();
    EXPECT_TRUE(harness.Log().Contains("La llave esta vacia Checker"));

    Counts d;
    auto* noValue = Build("THING_S", "", d, /*withPresence=*/false);
    noValue->CallEvent();
    EXPECT_TRUE(harness.Log().Contains("La valor de la llave es nula Checker"));
    EXPECT_EQ(d.equals + d.differs, 0);
}

// The stored value matches, but the listener was added after the load and isn't an authored one,
// so the comparison is skipped and the count stays at 0.
TEST_F(KeyStorageEventHandlerTest, EqualityRunsOnlyWithAuthoredListeners) {
    ASSERT_TRUE(Store().SetString("THING_S", "si").Ok());
    KeyStorageEventHandler* h = nullptr;
    harness.Load([&](engine::Scene&) { h = engine::Object::Create("C")->AddComponent<KeyStorageEventHandler>(); });
    h->keyName = "THING_S";
    h->valueKey = "si";
    int equals = 0;
    h->onKeyExist.emplace();
    h->onKeyDoesntExit.emplace();
    h->onKeyEquals.emplace().AddListener([&] { ++equals; });  // added at run time
    h->CallEvent();
    EXPECT_EQ(equals, 0);
}

// The object is active when the scene loads, so a first check runs there. The flag hasn't been set
// and the handler expects true, which counts as a difference. SetValueAndCall then stores the flag
// and checks again in one step.
TEST_F(LocalDataFixture, KeyMemoryHandlerSetsAndChecksRunFlags) {
    KeyMemoryEventHandler* h = nullptr;
    int equals = 0, differs = 0;
    harness.Load([&](engine::Scene&) {
        h = engine::Object::Create("M")->AddComponent<KeyMemoryEventHandler>();
        h->nameData = std::make_shared<KeyMemoryData>("SEEN_INTRO");
        h->valueEquals = true;
        h->onEquals.emplace().AddListener([&] { ++equals; });
        h->onDoesntEquals.emplace().AddListener([&] { ++differs; });
    });
    EXPECT_EQ(differs, 1) << "checked when shown";
    h->SetValueAndCall(true);
    EXPECT_EQ(equals, 1);
    h->SetValueAndCall(false);
    EXPECT_EQ(differs, 2);
    KeyMemory::PushKey("", true);
    EXPECT_TRUE(harness.Log().Contains("La Llave no puede estar Vacia"));
}

// The two kinds of text count as saved by different rules. Notes need a text that isn't empty,
// while for numbers an empty text is enough.
TEST_F(LocalDataFixture, DataSaverKeepsNotesAndNumbersAsTexts) {
    EXPECT_FALSE(DataSaver::HasNotesSaved());
    DataSaver::SaveNotes("");
    EXPECT_FALSE(DataSaver::HasNotesSaved()) << "an empty diary text is not saved notes";
    DataSaver::SaveNumbers("");
    EXPECT_TRUE(DataSaver::HasNumbersSaved()) << "an empty contacts text counts as saved";
    DataSaver::SaveNotes(R"({"notes":[]})");
    EXPECT_EQ(DataSaver::LoadNotesJsonData(), R"({"notes":[]})");
    EXPECT_EQ(DataSaver::LoadNumbersJsonData(), "");
}
