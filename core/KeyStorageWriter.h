#pragma once
// KeyStorageWriter: writes one typed key from a button or another scene event, optionally raises
// the student's progress on the first write of the key, and re-checks listening handlers.

#include "core/KeyMemoryData.h"
#include "core/TypePercentageApp.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace halden {

class KeyStorageEventHandler;

class KeyStorageWriter : public engine::Component {
public:
    KeyStorageWriter() = default;
    KeyStorageWriter(const KeyStorageWriter&) = default;
    const char* TypeName() const override { return "KeyStorageWriter"; }

    std::string keyName;
    KeyMemoryDataAsset nameData;
    bool callListenerAfterSet = false;
    std::vector<engine::Ref<KeyStorageEventHandler>> listeners;
    bool sendToDataBase = false;
    TypePercentageApp typeTarget = TypePercentageApp::HardSituations;

    // Writes `value` under the key: integer keys parse it as a decimal integer, string keys
    // store it as it is, float keys parse it in the device locale.
    void SetKeyValue(const std::string& value);
    // Raises the progress (only if the key is still missing) without writing anything.
    void SendPercentage();
    // Deletes the key, then notifies the listeners.
    void DeleteKey();

    std::string Key() const { return ResolveKey(keyName, nameData); }

private:
    void NotifyListeners();
};

} // namespace halden
