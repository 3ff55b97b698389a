#pragma once

namespace halden {

// The tour's pictures of the avatar: the avatar screen with a dressed avatar on its tabs, the
// snapshot, and the signed-in card of the start-up screen showing a student's avatar.
void RegisterAvatarTourScenes();

} // namespace halden
