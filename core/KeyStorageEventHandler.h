#pragma once
// KeyStorageEventHandler: when shown (after `delayTime` seconds of real time, at least one
// frame), checks one key's presence and value and raises the configured events. Writers that
// list it make it check again after each write.
//
// An event that the scene did not configure is absent (std::nullopt) and skipped.

#include "core/KeyMemoryData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <optional>
#include <string>

namespace halden {

class KeyStorageEventHandler : public engine::Component {
public:
    KeyStorageEventHandler() = default;
    KeyStorageEventHandler(const KeyStorageEventHandler&) = default;
    const char* TypeName() const override { return "KeyStorageEventHandler"; }

    std::string keyName;
    KeyMemoryDataAsset nameData;
    float delayTime = 0;
    std::string valueKey;
    std::optional<engine::Event<>> onKeyExist;
    std::optional<engine::Event<>> onKeyDoesntExit;
    std::optional<engine::Event<>> onKeyEquals;
    std::optional<engine::Event<>> onKeyDoesntEquals;

    void CallEvent();
    void ShowPathKeyStorage();

protected:
    void OnEnable() override;
};

} // namespace halden
