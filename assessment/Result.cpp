/*
 * Holds the shared panel name in a function-local static, created on first use.
 */
#include "assessment/Result.h"

namespace halden {

std::string& Result::PanelName() {
    static std::string name;
    return name;
}

} // namespace halden
