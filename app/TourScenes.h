#pragma once
// What the screen tour shows of each scene besides its first look: a signed-in student, the
// start-up screen without network, the sign-up form filled in, the code screen, the sign-in form,
// the menu after its cover.

namespace halden {

void RegisterTourScenes();

} // namespace halden
