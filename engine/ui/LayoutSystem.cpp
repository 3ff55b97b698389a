/*
 * Forwards the late frame phase to the rebuilder, keeping no state.
 */
#include "engine/ui/LayoutSystem.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutSystem::OnLateFrame() { LayoutRebuilder::RebuildAll(); }

} // namespace engine
