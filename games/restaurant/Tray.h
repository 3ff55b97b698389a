#pragma once
// Tray: the waiter's two hands. Items go on the left hand first, then the right; the list keeps
// them in the order they were put on, and the fryer always takes the first.
//
// Each item remembers the hand it sits on, and taking it off frees that hand, so a new item never
// lands on a hand that still shows another one. The animation parameter "Held" turns true when
// an item is put on and false on every removal, even when another item stays.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "games/restaurant/Seat.h"

#include <vector>

namespace engine {
class Animator;
class Object;
}

namespace halden {

class Food;

class Tray : public engine::Component {
public:
    Tray() = default;
    Tray(const Tray&) = default;
    const char* TypeName() const override { return "Tray"; }

    Seat leftHand;
    Seat rightHand;
    std::vector<engine::Ref<Food>> foodsInTray;
    engine::Ref<engine::Animator> animator;

    // At least one hand is free.
    bool CheckHandsEmpty() const { return !leftHand.held || !rightHand.held; }
    // Both hands are free.
    bool CheckAHandEmpty() const { return !leftHand.held && !rightHand.held; }
    void PutFoodOnTray(Food* foodEntered);
    // Takes the item off and puts it under `otherParent` (at its origin).
    void RemoveFoodOnTray(Food* food, engine::Object* otherParent);
    // Takes the item off where it is (a table has already put it back into the pool).
    void RemoveFoodOnTray(Food* food);
    // Every item back into the pool; both hands free.
    void ResetTray();

private:
    bool TakeOff(Food* food);
    void SetHeld(bool held);

    std::vector<bool> onRightHand_;  // per item of foodsInTray
};

} // namespace halden
