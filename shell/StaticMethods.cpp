/*
 * Holds one callback for the whole program, empty until set, handed out by reference.
 */
#include "shell/StaticMethods.h"

namespace halden {

std::function<void()>& StaticMethods::action() {
    static std::function<void()> pending;
    return pending;
}

} // namespace halden
