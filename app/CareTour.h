#pragma once

namespace halden {

// The tour's pictures of the care practices mid-game: the plant asking for light with part of
// its bar filled, the pests, the success and time-out screens; the sad moments' cards in the
// list and in a drawer.
void RegisterCareTourScenes();

} // namespace halden
