/*
 * Checks how a label's text is typed out letter by letter over time, and how a run ends by
 * finishing, stopping or hiding. Make builds a scene with one label and counts end notices in a
 * shared counter, At moves the clock to a moment measured from the start of the run, and Shown
 * reads what is visible. A test that makes a second run must reset the counter and the clock
 * itself.
 */
#include "chat/TypingAnimator.h"

#include "engine/ui/Text.h"
#include "tests/accounts/AccountsFixture.h"

#include <gtest/gtest.h>

namespace halden {
namespace {

using engine::Object;

class TypingAnimatorTest : public testing::AccountsFixture {
protected:
    // A shown label with a typing text; frames of 0.05 s from here on.
    TypingAnimator* Make(bool invokeAtEnd = true, bool startOnShow = false, const std::string& own = "") {
        TypingAnimator* typing = nullptr;
        harness.Load([&](engine::Scene&) {
            Object* o = Object::Create("Line");
            // A line that types on being shown starts hidden, so that the test's own SetActive
            // triggers the first run.
            o->SetActive(!startOnShow);
            o->AddComponent<engine::Text>()->text = own;
            typing = o->AddComponent<TypingAnimator>();
            typing->invokeActionAtEnd = invokeAtEnd;
            typing->starOnAwake = startOnShow;
            typing->OnComplitedText.AddListener([this] { ++ended; });
        });
        harness.Step();
        return typing;
    }
    std::string Shown(TypingAnimator* t) { return t->textCompo()->text; }
    // Runs until `seconds` after the moment the run started.
    void At(float seconds) {
        // Only time passed through At is counted. Frames run directly on the harness leave elapsed
        // unchanged, so a test can wait first and still measure the next run from zero.
        harness.RunFor(seconds - elapsed, 0.01f);
        elapsed = seconds;
    }

    int ended = 0;
    float elapsed = 0;
};

TEST_F(TypingAnimatorTest, AFourLetterTextAppearsOneLetterPerIntervalAndIsWholeAfterFourIntervals) {
    for (bool invokeAtEnd : {true, false}) {
        SCOPED_TRACE(invokeAtEnd);
        ended = 0;
        elapsed = 0;
        TypingAnimator* t = Make(invokeAtEnd);
        t->StartAnimation("Hola");
        EXPECT_EQ(Shown(t), "");
        // Letters are due every 0.4 s, at 0.4, 0.8, 1.2 and 1.6 s. The samples at 1.55 and 1.65 s
        // close in on the last one from both sides.
        const std::pair<float, const char*> samples[] = {{0.2f, ""}, {0.6f, "H"}, {1.0f, "Ho"}, {1.4f, "Hol"}, {1.55f, "Hol"}};
        for (auto [time, text] : samples) {
            At(time);
            EXPECT_EQ(Shown(t), text) << "at " << time << " s";
        }
        EXPECT_EQ(ended, 0);
        At(1.65f);
        EXPECT_EQ(Shown(t), "Hola");
        EXPECT_FALSE(t->IsTyping());
        At(3.0f);
        EXPECT_EQ(ended, invokeAtEnd ? 1 : 0) << "the end notice comes once, and only when asked for";
    }
}

TEST_F(TypingAnimatorTest, AccentedLettersAndOpeningMarksCountAsOneCharacterEach) {
    TypingAnimator* t = Make();
    t->speedText = 0.1f;
    t->StartAnimation("¿Sí?");
    // "¿" and "í" take two bytes each in UTF-8, so typing byte by byte would show broken text and
    // need more than four intervals.
    const std::pair<float, const char*> samples[] = {{0.15f, "¿"}, {0.25f, "¿S"}, {0.35f, "¿Sí"}, {0.45f, "¿Sí?"}};
    for (auto [time, text] : samples) {
        At(time);
        EXPECT_EQ(Shown(t), text) << "at " << time << " s";
    }
    EXPECT_EQ(ended, 1);
}

TEST_F(TypingAnimatorTest, AHiddenTextDoesNotStartAndHidingOrStoppingEndsTheRunWhereItIs) {
    TypingAnimator* t = Make();
    t->GetObject()->SetActive(false);
    t->StartAnimation("Hola");
    harness.RunFor(2.0f, 0.05f);
    EXPECT_EQ(Shown(t), "") << "nothing types while the line is hidden";

    t->GetObject()->SetActive(true);
    t->StartAnimation("Hola");
    At(0.9f);
    EXPECT_EQ(Shown(t), "Ho");
    t->StopAnimation();
    At(3.0f);
    EXPECT_EQ(Shown(t), "Ho") << "a stopped run keeps what it showed";
    EXPECT_EQ(ended, 0);

    t->StartAnimation("Hola");
    harness.RunFor(0.5f, 0.05f);
    // One letter was shown after 0.5 s. Showing the line again must neither resume the run nor
    // start a new one.
    t->GetObject()->SetActive(false);
    t->GetObject()->SetActive(true);
    harness.RunFor(3.0f, 0.05f);
    EXPECT_EQ(Shown(t), "H") << "hiding the line ends its run";
    EXPECT_EQ(ended, 0);
}

TEST_F(TypingAnimatorTest, StartOnShowTypesTheLabelsOwnTextEachTimeItIsShown) {
    TypingAnimator* t = Make(true, true, "Hey");
    t->speedText = 0.1f;
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        t->GetObject()->SetActive(true);
        EXPECT_EQ(Shown(t), "");
        harness.RunFor(1.0f, 0.05f);
        EXPECT_EQ(Shown(t), "Hey");
        // The counter is not reset between showings, so it equals the number of runs completed.
        EXPECT_EQ(ended, showing);
        t->GetObject()->SetActive(false);
    }
}

TEST_F(TypingAnimatorTest, ASecondRunStartedEarlyRunsAlongsideTheFirstAndBothReportTheirEnd) {
    TypingAnimator* t = Make();
    t->StartAnimation("Hola");
    At(0.5f);
    t->StartAnimation("Sí");  // 0.8 s long: ends at 1.3 s, the first at 1.6 s
    At(1.4f);
    EXPECT_EQ(ended, 1);
    At(1.7f);
    // Both runs write the same label, and the first one types its last letter at 1.6 s, so its
    // whole text is what remains.
    EXPECT_EQ(Shown(t), "Hola");
    EXPECT_EQ(ended, 2);
}

} // namespace
} // namespace halden
