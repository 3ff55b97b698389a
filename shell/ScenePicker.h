#pragma once
// ScenePicker: in the start-up scene, opens the disguised clock scene when a PIN is registered
// and incognito mode is on, the home menu otherwise.

#include "engine/core/Component.h"

#include <string>

namespace halden {

class ScenePicker : public engine::Component {
public:
    ScenePicker() = default;
    ScenePicker(const ScenePicker&) = default;
    const char* TypeName() const override { return "ScenePicker"; }

    std::string relojScene;
    std::string menuScene;

    bool IsIncognito() const { return isIncognito_; }
    // What the picker decides from the stored settings: a PIN is registered and incognito is on.
    static bool IncognitoStored();
    // Decides and loads (the button into the app calls it).
    void Pick();

protected:
    void Start() override { Pick(); }

private:
    bool isIncognito_ = false;
};

} // namespace halden
