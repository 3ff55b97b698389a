#pragma once
// The student's name: the editor (NameUserSetter) and the labels that show it (NameUserDisplay).

#include "accounts/ButtonWaiting.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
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
    // The editor's confirm button (waiting while the cloud answers) and its message line.
    engine::Ref<engine::Button> buttonSave;
    engine::Ref<engine::Text> errorText;
    // Raised with the new name once it is in the cloud, in memory and in the device copy.
    engine::Event<const std::string&> onNameSaved;

    // The editor's confirm button: the current student's name becomes the field's text, in the
    // cloud first and then in memory and in the device copy. Nothing is saved while no student
    // is signed in; a failed cloud write changes nothing and says so.
    void SetUserName();

protected:
    void Start() override;

private:
    ButtonWaiting waiting_;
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
