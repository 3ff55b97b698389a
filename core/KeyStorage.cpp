/*
 * Derives a key's value type from its last character.
 */
#include "core/KeyStorage.h"

#include "engine/core/Log.h"

namespace halden {

KeyType KeyStorage::CheckType(std::string_view key) {
    if (key.empty()) return KeyType::Float;
    switch (key.back()) {
    case 'I': return KeyType::Integer;
    case 'S': return KeyType::String;
    default: return KeyType::Float;
    }
}

bool KeyStorage::HasWritableSuffix(std::string_view key) {
    // CheckType answers Float for any other ending, so this narrower test is what tells "score"
    // apart from "score_F".
    return !key.empty() && (key.back() == 'I' || key.back() == 'S' || key.back() == 'F');
}

void KeyStorage::ShowPathOpenMe() { engine::Log("<color=lime> DOUBLE CLICK ON ME, FOR SEE KEYSTORAGE </color>"); }

} // namespace halden
