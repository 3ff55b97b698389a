/*
 * Links a tapped element to the waiter through lastClicked: OnMouseDown overwrites it, CheckIsMe
 * compares it with this element, and without a waiter the answer is false.
 */
#include "games/restaurant/ClickableElement.h"

#include "games/restaurant/MovementCharacter.h"

namespace halden {

bool ClickableElement::CheckIsMe() const {
    MovementCharacter* waiter = MovementCharacter::Instance();
    return waiter && waiter->lastClicked.Get() == this;
}

void ClickableElement::OnMouseDown() {
    if (MovementCharacter* waiter = MovementCharacter::Instance()) waiter->lastClicked = engine::Ref<ClickableElement>(this);
}

} // namespace halden
