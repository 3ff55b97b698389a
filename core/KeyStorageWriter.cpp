/*
 * Writes a text value under one key in the type its suffix asks for, and can report progress and
 * wake the listed handlers. SetKeyValue runs in a fixed order: refuse bad names, parse, raise
 * progress, store, notify. A refusal returns early, so neither progress nor listeners are touched.
 */
#include "core/KeyStorageWriter.h"

#include "core/KeyStorage.h"
#include "core/KeyStorageEventHandler.h"
#include "core/UserCloud.h"
#include "engine/core/Log.h"
#include "platform/text/Culture.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/TextUtil.h"

namespace halden {

namespace {
void RaiseProgress(const std::string& key, TypePercentageApp type) {
    if (UserCloud* cloud = UserCloud::Instance()) cloud->UpdatePercentage(key, type);
    else engine::LogError("No cloud user database to raise the progress of " + key);
}
} // namespace

void KeyStorageWriter::SetKeyValue(const std::string& value) {
    const std::string key = Key();
    // An empty key has no suffix either: it gets the writer's own message below (the empty-key
    // message is the checker's).
    if (key == KeyStorage::CURRENT_GAME_USER_S) {
        // The key store's own record is written by the sign-in only.
        engine::LogError("ESTAS INTENTANDO SOBRESCRIBIR UNA LLAVE YA DEFINIDA");
        return;
    }
    if (!KeyStorage::HasWritableSuffix(key)) {
        engine::LogError("ES NECESARIO QUE EL NOMBRE DE LA LLAVE TERMINE EN \"_S\" , \"_I\" O \"_F\"");
        return;
    }
    // Parse before raising the progress: a value that is not a number writes nothing and raises
    // nothing.
    auto& store = platform::SettingsStore::Instance();
    const KeyType type = KeyStorage::CheckType(key);
    std::optional<int> asInt;
    std::optional<float> asFloat;
    if (type == KeyType::Integer) {
        asInt = platform::TextUtil::ParseInt(value);
        if (!asInt) {
            engine::LogError("El valor \"" + value + "\" no es un número entero para la llave " + key);
            return;
        }
    } else if (type == KeyType::Float) {
        asFloat = platform::Culture::Current().ParseFloat(value);
        if (!asFloat) {
            engine::LogError("El valor \"" + value + "\" no es un número decimal para la llave " + key);
            return;
        }
    }
    // Progress must be raised before the write: it counts only while the key is missing, and
    // storing first would make every completion look like a repeat.
    if (sendToDataBase) RaiseProgress(key, typeTarget);
    // The dereferences rely on the early returns above: an integer or float key gets here only
    // with a parsed value.
    engine::Result<void> written = type == KeyType::Integer ? store.SetInt(key, *asInt)
                                   : type == KeyType::Float ? store.SetFloat(key, *asFloat)
                                                            : store.SetString(key, value);
    if (!written.Ok()) engine::LogError("No se pudo guardar la llave " + key + ": " + written.ErrorText());
    NotifyListeners();
}

void KeyStorageWriter::SendPercentage() { RaiseProgress(Key(), typeTarget); }

void KeyStorageWriter::DeleteKey() {
    const std::string key = Key();
    // An empty key deletes nothing, yet the listeners below are still asked to check again.
    if (!key.empty()) (void)platform::SettingsStore::Instance().DeleteKey(key);
    NotifyListeners();
}

void KeyStorageWriter::NotifyListeners() {
    if (!callListenerAfterSet || listeners.empty()) return;
    // CallEvent raises scene events that may change this list, so the loop walks a copy and skips
    // references that no longer resolve.
    auto copy = listeners;
    for (auto& l : copy)
        if (KeyStorageEventHandler* h = l.Get()) h->CallEvent();
}

} // namespace halden
