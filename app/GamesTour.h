#pragma once

namespace halden {

// The tour's pictures of the practice games: the restaurant in the middle of a service (the
// waiter carrying, the fryer busy, a table paying) and at the end of the shift, and the activity
// roulette with a suggestion.
void RegisterGamesTourScenes();

} // namespace halden
