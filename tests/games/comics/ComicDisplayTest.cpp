// The comic viewer: what each page shows, paging by the buttons' operations and by swiping, the
// typing of each page's text, the emotion picture and the page dots.

#include "games/comics/ComicDisplay.h"
#include "games/comics/SwiperDetection.h"

#include "chat/TypingAnimator.h"
#include "engine/core/Object.h"
#include "engine/input/InputSimulator.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/ContentColorPageIndicator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Object;
using engine::Ref;
using halden::Comic;
using halden::ComicDisplay;

// Runs a ComicDisplay in the test harness and checks what is active, typed and lit as its pages
// turn. Build makes the scene, hands the objects to the display's fields and steps once, so the
// Viewer it returns is already on page 0. The tests then turn pages by calling netxPg and backPg,
// or with simulated pointer input that the SwiperDetection on the same panel reacts to. They read
// the outcome through the Viewer's plain pointers into the harness's scene, so the harness has to
// stay alive as long as the Viewer is used.
constexpr float kSpeed = 0.25f;  // seconds per character, exact in binary

// Owns nothing. `emotions` keeps the order of creation and `dots` the order of the pages, so
// dots[i] belongs to page i.
struct Viewer {
    ComicDisplay* display = nullptr;
    halden::SwiperDetection* swiper = nullptr;
    engine::Text* said = nullptr;
    engine::Text* name = nullptr;
    Object *next = nullptr, *back = nullptr, *end = nullptr, *box = nullptr, *lumo = nullptr, *second = nullptr, *marker = nullptr;
    std::vector<Object*> emotions;
    std::vector<halden::BasePageIndicator*> dots;
};

// A viewer of `pages`, with emotion pictures named "ana-calma" and "ana-enojo".
Viewer Build(engine::testing::Harness& h, std::vector<Comic> pages) {
    Viewer v;
    h.Load([&](engine::Scene&) {
        Object* panel = Object::CreateUI("Viewer");
        auto make = [&](const std::string& n) { return Object::CreateUI(n, panel); };
        v.next = make("Next");
        v.back = make("Back");
        v.end = make("End");
        v.box = make("TextBox");
        Object* said = Object::CreateUI("Text", v.box);
        v.said = said->AddComponent<engine::Text>();
        auto* typing = said->AddComponent<halden::TypingAnimator>();
        typing->speedText = kSpeed;
        v.name = make("Name")->AddComponent<engine::Text>();
        for (const char* e : {"ana-calma", "ana-enojo"}) v.emotions.push_back(make(e));
        v.marker = make("Dots");
        std::vector<Ref<halden::BasePageIndicator>> dots;
        for (size_t i = 0; i < pages.size(); ++i) {
            Object* dot = Object::CreateUI("Dot", v.marker);
            auto* indicator = dot->AddComponent<halden::ContentColorPageIndicator>();
            // The indicator and its Image sit on the same object, but the link between them is
            // still set by hand.
            indicator->imageComp = Ref<engine::Image>(dot->AddComponent<engine::Image>());
            dots.push_back(Ref<halden::BasePageIndicator>(indicator));
            v.dots.push_back(indicator);
        }
        v.lumo = make("Lumo");
        v.second = make("Second");
        // The fields are filled after AddComponent has returned, so the display can use them no
        // earlier than that. The step at the end of Build is what brings up the first page.
        v.display = panel->AddComponent<ComicDisplay>();
        v.display->comic = pages;
        v.display->Indicator = dots;
        v.display->btnNet = Ref<Object>(v.next);
        v.display->btnBack = Ref<Object>(v.back);
        v.display->btnEnd = Ref<Object>(v.end);
        v.display->dialogo = Ref<halden::TypingAnimator>(typing);
        v.display->nameText = Ref<engine::Text>(v.name);
        v.display->CanvaText = Ref<Object>(v.box);
        for (Object* e : v.emotions) v.display->emociones.push_back(Ref<Object>(e));
        v.display->lumoDespedida = Ref<Object>(v.lumo);
        v.display->personaje2Despedida = Ref<Object>(v.second);
        v.display->pgMarker = Ref<Object>(v.marker);
        // The swiper is given no reference to the display here; sharing the panel is all that ties
        // the two together.
        v.swiper = panel->AddComponent<halden::SwiperDetection>();
    });
    h.Step();
    return v;
}

// Three is the smallest count that has a first, a middle and a last page. Each entry is name,
// artwork, text.
std::vector<Comic> ThreePages() {
    return {{"Ana", "ana-calma", "Hola"}, {"Lumo", "ana-enojo", "Bien"}, {"Ana", "ana-calma", "Chao"}};
}

