/*
 * Runs the rounds of the game as a loop between ChangeColor and CheckCloudIsCorrect. ChangeColor
 * picks the mood and brings the rain back; a correct colour takes the rain away and schedules the
 * next ChangeColor. The rain's trigger area is on only between a finished fade-in and the next
 * correct answer. `current_` holds the mood that answers are compared with.
 */
#include "games/umbrella/GameControllerUmbrella.h"

#include "engine/core/Object.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "moods/SummaryController.h"
#include "platform/system/Random.h"

namespace halden {

using namespace engine;

GameControllerUmbrella* GameControllerUmbrella::Instance() { return FindObjectOfType<GameControllerUmbrella>(); }

void GameControllerUmbrella::Awake() { AddMessage("ChangeColor", &GameControllerUmbrella::ChangeColor); }

void GameControllerUmbrella::OnEnable() { ChangeColor(); }

const MoodColorSettings& GameControllerUmbrella::GetRandomMood() const {
    // Static, so the returned reference stays valid when there are no colours.
    static const MoodColorSettings none;
    if (colors.empty()) return none;
    return colors[size_t(platform::Random::Shared().RangeInt(0, int(colors.size())))];
}

void GameControllerUmbrella::SetRainTrigger(bool on) {
    if (Object* r = rain.Get())
        if (auto* area = r->GetComponent<Collider2D>()) area->SetEnabled(on);
}

void GameControllerUmbrella::FadeRain(float alpha, bool triggerAtEnd) {
    Object* r = rain.Get();
    auto* group = r ? r->GetComponent<CanvasGroup>() : nullptr;
    if (!group) return;
    Tweens::Kill(group);
    auto fade = Tweens::DOFade(group, alpha, kFadeSeconds);
    if (triggerAtEnd)
        fade.OnComplete([self = Ref<GameControllerUmbrella>(this)] {
            if (self) self->SetRainTrigger(true);
        });
}

void GameControllerUmbrella::ChangeColor() {
    FadeRain(1, true);
    // Compared before it is lowered: from 2, the first call shows a mood and leaves 1, and the
    // next one ends the game.
    if (count-- == 1) {
        if (Image* c = cloud.Get()) c->GetObject()->SendMessage("ActiveAnimation");
        if (SummaryController* s = summaryController.Get()) s->DisplaySucessful();
        return;
    }
    current_ = GetRandomMood();
    if (Image* c = cloud.Get()) c->color = current_.ColorMood;
    if (Text* t = textCloud.Get()) t->text = current_.NameMood;
}

bool GameControllerUmbrella::CheckCloudIsCorrect(Color colour) {
    if (!(colour == current_.ColorMood)) return false;
    // The 0.9 s delay outlasts the 0.4 s fade-out, so the cloud changes after the rain has gone.
    Invoke("ChangeColor", kChangeDelaySeconds);
    SetRainTrigger(false);
    FadeRain(0, false);
    if (Object* e = correctEffect.Get()) e->SetActive(true);
    return true;
}

} // namespace halden
