/*
 * Keeps the app-wide store in one function-local static that all three accessors share, so
 * SetInstance has to run before the first call of Instance.
 */
#include "platform/settings/SettingsStore.h"

#include <cassert>

namespace platform {

namespace {
std::unique_ptr<SettingsStore>& Current() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
} // namespace

SettingsStore& SettingsStore::Instance() {
    assert(Current() && "SettingsStore::SetInstance was not called at start-up");
    return *Current();
}

bool SettingsStore::HasInstance() { return Current() != nullptr; }

void SettingsStore::SetInstance(std::unique_ptr<SettingsStore> store) { Current() = std::move(store); }

} // namespace platform
