/*
 * Writes an event's name and description to the log.
 */
#include "calendar/EventObj.h"

#include "engine/core/Log.h"

namespace halden {

void EventObj::print() const { engine::Log("Name Event: " + name + " Description Event: " + description); }

} // namespace halden
