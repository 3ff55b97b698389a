/*
 * Decides what happens when something enters the rain's trigger: the colour of an entering
 * umbrella's image goes to the game controller, whose answer switches the pass-through rain effect
 * on or off. Anything that is not an umbrella is ignored.
 */
#include "games/umbrella/RainController.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Image.h"
#include "games/umbrella/GameControllerUmbrella.h"
#include "games/umbrella/UmbrellaHandler.h"

namespace halden {

using namespace engine;

void RainController::OnTriggerEnter2D(Collider2D* other) {
    auto* umbrella = other->GetObject()->GetComponent<UmbrellaHandler>();
    GameControllerUmbrella* game = GameControllerUmbrella::Instance();
    if (!umbrella || !game) return;
    Image* image = umbrella->GetComponent<Image>();
    // An umbrella without an Image counts as wrong, so the rain shows below it.
    const bool right = image && game->CheckCloudIsCorrect(image->color);
    if (Object* effect = throughUmbrellaRainEffect.Get()) {
        if (!right) {
            // The rain goes on below the umbrella that let it through.
            if (auto* at = effect->GetRectTransform(); at && umbrella->GetRectTransform())
                at->SetPosition({umbrella->GetTransform()->position().x, at->position().y, at->position().z});
        }
        effect->SetActive(!right);
    }
}

} // namespace halden
