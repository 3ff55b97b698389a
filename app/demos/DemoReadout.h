#pragma once
// DemoReadout: a text of the demonstration scene that shows what a control did: the number of
// taps of a button, a slider's value, what was typed. `format` holds "{}" where the value goes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace halden {

class DemoReadout : public engine::Component {
public:
    DemoReadout() = default;
    DemoReadout(const DemoReadout&) = default;
    const char* TypeName() const override { return "DemoReadout"; }

    engine::Ref<engine::Text> label;
    std::string format = "{}";
    // Shown instead when ShowText gets an empty text.
    std::string emptyText;

    int Count() const { return count_; }

    // Listeners: a button's onClick, a slider's onValueChanged, a field's onValueChanged.
    void AddOne();
    void ShowValue(float value);
    void ShowText(std::string text);

protected:
    void Start() override;

private:
    void Show(const std::string& value);
    int count_ = 0;
};

} // namespace halden
