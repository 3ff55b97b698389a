#pragma once
// KeyMemoryEventHandler: sets and checks a flag of the current run (KeyMemory) and raises
// onEquals / onDoesntEquals; it checks each time it is shown.

#include "core/KeyMemoryData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <optional>
#include <string>

namespace halden {

class KeyMemoryEventHandler : public engine::Component {
public:
    KeyMemoryEventHandler() = default;
    KeyMemoryEventHandler(const KeyMemoryEventHandler&) = default;
    const char* TypeName() const override { return "KeyMemoryEventHandler"; }

    std::string nameKey;
    KeyMemoryDataAsset nameData;
    bool valueEquals = true;
    std::optional<engine::Event<>> onEquals;
    std::optional<engine::Event<>> onDoesntEquals;

    void SetValue(bool valueKey);
    void SetValueAndCall(bool valueKey);
    void Check();

protected:
    void OnEnable() override { Check(); }
};

} // namespace halden
