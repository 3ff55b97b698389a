// The umbrella game: the cloud's mood, the right umbrella stopping the rain once, wrong umbrellas
// letting it through, and the success screen after the eleventh right umbrella.
#include "engine/core/RectTransform.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/umbrella/DraggableUmbrella.h"
#include "games/umbrella/GameControllerUmbrella.h"
#include "games/umbrella/RainController.h"
#include "games/umbrella/UmbrellaHandler.h"
#include "moods/SummaryController.h"
#include "platform/system/Random.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using halden::GameControllerUmbrella;
using halden::MoodColorSettings;

// Answers "ActiveAnimation" the way the tween animation components do, and counts it.
class AnimationProbe : public Component {
public:
    // Declaring the copy constructor suppresses the implicit default one, so the default has to be
    // spelled out as well.
    AnimationProbe() = default;
    AnimationProbe(const AnimationProbe&) = default;
    int played = 0;
    void ActiveAnimation() { ++played; }

protected:
    // The handler is found by this string, so it must stay the name the game sends; otherwise
    // played would remain 0.
    void Awake() override { AddMessage("ActiveAnimation", &AnimationProbe::ActiveAnimation); }
};

constexpr Color kBlue = Color::FromRgb(0x3E6FD8);
constexpr Color kRed = Color::FromRgb(0xD64545);

// Each test calls Build before anything else: until then the scene pointers are null and umbrellas
// is empty.
class UmbrellaGameTest : public ::testing::Test {
protected:
    // Three moods; the third shares the first one's colour.
    void Build(std::vector<MoodColorSettings> moods = {{"Tristeza", "Hablar con alguien", kBlue},
                                                       {"Enojo", "Respirar hondo", kRed},
                                                       {"Soledad", "Buscar compañía", kBlue}}) {
        // A fixed seed repeats the same draws in each run. The tests still ask the game for its
        // current mood instead of relying on a particular one.
        platform::Random::Seed(3);
        h.Load([&](Scene&) {
            Object* canvas = Object::CreateUI("Canvas");
            canvas->AddComponent<Canvas>();
            Object* rainObject = Object::CreateUI("Rain", canvas);
            // The rain is centred 1000 units above the slots, which sit at y -600. Half its height
            // is 200 and half an umbrella's is 100, so nothing touches until a test moves an
            // umbrella.
            rainObject->GetRectTransform()->anchoredPosition = {0, 400};
            rainObject->GetRectTransform()->sizeDelta = {400, 400};
            rainObject->AddComponent<CanvasGroup>();
            auto* area = rainObject->AddComponent<BoxCollider2D>();
            area->size = {400, 400};
            area->isTrigger = true;
            rainArea = area;
            through = Object::CreateUI("Through", canvas);
            // Hidden at first, like the correct and success objects below, so that finding it
            // active later shows the game turned it on.
            through->SetActive(false);
            rainObject->AddComponent<halden::RainController>()->throughUmbrellaRainEffect = through;

            Object* cloudObject = Object::CreateUI("Cloud", canvas);
            cloud = cloudObject->AddComponent<Image>();
            probe = cloudObject->AddComponent<AnimationProbe>();
            name = Object::CreateUI("Name", cloudObject)->AddComponent<Text>();
            correct = Object::CreateUI("Correct", canvas);
            correct->SetActive(false);
            success = Object::CreateUI("Success", canvas);
            success->SetActive(false);
            auto* summary = canvas->AddComponent<halden::SummaryController>();
            summary->sucesfullyScreen = success;

            Object* shelf = Object::CreateUI("Umbrellas", canvas);
            for (size_t i = 0; i < moods.size(); ++i) {
                Object* slot = Object::CreateUI("Slot" + std::to_string(i), shelf);
                // Three slots land at x -300, 0 and 300. The umbrella is a child of its slot and
                // measures its own anchored position from there.
                slot->GetRectTransform()->anchoredPosition = {float(i) * 300 - 300, -600};
                Object* u = Object::CreateUI("Umbrella", slot);
                u->GetRectTransform()->sizeDelta = {200, 200};
                u->AddComponent<Image>();
                u->AddComponent<BoxCollider2D>()->size = {200, 200};
                u->GetComponent<BoxCollider2D>()->isTrigger = true;
                Object::CreateUI("Text", u)->AddComponent<Text>();
                u->AddComponent<halden::UmbrellaHandler>();
                u->AddComponent<halden::DraggableUmbrella>();
                umbrellas.push_back(u);
            }
            Object* gameObject = Object::CreateUI("Game", canvas);
            game = gameObject->AddComponent<GameControllerUmbrella>();
            game->colors = moods;
            game->rain = rainObject;
            game->cloud = cloud;
            game->textCloud = name;
            game->correctEffect = correct;
            game->summaryController = summary;
        });
        h.Step();
    }
    // The umbrella of a colour other than the cloud's, or of the cloud's.
    Object* UmbrellaFor(bool right) {
        // Takes the first umbrella whose match with the cloud's colour equals `right`. With a blue
        // cloud, true gives umbrella 0 even if the mood is Soledad, because only colours are
        // compared, and false gives the red umbrella 1.
        for (Object* u : umbrellas)
            if ((u->GetComponent<Image>()->color == game->CurrentColorSettings().ColorMood) == right) return u;
        return nullptr;
    }
    // Umbrella and rain have different parents, so the move uses the world position; the rain's
    // anchored position would be read relative to the slot.
    void IntoTheRain(Object* u) { u->GetRectTransform()->SetPosition(rainArea->GetTransform()->position()); }
    // Zero is the slot's own place, not the middle of the canvas.
    void OutOfTheRain(Object* u) { u->GetRectTransform()->anchoredPosition = {0, 0}; }

