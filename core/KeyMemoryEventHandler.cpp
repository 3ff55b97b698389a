/*
 * Writes a run flag and raises one of two events by comparing it with valueEquals; a missing flag
 * raises onDoesntEquals even when valueEquals is false.
 */
#include "core/KeyMemoryEventHandler.h"

#include "core/KeyMemory.h"

namespace halden {

void KeyMemoryEventHandler::SetValue(bool valueKey) { KeyMemory::PushKey(ResolveKey(nameKey, nameData), valueKey); }

void KeyMemoryEventHandler::SetValueAndCall(bool valueKey) {
    SetValue(valueKey);
    Check();
}

void KeyMemoryEventHandler::Check() {
    const auto& e = KeyMemory::CheckValueExistAndEquals(ResolveKey(nameKey, nameData), valueEquals) ? onEquals : onDoesntEquals;
    if (e) e->Invoke();
}

} // namespace halden
