#pragma once
// ButtonWaiting: a button that shows that its work is under way (password hashing, a cloud
// answer): not pressable, its label "Un momento…", until End() gives it back its label. It belongs
// to the form that owns the button.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace halden {

class ButtonWaiting {
public:
    void Begin(engine::Button* button);
    // Gives the label back; the button is pressable again when `pressable`.
    void End(bool pressable = true);
    bool Waiting() const { return waiting_; }

private:
    engine::Ref<engine::Button> button_;
    engine::Ref<engine::Text> label_;
    std::string labelText_;
    bool waiting_ = false;
};

} // namespace halden
