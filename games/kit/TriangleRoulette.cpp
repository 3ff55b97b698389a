/*
 * Both trigger callbacks come here and do nothing until the wheel is still; clearing that flag at
 * the end keeps later steps of the same touch from drawing again.
 */
#include "games/kit/TriangleRoulette.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "games/kit/Roulette.h"
#include "platform/system/Random.h"

namespace halden {

void TriangleRoulette::RandomizeActivity() {
    Roulette* wheel = roulette.Get();
    engine::Text* text = textActivity.Get();
    // A missing text or an empty list leaves still set, so a later step can try again.
    if (!wheel || !wheel->still || activities.empty() || !text) return;
    text->text = activities[size_t(platform::Random::Shared().RangeInt(0, int(activities.size())))];
    engine::Object* panel = text->GetObject()->Parent() ? text->GetObject()->Parent()->Parent() : nullptr;
    if (panel) panel->SetActive(true);
    wheel->still = false;
}

} // namespace halden
