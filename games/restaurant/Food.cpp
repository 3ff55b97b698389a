/*
 * Keeps an item's cooking clock, its state and its picture in step. While cooking is on, Update
 * advances timeCooking, UpdateSprite derives the state from it and ShowStatePicture shows the
 * result. RestoreSettings takes the opposite direction: it sets the state first and then derives
 * the clock from it.
 */
#include "games/restaurant/Food.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "games/restaurant/AdminGameController.h"
#include "games/restaurant/PoolObjectFood.h"
#include "games/restaurant/PoolSpritesAdmin.h"

namespace halden {

int Food::PriceOf(TypeFood type) {
    switch (type) {
    case TypeFood::EmpanadaCarne: return 2000;
    case TypeFood::EmpanadaPollo: return 1000;
    case TypeFood::Cola: return 1500;
    case TypeFood::Lima: return 5000;
    }
    return 0;
}

int Food::CalculatePrice() const { return PriceOf(foodType); }

void Food::Update() {
    if (stopCook) return;
    timeCooking += engine::Time::deltaTime();
    UpdateSprite();
}

void Food::UpdateSprite() {
    const float b = baseTimeCook;
    if (timeCooking > 0 && timeCooking < b / 3) foodState_ = StateFood::Raw;
    else if (timeCooking >= b / 3 && timeCooking < 2.5f * b / 3) foodState_ = StateFood::Good;
    else foodState_ = StateFood::Overcooked;
    ShowStatePicture();
}

void Food::ShowStatePicture() {
    engine::SpriteRenderer* renderer = renderSprt.Get();
    PoolSpritesAdmin* sprites = PoolSpritesAdmin::Instance();
    if (!renderer || !sprites) return;
    auto picture = sprites->GetSpriteByTypeFood(foodType, foodState_);
    // Cooking calls this every frame, so the sprite is written only when it differs.
    if (renderer->sprite != picture) renderer->sprite = picture;
}

// The state has to be set before the picture and the clock, since both are read from foodState_.
// Without a pool the item keeps its current parent but is still reset and hidden.
Food* Food::RestoreSettings() {
    if (PoolObjectFood* pool = PoolObjectFood::Instance()) GetObject()->SetParent(pool->GetObject(), false);
    GetTransform()->SetLocalPosition({0, 0, 0});
    timeCooking = 0;
    foodState_ = defaultState;
    ShowStatePicture();
    InitTimeCooking();
    GetObject()->SetActive(false);
    return this;
}

// With a kitchen time of 18, Good starts at 6 and Overcooked at 12.01. For a baseTimeCook of 10
// both fall inside their own state's range, so the next cooking frame keeps the state.
void Food::InitTimeCooking() {
    AdminGameController* controller = AdminGameController::Instance();
    const float kitchen = controller ? controller->baseTime : kDefaultKitchenTime;
    switch (foodState_) {
    case StateFood::Raw: timeCooking = 0; break;
    case StateFood::Good: timeCooking = kitchen / 3; break;
    case StateFood::Overcooked: timeCooking = 2 * kitchen / 3 + 0.01f; break;
    }
}

Food* Food::SetPosition(engine::Vector3 position) {
    GetTransform()->SetPosition(position);
    return this;
}

} // namespace halden
