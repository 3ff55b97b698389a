#pragma once

namespace halden {

// The tour's pictures of the restaurant and the roulette: the restaurant in the middle of a
// service (the waiter carrying, the fryer busy, a table paying) and at the end of the shift, and
// the roulette with a suggestion.
void RegisterRestaurantTourScenes();

} // namespace halden
