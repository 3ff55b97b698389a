/*
 * Gives an umbrella the colour and answer text of one of the game controller's moods whenever it
 * is enabled, so it follows the list as it stands then.
 */
#include "games/umbrella/UmbrellaHandler.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/umbrella/GameControllerUmbrella.h"

namespace halden {

using namespace engine;

void UmbrellaHandler::OnEnable() {
    GameControllerUmbrella* game = GameControllerUmbrella::Instance();
    Object* parent = GetObject()->Parent();
    if (!game || !parent) return;
    const int index = parent->GetSiblingIndex();
    // With four moods, an umbrella whose parent is the fifth sibling (index 4) keeps its present
    // look.
    if (index < 0 || index >= int(game->colors.size())) return;
    const MoodColorSettings& mood = game->colors[size_t(index)];
    if (auto* image = GetComponent<Image>()) image->color = mood.ColorMood;
    if (auto* text = GetComponentInChildren<Text>()) text->text = mood.Solution;
}

} // namespace halden
