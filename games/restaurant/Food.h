#pragma once
// Food: one food item of the restaurant. Every item exists from the start, hidden in the pool
// (PoolObjectFood), and is reused: a station shows it, the tray carries it, the fryer cooks it,
// a table or the bin resets it into the pool again.
//
// Cooking clock, every frame while it cooks (b = baseTimeCook, 10 s by default):
//   0 < time < b/3           Raw
//   b/3 <= time < 2.5 b/3    Good        (with b = 10: from 3.33 s to 8.33 s)
//   from 2.5 b/3 on          Overcooked
// and the picture follows the state. A reset item starts its clock where its state begins on
// the kitchen's scale B (the controller's baseTime, 18 s): Raw 0, Good B/3, Overcooked 2B/3+0.01.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "games/restaurant/StateFood.h"
#include "games/restaurant/TypeFood.h"

namespace engine {
class SpriteRenderer;
}

namespace halden {

class Food : public engine::Component {
public:
    Food() = default;
    Food(const Food&) = default;
    const char* TypeName() const override { return "Food"; }

    // The kitchen's base time when there is no restaurant controller on the screen.
    static constexpr float kDefaultKitchenTime = 18;

    TypeFood foodType = TypeFood::EmpanadaCarne;
    engine::Ref<engine::SpriteRenderer> renderSprt;
    float timeCooking = 0;
    bool stopCook = true;
    StateFood defaultState = StateFood::Raw;
    float baseTimeCook = 10;

    StateFood foodState() const { return foodState_; }
    // 2000, 1000, 1500 and 5000 by item; 0 for anything else.
    int CalculatePrice() const;
    static int PriceOf(TypeFood type);
    void StartCooking() { stopCook = false; }
    void StopCokking() { stopCook = true; }
    // Back into the pool: under the pool's object, clock and state from defaultState, hidden.
    Food* RestoreSettings();
    Food* SetPosition(engine::Vector3 position);

protected:
    void Update() override;

private:
    void UpdateSprite();
    void InitTimeCooking();
    void ShowStatePicture();

    StateFood foodState_ = StateFood::Raw;
};

} // namespace halden
