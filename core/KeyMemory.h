#pragma once
// KeyMemory: flags for the current app run (never stored). Starts empty at each app start and
// lives across scene switches.

#include <map>
#include <string>
#include <string_view>

namespace halden {

class KeyMemory {
public:
    static std::map<std::string, bool, std::less<>>& keysMemory();

    // Stores `value` under `key`, replacing an existing value; an empty key is refused.
    static void PushKey(std::string_view key, bool value);
    static bool CheckValueExistAndEquals(std::string_view key, bool value);
    // Diagnostic: one log line per entry.
    static void ShowKeys();
    static void Clear();
};

} // namespace halden
