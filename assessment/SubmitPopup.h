#pragma once
// SubmitPopup: the result popup with an authored success and error message. Its accept button
// hides it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace halden {

class SubmitPopup : public engine::Component {
public:
    SubmitPopup() = default;
    SubmitPopup(const SubmitPopup&) = default;
    const char* TypeName() const override { return "SubmitPopup"; }

    engine::Ref<engine::Text> txtMessage;
    engine::Ref<engine::Button> btnAccept;
    std::string successMsg;
    std::string errorMsg;
    engine::Color successColor{0, 1, 0, 1};
    engine::Color errorColor{1, 0, 0, 1};

    void DisplaySuccessMsg();
    void DisplayErrorMessage();
    void DisablePopup();

protected:
    void Start() override;

private:
    void Show(const std::string& message, engine::Color color);
    bool wired_ = false;
};

} // namespace halden
