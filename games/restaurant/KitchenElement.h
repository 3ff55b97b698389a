#pragma once
// KitchenElement: a station of the kitchen that hands out one kind of item (meat or chicken
// empanadas to fry, colas, lime drinks), one at a time.
//
// It keeps one item waiting on it. While the waiter stands in its trigger area with a free hand
// and the station is the element tapped last, the waiting item goes onto the tray and the
// station fills again 1 second later, so a waiter who stays picks up a second one. When the pool
// has no free item of its kind, the station stays empty and tries again every second.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "games/restaurant/IClickable.h"
#include "games/restaurant/StateFood.h"
#include "games/restaurant/TypeFood.h"

namespace engine {
class Object;
}

namespace halden {

class ClickableElement;
class Food;

class KitchenElement : public engine::Component, public IClickable {
public:
    KitchenElement() = default;
    KitchenElement(const KitchenElement&) = default;
    const char* TypeName() const override { return "KitchenElement"; }

    static constexpr float kRefillSeconds = 1;

    StateFood stateInit = StateFood::Raw;
    TypeFood typeSpawn = TypeFood::EmpanadaCarne;
    engine::Ref<Food> _food;

    ClickableElement* clickComponet() const override { return click_.Get(); }
    void SetClickComponet(ClickableElement* element) override { click_ = engine::Ref<ClickableElement>(element); }

    void CallObjectFood();
    void TakeFood(engine::Object* other);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Ref<ClickableElement> click_;
};

} // namespace halden
