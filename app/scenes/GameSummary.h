#pragma once
// The two end screens of a practice game (success and time-out), in the shared theme: a dimmed
// screen with a card, its title and text, "play again" and "back" buttons. Both hidden.

#include <string>

namespace engine {
class Object;
}

namespace halden {

class SummaryController;

// `keys` is the content prefix holding success.title, success.text, timeOut.title, timeOut.text
// and again; `scene` is the game's scene, opened again by "play again".
SummaryController* GameSummary(engine::Object* canvas, const std::string& keys, const std::string& scene);

} // namespace halden
