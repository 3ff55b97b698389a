/*
 * Checks one stored key in two stages, first its presence and then its value, raising one event
 * for each stage. OnEnable starts a delayed task that ends in CallEvent, which can also be called
 * directly. The key's suffix decides how valueKey is parsed before the comparison.
 */
#include "core/KeyStorageEventHandler.h"

#include "core/KeyStorage.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "platform/text/Culture.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/TextUtil.h"

namespace halden {

namespace {
void Raise(const std::optional<engine::Event<>>& e) {
    if (e) e->Invoke();
}
bool HasAuthored(const std::optional<engine::Event<>>& e) { return e && e->PersistentListenerCount() > 0; }

engine::Task CheckAfter(KeyStorageEventHandler* self, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    self->CallEvent();
}
} // namespace

void KeyStorageEventHandler::OnEnable() { StartTask(CheckAfter(this, delayTime)); }

void KeyStorageEventHandler::ShowPathKeyStorage() { KeyStorage::ShowPathOpenMe(); }

void KeyStorageEventHandler::CallEvent() {
    const std::string key = ResolveKey(keyName, nameData);
    if (key.empty()) {
        engine::LogError("La llave esta vacia " + Name());
        return;
    }
    auto& store = platform::SettingsStore::Instance();
    const bool present = store.HasKey(key);
    // Raised before the value is read, so the comparison below works on what the store holds after
    // this event.
    Raise(present ? onKeyExist : onKeyDoesntExit);

    const bool wantsEquality = onKeyEquals || onKeyDoesntEquals;
    // An empty valueKey is accepted only when both presence events are configured or no equality
    // event is.
    if (valueKey.empty() && (!onKeyExist || !onKeyDoesntExit) && wantsEquality) {
        engine::LogError("La valor de la llave es nula " + Name());
        return;
    }
    // Without a persistent listener on either equality event, valueKey is not parsed and no parse
    // error is logged.
    if (!HasAuthored(onKeyEquals) && !HasAuthored(onKeyDoesntEquals)) return;

    bool equal = false;
    switch (KeyStorage::CheckType(key)) {
    case KeyType::Integer: {
        auto expected = platform::TextUtil::ParseInt(valueKey);
        if (!expected) {
            engine::LogError("El valor esperado \"" + valueKey + "\" no es un número entero en " + Name());
            return;
        }
        equal = store.GetInt(key, 0) == *expected;
        break;
    }
    case KeyType::String: equal = store.GetString(key, "") == valueKey; break;
    case KeyType::Float: {
        auto expected = platform::Culture::Current().ParseFloat(valueKey);
        if (!expected) {
            engine::LogError("El valor esperado \"" + valueKey + "\" no es un número decimal en " + Name());
            return;
        }
        // The match is exact, and a missing key compares as 0.1; integer keys fall back to 0.
        equal = store.GetFloat(key, 0.1f) == *expected;
        break;
    }
    }
    Raise(equal ? onKeyEquals : onKeyDoesntEquals);
}

} // namespace halden
