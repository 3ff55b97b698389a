/*
 * Runs DataSystem's dependency check when the component starts; typing is inherited.
 */
#include "chat/TypingAnimator.h"

#include "accounts/DataSystem.h"

namespace halden {

void TypingAnimator::Start() { DataSystem::CheckDependencies(); }

} // namespace halden
