#pragma once
// The student's name: the editor (NameUserSetter) and the labels that show it (NameUserDisplay).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <string>

namespace halden {

class NameUserSetter : public engine::Component {
public:
    NameUserSetter() = default;
    NameUserSetter(const NameUserSetter&) = default;
    const char* TypeName() const override { return "NameUserSetter"; }

    engine::Ref<engine::InputField> inputField;

    // The editor's confirm button: the current user's name becomes the field's text, in memory
    // and in the cloud.
    void SetUserName();

protected:
    void Start() override;
};

class NameUserDisplay : public engine::Component {
public:
    NameUserDisplay() = default;
    NameUserDisplay(const NameUserDisplay&) = default;
    const char* TypeName() const override { return "NameUserDisplay"; }

    engine::Ref<engine::Text> textComponent;
    std::string userSufix = "@_Usuario_@";

protected:
    void Start() override;
};

} // namespace halden