// What a page shows: (next, back, text box, end, both farewell figures, page marker).
struct Shown {
    bool next, back, box, end, farewell, marker;
};
// Reads each object's own active flag. The two farewell figures fold into one value, which is true
// only when both are on.
Shown Look(const Viewer& v) {
    return {v.next->ActiveSelf(), v.back->ActiveSelf(), v.box->ActiveSelf(), v.end->ActiveSelf(),
            v.lumo->ActiveSelf() && v.second->ActiveSelf(), v.marker->ActiveSelf()};
}
// Uses EXPECT throughout, so one wrong page reports every field that differs and not just the
// first.
void ExpectLook(const Viewer& v, Shown want, const std::string& where) {
    Shown got = Look(v);
    EXPECT_EQ(got.next, want.next) << where << ": next";
    EXPECT_EQ(got.back, want.back) << where << ": back";
    EXPECT_EQ(got.box, want.box) << where << ": text box";
    EXPECT_EQ(got.end, want.end) << where << ": end";
    EXPECT_EQ(got.farewell, want.farewell) << where << ": farewell figures";
    EXPECT_EQ(got.marker, want.marker) << where << ": page marker";
}

TEST(ComicDisplay, EachPageShowsItsButtonsAndTheLastPageEndsTheComicForGood) {
    engine::testing::Harness h;
    Viewer v = Build(h, ThreePages());
    ASSERT_EQ(v.display->Page(), 0);
    ExpectLook(v, {true, false, true, false, false, true}, "first page");
    EXPECT_EQ(v.name->text, "Ana");

    v.display->netxPg();
    h.Step();
    ExpectLook(v, {true, true, true, false, false, true}, "middle page");
    EXPECT_EQ(v.name->text, "Lumo");

    v.display->netxPg();
    h.Step();
    ExpectLook(v, {false, false, false, true, true, false}, "last page");

    // Next and back both keep the last page.
    v.display->netxPg();
    // From the last page, index 2, next would run past the end and back would land on page 1. The
    // page has to stay 2 after both.
    v.display->backPg();
    h.Step();
    EXPECT_EQ(v.display->Page(), 2);
    ExpectLook(v, {false, false, false, true, true, false}, "last page again");
}

TEST(ComicDisplay, AComicOfOnePageShowsTheEndAndTheFarewellAtOnce) {
    engine::testing::Harness h;
    // The only page is first and last at once, and the last page's look wins: no next button, and
    // the end shown without a press.
    Viewer v = Build(h, {{"Ana", "ana-calma", "Hola"}});
    ExpectLook(v, {false, false, false, true, true, false}, "the only page");
}

TEST(ComicDisplay, BackFromTheFirstPageStaysThereAndTypesItsTextAgain) {
    engine::testing::Harness h;
    Viewer v = Build(h, ThreePages());
    // Checks fall in the middle of a character's time.
    h.RunFor(4.5f * kSpeed);
    ASSERT_EQ(v.said->text, "Hola");
    v.display->backPg();
    EXPECT_EQ(v.display->Page(), 0);
    // No frame runs between backPg and this check, so the call itself has to clear the text.
    EXPECT_EQ(v.said->text, "") << "the typing starts over";
    h.RunFor(2.5f * kSpeed);
    EXPECT_EQ(v.said->text, "Ho");
}

TEST(ComicDisplay, EveryPageTypesItsOwnTextAndTheLastRunStopsWhenThePageTurns) {
    engine::testing::Harness h;
    // The accented letters and "¿" take two bytes each in UTF-8, so typing has to advance by whole
    // characters: "Ña" is two characters but three bytes.
    Viewer v = Build(h, {{"Ana", "ana-calma", "Ñandú"}, {"Lumo", "ana-enojo", "¿Sí?"}, {"Ana", "ana-calma", "Fin"}});
    h.RunFor(2.5f * kSpeed);
    EXPECT_EQ(v.said->text, "Ña");
    // Turns the page with "ndú" still untyped, so the first run is cut off midway.
    v.display->netxPg();
    // The first page's run no longer writes: each step (in the middle of a character's time)
    // shows a beginning of the second text.
    h.RunFor(0.5f * kSpeed);
    const std::vector<std::string> steps = {"", "¿", "¿S", "¿Sí", "¿Sí?"};
    // Check k falls k + 0.5 characters' time after the turn: k = 0 sees nothing yet, k = 2 sees
    // "¿S", and k = 4 sees the whole text.
    for (size_t k = 0; k < steps.size(); ++k) {
        EXPECT_EQ(v.said->text, steps[k]) << "after " << k << " characters' time";
        h.RunFor(kSpeed);
    }
    EXPECT_EQ(v.said->text, "¿Sí?");
}

