/*
 * Starts a 0.3 s colour tween on the text found through its children, and does nothing when there
 * is none.
 */
#include "shell/TextPageIndicator.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace halden {

void TextPageIndicator::ApplyLook(bool state) {
    if (auto* t = GetComponentInChildren<engine::Text>(true))
        engine::Tweens::DOColor(t, state ? engine::Color::Black() : engine::Color::White(), 0.3f);
}

} // namespace halden
