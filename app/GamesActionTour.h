#pragma once

namespace halden {

// The tour's pictures of the painting, umbrella and runner games in the middle of play: a
// drawing coloured and a fill spreading, another drawing; rain through a wrong umbrella, the
// right one and the cleared sky; the runner running, won and lost.
void RegisterGamesActionTourScenes();

} // namespace halden
