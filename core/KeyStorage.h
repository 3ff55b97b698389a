#pragma once
// KeyStorage: how the app uses the device's stored settings as a typed key store.
//
// The value type of a key is decided by the last character of its name, case-sensitive:
// 'I' integer, 'S' string, anything else float. Writers accept only names ending in 'I', 'S' or
// 'F' (by convention "_I", "_S", "_F"). Keys written directly by the sign-in, PIN, incognito,
// diary and contacts code use fixed types instead.

#include <string>
#include <string_view>

namespace halden {

enum class KeyType { Integer, String, Float };

class KeyStorage {
public:
    static inline const std::string CURRENT_GAME_USER_S = "CURRENT_GAME_USER_S";
    // Where a stored student record that could not be read is kept aside.
    static inline const std::string CURRENT_GAME_USER_S_UNREADABLE = "CURRENT_GAME_USER_S_UNREADABLE";

    static KeyType CheckType(std::string_view key);
    // Whether a writer may write this name (last character 'I', 'S' or 'F').
    static bool HasWritableSuffix(std::string_view key);
    // Diagnostic line for developers; not part of any flow.
    static void ShowPathOpenMe();
};

} // namespace halden
