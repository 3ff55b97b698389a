/*
 * Schedules its own object's delayed destruction once, without a per-frame timer.
 */
#include "games/runner/tiempoVidaSonidos.h"

#include "engine/core/Object.h"

namespace halden::runner {

void tiempoVidaSonidos::Start() { engine::Object::Destroy(GetObject(), tiempovidasonidos); }

} // namespace halden::runner
