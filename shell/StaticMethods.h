#pragma once
// StaticMethods: one pending action carried across a scene switch and run by the next scene
// loader that starts.

#include <functional>

namespace halden {

class StaticMethods {
public:
    static std::function<void()>& action();
};

} // namespace halden
