/*
 * Builds a panel whose parts move by themselves while the panel as a whole comes and goes. Each
 * moving part has its own Animator with a single state that starts an endless tween, so the parts
 * don't depend on one another or on the panel. The panel's Animator steps through three states in
 * a ring, and their names serve both as the targets of the transitions and as the text of the
 * caption, which listens for each state entered.
 */
#include "app/demos/MotionDemoScene.h"

#include "app/Theme.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"

#include <string>

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// A rectangle anchored at the middle of its parent's top edge, `top` units below it.
RectTransform* PlaceFromTop(Object* o, float top, Vector2 size) {
    RectTransform* r = o->GetRectTransform();
    r->anchorMin = r->anchorMax = {0.5f, 1};
    r->pivot = {0.5f, 1};
    r->anchoredPosition = {0, -top};
    r->sizeDelta = size;
    // Returned so that a caller can move the pivot and then correct the position.
    return r;
}

Text* AddText(Object* o, std::string text, int size, Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* t = o->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = color;
    t->alignment = alignment;
    return t;
}

Image* AddImage(Object* o, Color color) {
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// An animator with one looping state that keeps an endless tween running.
void KeepRunning(Object* o, std::function<Tween(Animator&)> tween) {
    auto* anim = o->AddComponent<Animator>();
    // No transition leads out of this only state. The tween comes as a function, so it is made
    // from the animator that runs it and needs no captured object.
    anim->AddState({.name = "Loop", .duration = 1, .loop = true, .tweens = {std::move(tween)}});
}

// Measured from the centre, a panel 1000 high at -1500 has its top edge at -1000, past the -960
// where a canvas 1920 high ends. A taller panel needs larger distances here.
constexpr float kPanelHidden = -1500;  // below the screen
constexpr float kPanelGone = 1500;     // above it

} // namespace

void BuildMotionDemoScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";

    Object* canvas = Object::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();

    Object* background = Object::CreateUI("Background", canvas);
    background->GetRectTransform()->StretchToParent();
    AddImage(background, theme::background);

    Object* title = Object::CreateUI("Title", canvas);
    PlaceFromTop(title, 120, {1000, 110});
    AddText(title, Content::Text("demos.motion.title"), theme::fontTitle, theme::text);

    Object* subtitle = Object::CreateUI("Subtitle", canvas);
    PlaceFromTop(subtitle, 240, {1000, 70});
    AddText(subtitle, Content::Text("demos.motion.subtitle"), theme::fontSmall, theme::textMuted);

    // ---- the panel ----
    Object* panel = Object::CreateUI("Panel", canvas);
    RectTransform* panelRect = panel->GetRectTransform();
    panelRect->sizeDelta = {880, 1000};
    // Starts out of sight and transparent, so that the panel doesn't show in its place before its
    // animator moves it.
    panelRect->anchoredPosition = {0, kPanelHidden};
    AddImage(panel, theme::surface);
    auto* panelGroup = panel->AddComponent<CanvasGroup>();
    panelGroup->alpha = 0;

    Object* heading = Object::CreateUI("Heading", panel);
    PlaceFromTop(heading, theme::margin, {780, 90});
    AddText(heading, Content::Text("demos.motion.panel"), theme::fontHeading, theme::primaryDark);

    // The icon and the square turn and grow about their centres.
    Object* icon = Object::CreateUI("Icon", panel);
    RectTransform* iconRect = PlaceFromTop(icon, 200, {180, 180});
    // Changing the pivot changes what the position refers to, so it is set again: 200 to the top
    // edge plus half of 180 gives 290.
    iconRect->pivot = {0.5f, 0.5f};
    iconRect->anchoredPosition = {-200, -290};
    AddImage(icon, theme::accent);
    KeepRunning(icon, [](Animator& a) -> Tween {
        // One breath takes 1.2 s: 0.6 up to 1.15 and 0.6 back, without end.
        return Tweens::DOScale(a.GetTransform(), 1.15f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    });

    Object* square = Object::CreateUI("Square", panel);
    RectTransform* squareRect = PlaceFromTop(square, 200, {160, 160});
    squareRect->pivot = {0.5f, 0.5f};
    // Centred at the same height as the icon, which puts the top edge of this smaller square at
    // 210 instead of 200.
    squareRect->anchoredPosition = {200, -290};
    AddImage(square, theme::primary);
    KeepRunning(square, [](Animator& a) -> Tween {
        // A turn of -360 ends at the angle it began with, so the mode has to allow the full circle
        // or nothing would move. Linear easing keeps the speed even where one turn passes into the
        // next.
        return Tweens::DOLocalRotate(a.GetTransform(), {0, 0, -360}, 2.0f, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Restart);
    });

    Object* track = Object::CreateUI("Track", panel);
    PlaceFromTop(track, 460, {780, 48});
    AddImage(track, theme::background);
    Object* fill = Object::CreateUI("Fill", track);
    fill->GetRectTransform()->StretchToParent();
    Image* fillImage = AddImage(fill, theme::success);
    // A filled image keeps its full rectangle and draws only a share of it, so the bar grows
    // without any change of layout.
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    // The tween runs from the present value, so this 0 is the empty end of the way there and back.
    fillImage->SetFillAmount(0);
    KeepRunning(fill, [](Animator& a) -> Tween {
        return Tweens::DOFillAmount(a.GetComponent<Image>(), 1, 1.6f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    });

    Object* chip = Object::CreateUI("Chip", panel);
    PlaceFromTop(chip, 560, {780, 90});
    // This colour is one end of the tween below; the other is the primary colour, reached after
    // 1.2 s.
    AddImage(chip, theme::accent);
    KeepRunning(chip, [](Animator& a) -> Tween {
        return Tweens::DOColor(a.GetComponent<Image>(), theme::primary, 1.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    });

    Object* sentence = Object::CreateUI("Sentence", panel);
    PlaceFromTop(sentence, 700, {780, 220});
    // Empty at first, because the tween types the sentence in.
    AddText(sentence, "", theme::fontBody, theme::text);
    KeepRunning(sentence, [](Animator& a) -> Tween {
        // A round is 2.4 s of typing and 1.2 s to read, 3.6 s in all, and then the typing begins
        // again.
        return Sequence::Create()
            .Append(Tweens::DOText(a.GetComponent<Text>(), Content::Text("demos.motion.breathe"), 2.4f))
            .AppendInterval(1.2f)
            .SetLoops(-1, LoopType::Restart);
    });

    // The panel's own animator: in, a pause, out, and again.
    auto* panelAnimator = panel->AddComponent<Animator>();
    // The panel leaves by the top, so onEnter puts it back below; without that, the second round
    // would come in from above. The alpha needs no such reset, as the way out ends at 0. The slide
    // lasts as long as the state, and its easing overshoots -60 a little before it settles.
    panelAnimator->AddState({
        .name = "Entrar",
        .duration = 0.9f,
        .onEnter = [](Animator& a) { a.GetRectTransform()->anchoredPosition.y = kPanelHidden; },
        .tweens = {[](Animator& a) -> Tween { return Tweens::DOAnchorPosY(a.GetRectTransform(), -60, 0.9f).SetEase(Ease::OutBack); },
                   [](Animator& a) -> Tween { return Tweens::DOFade(a.GetComponent<CanvasGroup>(), 1, 0.5f); }},
    });
    // Without tweens the panel simply rests where the slide left it.
    panelAnimator->AddState({.name = "Quieto", .duration = 4});
    // Both tweens last exactly as long as the state, so they are done when the next round moves
    // the panel back down. Change the three times together.
    panelAnimator->AddState({
        .name = "Salir",
        .duration = 0.7f,
        .tweens = {[](Animator& a) -> Tween { return Tweens::DOAnchorPosY(a.GetRectTransform(), kPanelGone, 0.7f).SetEase(Ease::InBack); },
                   [](Animator& a) -> Tween { return Tweens::DOFade(a.GetComponent<CanvasGroup>(), 0, 0.7f).SetEase(Ease::InQuad); }},
    });
    // With exit times the ring needs no trigger: a state plays out and hands over to the next. The
    // three durations add up to 5.6 s.
    panelAnimator->AddTransition({.from = "Entrar", .to = "Quieto", .hasExitTime = true});
    panelAnimator->AddTransition({.from = "Quieto", .to = "Salir", .hasExitTime = true});
    panelAnimator->AddTransition({.from = "Salir", .to = "Entrar", .hasExitTime = true});

    Object* caption = Object::CreateUI("Caption", canvas);
    RectTransform* captionRect = caption->GetRectTransform();
    captionRect->anchorMin = captionRect->anchorMax = {0.5f, 0};
    captionRect->pivot = {0.5f, 0};
    // Its lower edge is 140 above the bottom, its upper edge at 220.
    captionRect->anchoredPosition = {0, 140};
    captionRect->sizeDelta = {1000, 80};
    // Names the first state by hand, so it has to match the name given to that state above.
    Text* captionText = AddText(caption, Content::Format("demos.motion.state", {{"state", "Entrar"}}), theme::fontSmall, theme::textMuted);
    // The listener is handed the caption's text as t, so the lambda captures nothing.
    panelAnimator->onStateEnter.AddListener(captionText, [](Text& t, std::string state) {
        t.SetText(Content::Format("demos.motion.state", {{"state", state}}));
    });
}

} // namespace halden
