#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/AnimationChangePages.h"
#include "shell/AnimationUIController.h"
#include "shell/ContentColorPageIndicator.h"
#include "shell/ImagePageIndicator.h"
#include "shell/ItemCollection.h"
#include "shell/OutlinePageIndicator.h"
#include "shell/PageViewHandler.h"
#include "shell/ScrollRectItemFinder.h"
#include "shell/TextPageIndicator.h"
#include "tests/engine/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace halden;
using engine::Object;
using engine::Vector2;
using engine::Vector3;

namespace {

const engine::Color kCyan{0, 1, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// A page dot in the canvas, its image coloured by the indicator.
ContentColorPageIndicator* Dot(Object* parent, const std::string& name, float x = 0) {
    Object* o = uitest::MakeHitRect(name, parent, x, 100, 60, 60);
    auto* image = o->AddComponent<engine::Image>();
    auto* dot = o->AddComponent<ContentColorPageIndicator>();
    dot->imageComp = image;
    return dot;
}

struct PageView {
    PageViewHandler* view = nullptr;
    engine::Button* next = nullptr;
    engine::Button* previous = nullptr;
    std::vector<ContentColorPageIndicator*> dots;
    int finished = 0;
};

PageView BuildPageView(engine::testing::Harness& h, int pageCount) {
    PageView pv;
    h.Load([&](engine::Scene&) {
        Object* canvas = uitest::MakeCanvas();
        Object* root = uitest::MakeRect("Pages", canvas, 0, 0, 1080, 1920);
        std::vector<engine::Ref<engine::Image>> pages;
        for (int i = 0; i < pageCount; ++i) {
            Object* page = Object::CreateUI("Page" + std::to_string(i), root);
            page->GetRectTransform()->sizeDelta = {1000, 1500};
            page->GetRectTransform()->anchoredPosition = {i == 0 ? 0.0f : 1000.0f, 0};
            pages.emplace_back(page->AddComponent<engine::Image>());
        }
        Object* row = uitest::MakeRect("IndicatorPanel", root, 0, 0, 1080, 200);
        for (int i = 0; i < pageCount; ++i) pv.dots.push_back(Dot(row, "Dot" + std::to_string(i), 100.0f * i));
        pv.next = uitest::MakeHitRect("Next", canvas, 800, 0, 200, 140)->AddComponent<engine::Button>();
        pv.previous = uitest::MakeHitRect("Previous", canvas, 0, 0, 200, 140)->AddComponent<engine::Button>();
        pv.view = root->AddComponent<PageViewHandler>();
        pv.view->pages = pages;
        pv.view->btnNext = pv.next;
        pv.view->btnPrevious = pv.previous;
    });
    pv.view->onReachFinish.AddListener([&pv] { ++pv.finished; });
    h.Step();
    return pv;
}

float PageX(PageView& pv, int i) { return pv.view->pages[i]->GetRectTransform()->anchoredPosition.x; }

} // namespace

TEST(BasePageIndicator, AnItemIsReportedOnceEachTimeItEntersTheMiddleBand) {
    engine::testing::Harness h;
    ContentColorPageIndicator* dot = nullptr;
    h.Load([&](engine::Scene&) { dot = Dot(uitest::MakeCanvas(), "Dot"); });
    int reports = 0;
    dot->onMiddleScreen.AddListener([&](BasePageIndicator*) { ++reports; });
    h.RunFor(0.2f);  // past the start's second look
    struct Step { float x; int reportsAfter; };
    // h = 540: the band is 510 < x < 570.
    for (auto s : {Step{400, 0}, Step{511, 1}, Step{540, 1}, Step{569, 1}, Step{570, 1}, Step{700, 1}, Step{530, 2}, Step{530, 2}}) {
        dot->GetTransform()->SetPosition({s.x, 130, 0});
        h.RunFor(0.05f);
        EXPECT_EQ(reports, s.reportsAfter) << "x " << s.x;
    }
    dot->blockMiddle = true;
    dot->GetTransform()->SetPosition({100, 130, 0});
    h.RunFor(0.05f);
    dot->GetTransform()->SetPosition({540, 130, 0});
    h.RunFor(0.05f);
    EXPECT_EQ(reports, 2) << "blockMiddle never reports";
}

TEST(BasePageIndicator, AnItemInTheMiddleAtStartIsReportedAgainAfterATenthOfASecond) {
    engine::testing::Harness h;
    ContentColorPageIndicator* dot = nullptr;
    int reports = 0;
    h.Load([&](engine::Scene&) { dot = Dot(uitest::MakeCanvas(), "Dot"); });
    dot->GetTransform()->SetPosition({540, 130, 0});
    dot->onMiddleScreen.AddListener([&](BasePageIndicator*) { ++reports; });
    h.RunFor(0.08f);
    EXPECT_EQ(reports, 1);
    h.RunFor(0.2f);
    EXPECT_EQ(reports, 3) << "again at 0.1 s, then once more by the next physics step";
}

TEST(BasePageIndicator, EveryVariantShowsItsSelectedAndItsDefaultLook) {
    engine::testing::Harness h;
    auto on = engine::Sprite::CreateMissing("on");
    auto off = engine::Sprite::CreateMissing("off");
    ContentColorPageIndicator* color = nullptr;
    ImagePageIndicator* picture = nullptr;
    OutlinePageIndicator* outline = nullptr;
    TextPageIndicator* text = nullptr;
    h.Load([&](engine::Scene&) {
        Object* canvas = uitest::MakeCanvas();
        color = Dot(canvas, "Color");
        Object* p = uitest::MakeHitRect("Picture", canvas, 0, 0, 60, 60);
        p->AddComponent<engine::Image>();
        picture = p->AddComponent<ImagePageIndicator>();
        picture->spriteOnPage = on;
        picture->spriteOffPage = off;
        Object* o = uitest::MakeHitRect("Outline", canvas, 0, 0, 60, 60);
        o->AddComponent<engine::Image>();
        Object::CreateUI("Inside", o)->AddComponent<engine::Image>();
        outline = o->AddComponent<OutlinePageIndicator>();
        Object* t = uitest::MakeHitRect("Text", canvas, 0, 0, 60, 60);
        t->AddComponent<engine::Text>()->color = engine::Color::White();
        text = t->AddComponent<TextPageIndicator>();
    });
    std::vector<bool> changes;
    color->onStateChanged.AddListener([&](bool s) { changes.push_back(s); });
    for (bool state : {true, false}) {
        for (BasePageIndicator* i : std::initializer_list<BasePageIndicator*>{color, picture, outline, text}) i->SetState(state);
        h.RunFor(0.4f);
        EXPECT_EQ(color->GetComponent<engine::Image>()->color, state ? kCyan : kGrey);
        EXPECT_EQ(picture->GetComponent<engine::Image>()->sprite, state ? on : off);
        EXPECT_EQ(outline->GetComponent<engine::Image>()->color, state ? kCyan : kGrey);
        EXPECT_NEAR(outline->GetObject()->GetChild(0)->GetTransform()->localScale().x, state ? 0.9f : 1.0f, 1e-4);
        EXPECT_EQ(text->GetComponent<engine::Text>()->color, state ? engine::Color::Black() : engine::Color::White());
    }
    color->SetStateJustVisual(true);
    EXPECT_TRUE(color->State());
    EXPECT_EQ(changes, (std::vector<bool>{true, false})) << "SetStateJustVisual raises nothing";
}

TEST(ItemCollection, SelectionFollowsTheReportedItemWithOrWithoutDisablingTheOthers) {
    for (bool single : {true, false}) {
        engine::testing::Harness h;
        ItemCollection* items = nullptr;
        std::vector<ContentColorPageIndicator*> dots;
        uitest::Pointer pointer(h);
        h.Load([&](engine::Scene&) {
            Object* canvas = uitest::MakeCanvas();
            items = canvas->AddComponent<ItemCollection>();
            items->eventType = TypeCallEvent::onClick;
            items->disableOthersOnSelect = single;
            for (int i = 0; i < 3; ++i) {
                dots.push_back(Dot(canvas, "Item" + std::to_string(i), 150.0f * i));
                items->indicators.emplace_back(dots.back());
            }
            items->defaultIndicator = dots[1];
        });
        h.Step();
        EXPECT_EQ(items->currentIndicator, 1);
        EXPECT_EQ((std::vector<bool>{dots[0]->State(), dots[1]->State(), dots[2]->State()}), (std::vector<bool>{false, true, false}));
        pointer.Tap(dots[2]->GetObject());
        EXPECT_EQ(items->currentIndicator, 2);
        EXPECT_TRUE(dots[2]->State());
        EXPECT_EQ(dots[1]->State(), !single) << "single " << single;
        pointer.Tap(dots[2]->GetObject());
        EXPECT_EQ(dots[2]->State(), single) << "without disableOthersOnSelect a second report deselects";
    }
}

TEST(ItemCollection, NextAndPreviousMoveWithinTheListAndPlayTheAnimationOfTheIndex) {
    engine::testing::Harness h;
    ItemCollection* items = nullptr;
    AnimationUIController* anim = nullptr;
    engine::Button* next = nullptr;
    engine::Button* previous = nullptr;
    std::vector<ContentColorPageIndicator*> dots;
    uitest::Pointer pointer(h);
    h.Load([&](engine::Scene&) {
        Object* canvas = uitest::MakeCanvas();
        Object* strip = uitest::MakeRect("Strip", canvas, 0, 1000, 100, 100);
        strip->AddComponent<engine::Image>();
        anim = strip->AddComponent<AnimationUIController>();
        for (float x : {0.0f, -300.0f, -600.0f})
            anim->listAux.push_back({.animationType = TypeAnimation::Move, .targetPosition = {x, 1000, 0}, .timeAnimation = 0.1f});
        items = canvas->AddComponent<ItemCollection>();
        items->eventType = TypeCallEvent::onClick;
        items->animator = anim;
        for (int i = 0; i < 3; ++i) {
            dots.push_back(Dot(canvas, "Item" + std::to_string(i), 150.0f * i));
            items->indicators.emplace_back(dots.back());
        }
        items->defaultIndicator = dots[0];
        next = uitest::MakeHitRect("Next", canvas, 800, 0, 200, 140)->AddComponent<engine::Button>();
        previous = uitest::MakeHitRect("Previous", canvas, 0, 1700, 200, 140)->AddComponent<engine::Button>();
        items->btnNext = next;
        items->btnPrevious = previous;
    });
    h.Step();
    pointer.Tap(previous->GetObject());
    EXPECT_EQ(items->currentIndicator, 0) << "nothing before the first";
    pointer.Tap(next->GetObject());
    pointer.Tap(next->GetObject());
    h.RunFor(0.3f);
    EXPECT_EQ(items->currentIndicator, 2);
    EXPECT_TRUE(dots[2]->State()) << "its onClicked selected it";
    EXPECT_FALSE(dots[0]->State());
    EXPECT_FLOAT_EQ(anim->GetRectTransform()->anchoredPosition.x, -600);
    pointer.Tap(next->GetObject());
    EXPECT_EQ(items->currentIndicator, 2) << "nothing after the last";
}

TEST(PageViewHandler, NextSlidesThePagesAndAtTheLastPageBouncesDisablesNextAndReportsTheEnd) {
    engine::testing::Harness h;
    PageView pv = BuildPageView(h, 3);
    uitest::Pointer pointer(h);
    EXPECT_FALSE(pv.previous->interactable);
    EXPECT_TRUE(pv.dots[0]->State());
    pointer.Tap(pv.next->GetObject());
    EXPECT_EQ(pv.view->currentIndicator, 1);
    h.RunFor(0.35f);
    EXPECT_FLOAT_EQ(PageX(pv, 0), -1000);
    EXPECT_FLOAT_EQ(PageX(pv, 1), 0);
    EXPECT_TRUE(pv.dots[1]->State()) << "the dots follow when the move ends";
    EXPECT_FALSE(pv.dots[0]->State());
    EXPECT_TRUE(pv.previous->interactable);
    pointer.Tap(pv.next->GetObject());
    h.RunFor(0.35f);
    EXPECT_FALSE(pv.next->interactable) << "three pages: disabled after two steps";
    EXPECT_EQ(pv.finished, 0);

    pv.view->NextPage();
    h.RunFor(0.15f);
    EXPECT_NEAR(PageX(pv, 2), -250, 1) << "half way: the bounce's far point";
    h.RunFor(0.2f);
    EXPECT_FLOAT_EQ(PageX(pv, 2), 0);
    EXPECT_EQ(pv.view->currentIndicator, 2);
    EXPECT_EQ(pv.finished, 1);
}

TEST(PageViewHandler, PreviousAtTheFirstPageBouncesTheOtherWayAndInvokesNothing) {
    engine::testing::Harness h;
    PageView pv = BuildPageView(h, 3);
    pv.view->PreviousPage();
    h.RunFor(0.15f);
    EXPECT_NEAR(PageX(pv, 0), 250, 1);
    h.RunFor(0.2f);
    EXPECT_FLOAT_EQ(PageX(pv, 0), 0);
    EXPECT_EQ(pv.finished, 0);
    EXPECT_FALSE(pv.previous->interactable);
}

TEST(PageViewHandler, GoToSpecificPageStepsAQuarterOfTheTimeApartAndRefusesPagesOutside) {
    engine::testing::Harness h;
    PageView pv = BuildPageView(h, 4);
    pv.view->GoToSpecificPage(3);
    EXPECT_EQ(pv.view->currentIndicator, 1) << "the first step at once";
    h.RunFor(0.07f);
    EXPECT_EQ(pv.view->currentIndicator, 1);
    h.RunFor(0.03f);
    EXPECT_EQ(pv.view->currentIndicator, 2) << "0.075 s later";
    h.RunFor(0.08f);
    EXPECT_EQ(pv.view->currentIndicator, 3);
    h.RunFor(1.0f);
    EXPECT_EQ(pv.view->currentIndicator, 3);
    EXPECT_TRUE(pv.dots[3]->State());
    EXPECT_FLOAT_EQ(PageX(pv, 3), 0);
    pv.view->GoToSpecificPage(0);
    h.RunFor(1.0f);
    EXPECT_EQ(pv.view->currentIndicator, 0);
    for (int bad : {-1, 4}) {
        pv.view->GoToSpecificPage(bad);
        h.RunFor(0.5f);
        EXPECT_EQ(pv.view->currentIndicator, 0);
        EXPECT_TRUE(h.Log().Contains("La pagina " + std::to_string(bad) + " no existe en Pages"));
    }
}

TEST(AnimationChangePages, TheCardsSwapRolesAfterSixStepsAndTheFrontCardGoesBehind) {
    engine::testing::Harness h;
    AnimationChangePages* swap = nullptr;
    Object *a = nullptr, *b = nullptr;
    h.Load([&](engine::Scene&) {
        Object* canvas = uitest::MakeCanvas();
        a = Object::CreateUI("Back", canvas);
        b = Object::CreateUI("Front", canvas);
        swap = canvas->AddComponent<AnimationChangePages>();
        swap->rectTrasnformBack = a->GetRectTransform();
        swap->rectTrasnformFront = b->GetRectTransform();
    });
    int completed = 0;
    swap->onComplete.AddListener([&] { ++completed; });
    h.Step();
    swap->Animate();
    EXPECT_FLOAT_EQ(a->GetTransform()->localScale().x, 0.3f);
    h.RunFor(0.65f);
    EXPECT_EQ(b->GetRectTransform()->anchoredPosition, (Vector2{0, 500}));
    EXPECT_EQ(b->GetSiblingIndex(), 0) << "drawn behind once it is up";
    h.RunFor(1.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(b->GetRectTransform()->anchoredPosition, (Vector2{0, -700}));
    EXPECT_FLOAT_EQ(b->GetTransform()->localScale().x, 0.3f);
    EXPECT_FLOAT_EQ(a->GetTransform()->localScale().x, 1.0f);
    EXPECT_EQ(swap->rectTrasnformFront.Get(), a->GetRectTransform());
    EXPECT_EQ(swap->rectTrasnformBack.Get(), b->GetRectTransform());
}

TEST(ScrollRectItemFinder, SnapToBringsTheItemToTheViewsOriginAndTheAnimatedFormKeepsHeight62) {
    engine::testing::Harness h;
    ScrollRectItemFinder* finder = nullptr;
    Object* content = nullptr;
    Object* item = nullptr;
    h.Load([&](engine::Scene&) {
        Object* canvas = uitest::MakeCanvas();
        Object* view = uitest::MakeRect("View", canvas, 0, 0, 1080, 300);
        content = uitest::MakeRect("Content", view, 0, 0, 3000, 300);
        item = uitest::MakeRect("Item", content, 1500, 40, 100, 100);
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = content->GetRectTransform();
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        finder = view->AddComponent<ScrollRectItemFinder>();
    });
    h.Step();
    finder->SnapTo(item->GetRectTransform());
    EXPECT_EQ(content->GetRectTransform()->anchoredPosition, (Vector2{-1500, -40}));
    content->GetRectTransform()->anchoredPosition = {0, 0};
    finder->SnapToAnimated(item->GetRectTransform());
    h.RunFor(0.3f);
    EXPECT_EQ(content->GetRectTransform()->anchoredPosition, (Vector2{-1500, 62}));
}

TEST(ItemCollection, AnOnMiddleCollectionSelectsTheItemThatScrollsIntoTheMiddle) {
    engine::testing::Harness h;
    ItemCollection* items = nullptr;
    Object* strip = nullptr;
    std::vector<ContentColorPageIndicator*> dots;
    h.Load([&](engine::Scene&) {
        Object* canvas = uitest::MakeCanvas();
        strip = uitest::MakeRect("Strip", canvas, 0, 0, 1080, 200);
        items = canvas->AddComponent<ItemCollection>();
        items->eventType = TypeCallEvent::onMiddle;
        for (int i = 0; i < 3; ++i) {
            // 300 apart, the first one in the middle band (its position, the left edge, at 530).
            dots.push_back(Dot(strip, "Item" + std::to_string(i), 530.0f + 300.0f * i));
            items->indicators.emplace_back(dots.back());
        }
        items->defaultIndicator = dots[0];
    });
    h.RunFor(0.3f);
    EXPECT_EQ(items->currentIndicator, 0);
    EXPECT_TRUE(dots[0]->State());
    for (int k = 1; k < 3; ++k) {
        strip->GetRectTransform()->anchoredPosition.x = -300.0f * k;  // the strip scrolled by one item
        h.RunFor(0.05f);
        EXPECT_EQ(items->currentIndicator, k);
        EXPECT_EQ((std::vector<bool>{dots[0]->State(), dots[1]->State(), dots[2]->State()}), (std::vector<bool>{k == 0, k == 1, k == 2}));
    }
}
