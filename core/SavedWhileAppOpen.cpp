/*
 * Holds one run-wide flag in a function-local static, initially true.
 */
#include "core/SavedWhileAppOpen.h"

namespace halden {

bool& SavedWhileAppOpen::ShowCoverPanels() {
    static bool show = true;
    return show;
}

} // namespace halden
