/*
 * Hangs food objects under the waiter's hands and takes them off again. foodsInTray and
 * onRightHand_ are parallel lists: entries are added to and erased from both together, so index i
 * in one gives the hand of item i in the other. Both RemoveFoodOnTray forms leave that bookkeeping
 * to TakeOff.
 */
#include "games/restaurant/Tray.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "games/restaurant/Food.h"

namespace halden {

void Tray::SetHeld(bool held) {
    if (engine::Animator* a = animator.Get()) a->SetBool("Held", held);
}

void Tray::PutFoodOnTray(Food* foodEntered) {
    if (!foodEntered) return;
    SetHeld(true);
    // The left hand is used whenever it is free. With A left and B right, taking A off sends the
    // next item C left: the list is then B, C and onRightHand_ is true, false.
    const bool right = leftHand.held;
    Seat& hand = right ? rightHand : leftHand;
    hand.held = true;
    engine::Transform* at = hand.seatTransform.Get();
    foodEntered->GetObject()->SetParent(at ? at->GetObject() : GetObject(), false);
    foodEntered->GetTransform()->SetLocalPosition({0, 0, 0});
    foodsInTray.emplace_back(foodEntered);
    onRightHand_.push_back(right);
}

bool Tray::TakeOff(Food* food) {
    for (size_t i = 0; i < foodsInTray.size(); ++i) {
        if (foodsInTray[i].Get() != food) continue;
        (onRightHand_[i] ? rightHand : leftHand).held = false;
        foodsInTray.erase(foodsInTray.begin() + long(i));
        onRightHand_.erase(onRightHand_.begin() + long(i));
        return true;
    }
    return false;
}

void Tray::RemoveFoodOnTray(Food* food, engine::Object* otherParent) {
    if (!food) return;
    SetHeld(false);
    food->GetObject()->SetParent(otherParent, false);
    TakeOff(food);
    food->GetTransform()->SetLocalPosition({0, 0, 0});
}

void Tray::RemoveFoodOnTray(Food* food) {
    if (!food) return;
    SetHeld(false);
    TakeOff(food);
}

void Tray::ResetTray() {
    SetHeld(false);
    // A copy keeps the loop valid even if RestoreSettings changes foodsInTray.
    auto items = foodsInTray;
    for (auto& ref : items)
        if (Food* f = ref.Get()) f->RestoreSettings();
    foodsInTray.clear();
    onRightHand_.clear();
    leftHand.held = false;
    rightHand.held = false;
}

} // namespace halden