    engine::testing::Harness h;
    BoxCollider2D* rainArea = nullptr;
    Object* through = nullptr;
    Image* cloud = nullptr;
    AnimationProbe* probe = nullptr;
    Text* name = nullptr;
    Object* correct = nullptr;
    Object* success = nullptr;
    GameControllerUmbrella* game = nullptr;
    std::vector<Object*> umbrellas;
};

TEST_F(UmbrellaGameTest, TheFirstMoodShowsWhenTheScreenOpensAndEachUmbrellaWearsItsMood) {
    Build();
    EXPECT_EQ(game->count, 11);
    EXPECT_FALSE(name->text.empty());
    EXPECT_EQ(name->text, game->CurrentColorSettings().NameMood);
    EXPECT_EQ(cloud->color, game->CurrentColorSettings().ColorMood);
    // Both arrays follow the order of Build's default moods and are indexed by umbrella, so a mood
    // added there needs an entry in each.
    const char* solutions[] = {"Hablar con alguien", "Respirar hondo", "Buscar compañía"};
    const Color colours[] = {kBlue, kRed, kBlue};
    for (size_t i = 0; i < umbrellas.size(); ++i) {
        EXPECT_EQ(umbrellas[i]->GetComponent<Image>()->color, colours[i]);
        EXPECT_EQ(umbrellas[i]->GetComponentInChildren<Text>()->text, solutions[i]);
    }
}

TEST_F(UmbrellaGameTest, TheRightUmbrellaHeldInTheRainCountsOnceAndAWrongOneLetsTheRainThrough) {
    Build();
    Object* wrong = UmbrellaFor(false);
    IntoTheRain(wrong);
    h.Step(3);
    EXPECT_TRUE(through->ActiveSelf());
    EXPECT_EQ(game->count, 11);
    OutOfTheRain(wrong);
    h.Step(3);

    Object* right = UmbrellaFor(true);
    IntoTheRain(right);
    h.Step(3);
    EXPECT_FALSE(through->ActiveSelf());
    EXPECT_TRUE(correct->ActiveSelf());
    EXPECT_FALSE(rainArea->IsEnabled());
    // Held there: the mood changes once, 0.9 s later, and the rain comes back 0.4 s after that.
    h.RunFor(0.85f);
    // The checks bracket both delays: about 0.85 s and 0.95 s after contact for the change at 0.9
    // s, then about 1.25 s and 1.45 s for the rain's return at 1.3 s. The three frames stepped
    // above add a little to each.
    EXPECT_EQ(game->count, 11);
    h.RunFor(0.1f);
    EXPECT_EQ(game->count, 10);
    EXPECT_FALSE(rainArea->IsEnabled());
    h.RunFor(0.3f);
    // The umbrella has not left the rain, so a second drop here would mean that one contact was
    // counted again.
    EXPECT_EQ(game->count, 10);
    h.RunFor(0.2f);
    EXPECT_TRUE(rainArea->IsEnabled());
    EXPECT_FLOAT_EQ(rainArea->GetComponent<CanvasGroup>()->alpha, 1);
}

