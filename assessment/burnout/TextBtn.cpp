/*
 * Passes a tapped value to the AgotamientoDisplay, keeping a display reference that is already
 * set.
 */
#include "assessment/burnout/TextBtn.h"

#include "assessment/burnout/AgotamientoDisplay.h"
#include "engine/core/Object.h"

namespace halden::Lumo::chatbot::Covid {

void TextBtn::Start() {
    if (!agotamientoDisplay.Get()) agotamientoDisplay = engine::FindObjectOfType<AgotamientoDisplay>(true);
}

void TextBtn::setText(int BtnVal) {
    // Looked up again, since Start may have found none; without a display the tap is dropped.
    if (!agotamientoDisplay.Get()) agotamientoDisplay = engine::FindObjectOfType<AgotamientoDisplay>(true);
    if (AgotamientoDisplay* d = agotamientoDisplay.Get()) d->Choose(BtnVal);
}

} // namespace halden::Lumo::chatbot::Covid
