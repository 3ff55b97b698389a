#include "diary/LimiteCaracteres.h"

namespace halden {

void LimiteCaracteres::Start() {
    if (engine::InputField* f = inputfieldLlenar.Get()) f->characterLimit = motivationLimit;
}

void LimiteCaracteres::Update() {
    engine::Button* next = btnNext.Get();
    if (!next) return;
    const engine::Text* t = textInput.Get();
    const bool usable = t && !t->text.empty();
    // Written only on a change, so a still screen stays still.
    if (next->interactable != usable) next->interactable = usable;
}

} // namespace halden