TEST(ComicDisplay, ThePageArtworkChoosesTheEmotionPictureAndTheDotFollowsThePage) {
    engine::testing::Harness h;
    // "ana-nada" matches neither picture. It is on the third of four pages so that the last page's
    // different look stays out of the check.
    Viewer v = Build(h, {{"Ana", "ana-calma", "a"}, {"Ana", "ana-enojo", "b"}, {"Ana", "ana-nada", "c"}, {"Ana", "ana-calma", "d"}});
    // Joins the names of all active pictures, so a picture left on from the page before would show
    // up as an extra name.
    auto shownEmotions = [&] {
        std::string s;
        for (Object* e : v.emotions)
            if (e->ActiveSelf()) s += e->name + " ";
        return s;
    };
    auto litDots = [&] {
        std::string s;
        for (size_t i = 0; i < v.dots.size(); ++i)
            if (v.dots[i]->State()) s += std::to_string(i);
        return s;
    };
    EXPECT_EQ(shownEmotions(), "ana-calma ");
    EXPECT_EQ(litDots(), "0");
    // The picture and the dot are checked with no step in between, so netxPg must update both
    // before it returns.
    v.display->netxPg();
    EXPECT_EQ(shownEmotions(), "ana-enojo ");
    EXPECT_EQ(litDots(), "1");
    v.display->netxPg();
    EXPECT_EQ(shownEmotions(), "") << "an artwork without a picture shows none";
    EXPECT_EQ(litDots(), "2");
}

// ---- swiping ----

struct SwipeCase {
    // Positive moves the finger right and turns back a page; negative moves it left and turns
    // forward.
    float dx;
    int page;      // the page after the move, from the middle page (1)
    const char* log;  // the line it writes, or ""
};

class Swipe : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(Swipe, TurnsAPageOnceTheFingerHasMovedFarEnoughBeforeItLifts) {
    const SwipeCase c = GetParam();
    engine::testing::Harness h;
    Viewer v = Build(h, ThreePages());
    // Starts from the middle page, where a turn either way is possible.
    v.display->netxPg();
    h.Step();
    engine::InputSimulator finger;
    finger.PointerDown({500, 900});
    h.Step();
    // The 4 px of vertical drift must not affect the result.
    finger.PointerMove({500 + c.dx, 904});
    h.Step();
    EXPECT_EQ(v.display->Page(), c.page) << "dx " << c.dx << ", finger still down";
    // Compares both ways: the word must be in the log when expected and absent otherwise. Wrapping
    // c.log in a std::string compares the characters, not the pointers.
    EXPECT_EQ(h.Log().Contains("izquierda"), std::string(c.log) == "izquierda");
    EXPECT_EQ(h.Log().Contains("derecha"), std::string(c.log) == "derecha");
    // After a turn, moving on with the same finger turns nothing more; short of the distance,
    // lifting the finger turns nothing.
    if (c.page != 1) {
        finger.PointerMove({500 + 3 * c.dx, 904});
        h.Step();
    }
    finger.PointerUp();
    h.Step();
    EXPECT_EQ(v.display->Page(), c.page) << "dx " << c.dx << ", one swipe turns one page";
}

// 19 and 20 px bracket the distance in both directions, so exactly 20 already counts. 140 covers
// far more than that in a single move.
INSTANTIATE_TEST_SUITE_P(Distances, Swipe,
                         ::testing::Values(SwipeCase{19, 1, ""}, SwipeCase{20, 0, "izquierda"}, SwipeCase{-19, 1, ""},
                                           SwipeCase{-20, 2, "derecha"}, SwipeCase{140, 0, "izquierda"}));

TEST(Swipe, AFingerLiftedShortOfTheDistanceTurnsNothingAndTheNextSwipeCountsFromItsOwnStart) {
    engine::testing::Harness h;
    Viewer v = Build(h, ThreePages());
    engine::InputSimulator finger;
    finger.PointerDown({300, 900});
    h.Step();
    finger.PointerMove({285, 900});
    h.Step();
    finger.PointerUp();
    h.Step();
    finger.PointerLeave();
    h.Step();
    EXPECT_EQ(v.display->Page(), 0);
    finger.PointerDown({600, 900});
    h.Step();
    // Had the first swipe's 15 px carried over, this would make 30 and turn the page.
    finger.PointerMove({585, 900});
    h.Step();
    EXPECT_EQ(v.display->Page(), 0) << "15 px from the new start";
    finger.PointerMove({580, 900});
    h.Step();
    EXPECT_EQ(v.display->Page(), 1);
}

} // namespace
