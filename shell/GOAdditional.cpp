/*
 * Flips the object's own active flag, whatever its parents' state.
 */
#include "shell/GOAdditional.h"

#include "engine/core/Object.h"

namespace halden {

void GOAdditional::ToggleActive() { GetObject()->SetActive(!GetObject()->ActiveSelf()); }

} // namespace halden