TEST_F(UmbrellaGameTest, TwoMoodsOfOneColourAreRightForEachOthersCloud) {
    // Enojo comes last here so that pop_back removes the only red mood.
    Build({{"Tristeza", "Hablar con alguien", kBlue}, {"Soledad", "Buscar compañía", kBlue}, {"Enojo", "Respirar hondo", kRed}});
    game->colors.pop_back();  // from now on the cloud shows Tristeza or Soledad
    h.RunFor(0.1f);
    // The first mood was drawn while Enojo was still in the list. If it came up, one right red
    // answer moves the game on to a blue mood.
    if (game->CurrentColorSettings().ColorMood != kBlue) {
        EXPECT_TRUE(game->CheckCloudIsCorrect(kRed));
        // Longer than the 0.9 s and 0.4 s delays together, so the next answer meets a new mood
        // with the rain back.
        h.RunFor(1.5f);
    }
    // Either blue umbrella must be accepted whichever blue mood is showing, so the fixed order 0,
    // 1, 0 needs no look at the cloud.
    for (Object* u : {umbrellas[0], umbrellas[1], umbrellas[0]}) {
        EXPECT_TRUE(game->CheckCloudIsCorrect(u->GetComponent<Image>()->color)) << game->CurrentColorSettings().NameMood;
        h.RunFor(1.5f);
    }
    // This blue differs in alpha alone, so the comparison includes alpha and does not forgive a
    // gap that small.
    EXPECT_FALSE(game->CheckCloudIsCorrect(kBlue.WithAlpha(0.99f)));
}

TEST_F(UmbrellaGameTest, TheEleventhRightUmbrellaPlaysTheCloudsAnimationAndShowsTheSuccessScreen) {
    Build();
    for (int i = 1; i <= 11; ++i) {
        SCOPED_TRACE(i);
        // Checked at the start of each round, the last time after ten right umbrellas, so the
        // screen cannot come early.
        EXPECT_FALSE(success->ActiveSelf());
        // Looked up again each round because the cloud's colour may have changed.
        Object* right = UmbrellaFor(true);
        ASSERT_NE(right, nullptr);
        IntoTheRain(right);
        h.Step(2);
        // The same umbrella may be right again next round, and it has to enter the rain anew to
        // count.
        OutOfTheRain(right);
        h.RunFor(1.5f);
        EXPECT_EQ(game->count, 11 - i);
    }
    EXPECT_TRUE(success->ActiveSelf());
    // One play over eleven right answers: the earlier ten must not trigger the animation.
    EXPECT_EQ(probe->played, 1);
}

TEST_F(UmbrellaGameTest, AnUmbrellaIsDraggedWithTheFingerAndGlidesBackWhenLetGo) {
    Build();
    Object* right = UmbrellaFor(true);
    const Vector2 home = right->GetRectTransform()->anchoredPosition;
    const Vector3 from = right->GetTransform()->position(), to = rainArea->GetTransform()->position();
    InputSimulator input;
    input.PointerDown({from.x, from.y});
    h.Step();
    // Ten equal moves with a frame after each, as a finger would travel; the last one, at 10/10,
    // ends on the rain's centre.
    for (int i = 1; i <= 10; ++i) {
        Vector3 p = from + (to - from) * (i / 10.0f);
        input.PointerMove({p.x, p.y});
        h.Step();
    }
    h.Step(3);
    // The finger is still down, so the umbrella counts while it is held, without being dropped.
    EXPECT_TRUE(correct->ActiveSelf());
    input.PointerUp({to.x, to.y});
    h.RunFor(0.5f);
    // Exact equality: the glide has to end on the starting position, not merely near it.
    EXPECT_EQ(right->GetRectTransform()->anchoredPosition, home);
    // Slots were created in the order of umbrellas, so an equal index means that the drag left the
    // shelf's order as it was.
    EXPECT_EQ(right->Parent()->GetSiblingIndex(), std::find(umbrellas.begin(), umbrellas.end(), right) - umbrellas.begin());
}

} // namespace
