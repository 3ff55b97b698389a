/*
 * Declares a component whose only state of its own is hiden_: Toggle() flips it and Apply()
 * carries it over to the field and the picture.
 */
#pragma once
// ButtonShowPassword: a button that shows or masks a password field.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace halden {

class ButtonShowPassword : public engine::Component {
public:
    ButtonShowPassword() = default;
    ButtonShowPassword(const ButtonShowPassword&) = default;
    const char* TypeName() const override { return "ButtonShowPassword"; }

    // The picture stands for the next press: sptShow while the text is masked, sptHide while it
    // can be read.
    std::shared_ptr<engine::Sprite> sptShow;
    std::shared_ptr<engine::Sprite> sptHide;
    engine::Ref<engine::InputField> inputFieldPassword;

    bool hiden() const { return hiden_; }
    void Toggle();

protected:
    void Start() override;

private:
    void Apply();
    bool hiden_ = true;
};

} // namespace halden
