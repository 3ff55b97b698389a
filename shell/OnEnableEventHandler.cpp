#include "shell/OnEnableEventHandler.h"

namespace halden {

void OnEnableEventHandler::Awake() { AddMessage("InvokeEvent", &OnEnableEventHandler::InvokeEvent); }

// A delayed call, not a task: it goes on while the object is hidden again, as every showing
// asks for its own raise.
void OnEnableEventHandler::OnEnable() { Invoke("InvokeEvent", delay); }

void OnEnableEventHandler::InvokeEvent() { OnEnableCallback.Invoke(); }

} // namespace halden
