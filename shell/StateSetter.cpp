/*
 * Applies the stored flag to the component's own object when called.
 */
#include "shell/StateSetter.h"

#include "engine/core/Object.h"

namespace halden {

void StateSetter::EnableOnHierarchy() { GetObject()->SetActive(stateEnable); }

} // namespace halden
