/*
 * Keeps named flags in one function-local static map that the other methods reach through
 * keysMemory(), so nothing outlives the process.
 */
#include "core/KeyMemory.h"

#include "engine/core/Log.h"

namespace halden {

std::map<std::string, bool, std::less<>>& KeyMemory::keysMemory() {
    static std::map<std::string, bool, std::less<>> keys;
    return keys;
}

void KeyMemory::PushKey(std::string_view key, bool value) {
    if (key.empty()) {
        engine::LogError("La Llave no puede estar Vacia");
        return;
    }
    keysMemory()[std::string(key)] = value;
}

// A key never pushed equals neither true nor false: both checks answer false until PushKey stores
// it.
bool KeyMemory::CheckValueExistAndEquals(std::string_view key, bool value) {
    auto it = keysMemory().find(key);
    return it != keysMemory().end() && it->second == value;
}

void KeyMemory::ShowKeys() {
    for (const auto& [k, v] : keysMemory()) engine::Log("Key: " + k + " Value: " + (v ? "True" : "False"));
}

void KeyMemory::Clear() { keysMemory().clear(); }

} // namespace halden
