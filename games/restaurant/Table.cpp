/*
 * Runs a table's order from the moment it is placed until the diner pays. CallWaiter fills
 * orderTable and the picture slots and sets waiterCalled, which lets Update run down the patience
 * gauge. PlayerEntered matches the tray's items with the slots still showing and adds their share
 * and price. CheckHappiness turns the gauge into a tip and a face. A full order, an empty gauge or
 * the end of the game leads to DinerLeft, which pays out and resets the table.
 */
#include "games/restaurant/Table.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "games/kit/TriggerDetector.h"
#include "games/restaurant/AdminGameController.h"
#include "games/restaurant/Comment.h"
#include "games/restaurant/Food.h"
#include "games/restaurant/PoolSpritesAdmin.h"
#include "games/restaurant/Tray.h"

namespace halden {

namespace {

// A screen without a controller counts as a game still running.
bool GameIsOver() {
    AdminGameController* controller = AdminGameController::Instance();
    return controller && controller->gameOver;
}

void Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* obj = o.Get()) obj->SetActive(shown);
}

template <class T>
void ShowOf(const engine::Ref<T>& c, bool shown) {
    if (T* component = c.Get()) component->GetObject()->SetActive(shown);
}

} // namespace

void Table::Awake() {
    if (auto* detector = GetComponent<TriggerDetector>()) detector->OnTriggerEntered.AddListener(this, &Table::PlayerEntered);
}

// The time set on enabling becomes the full gauge; DinerLeft refills timeStress from it.
void Table::OnEnable() { bufferTimeStress = timeStress; }

void Table::Update() {
    if (!waiterCalled) return;
    timeStress -= engine::Time::deltaTime();
    // The end of the game closes an open order at once, with the tip last set and whatever was
    // delivered.
    if (GameIsOver()) {
        DinerLeft();
        waiterCalled = false;
        return;
    }
    CheckHappiness();
}

void Table::CheckHappiness() {
    engine::Image* fill = imgFill.Get();
    // The gauge is the share of patience left: 5 of 20 seconds gives 0.25. A full time of zero
    // gives an empty gauge instead of a division by zero.
    if (fill) fill->SetFillAmount(bufferTimeStress > 0 ? timeStress / bufferTimeStress : 0);
    if (orderTable.percentage >= 1) DinerLeft();  // paying the tip of the frame before
    // Without a gauge image this is 0, so a waiting diner leaves at the first check.
    const float f = fill ? fill->fillAmount() : 0;
    if (f > kHappyAbove) {
        orderTable.tip = kHappyTip;
        SetFace(0, {0, 1, 0, 1});
    } else if (f > kNeutralAbove) {
        orderTable.tip = kNeutralTip;
        SetFace(1, {1, 0.92f, 0.016f, 1});
    } else {
        orderTable.tip = 0;
        if (f <= 0) {
            // A diner served in full on the frame the gauge ran out has already left.
            if (waiterCalled) DinerLeft();
            return;
        }
        SetFace(2, {1, 0, 0, 1});
    }
}

// The index also picks the comment level in DinerLeft. It is used unchecked, so spritesFaces needs
// an entry for each of 0, 1 and 2.
void Table::SetFace(int index, engine::Color color) {
    faceIndex_ = index;
    if (engine::Image* face = imageFront.Get(); face && face->sprite != spritesFaces[size_t(index)]) face->sprite = spritesFaces[size_t(index)];
    if (engine::Image* fill = imgFill.Get(); fill && fill->color != color) fill->color = color;
}

void Table::EnableFace(bool isEnable) {
    ShowOf(imgContent, isEnable);
    ShowOf(imgFill, isEnable);
    ShowOf(imageFront, isEnable);
}

void Table::CallWaiter(int numberOrders) {
    // A table with an open order ignores further calls until DinerLeft clears waiterCalled.
    if (waiterCalled || GameIsOver()) return;
    orderTable.foods.clear();
    Show(orderInfoContainer, true);
    PoolSpritesAdmin* menu = PoolSpritesAdmin::Instance();
    // The number of picture slots caps the order: 4 items asked for with 3 slots gives 3. The same
    // item may be drawn more than once.
    for (int i = 0; i < numberOrders && i < int(orderInfo.size()); ++i) {
        const SpriteFood* item = menu ? menu->GetRandomFood() : nullptr;
        if (!item) break;
        orderTable.foods.push_back(item->foodType);
        if (engine::Image* slot = orderInfo[size_t(i)].Get()) {
            slot->sprite = item->Normal;
            slot->GetObject()->SetActive(true);
        }
    }
    EnableFace(true);
    waiterCalled = true;
}

void Table::DinerLeft() {
    if (Comment* comment = commentDiner.Get()) {
        comment->GetObject()->SetActive(true);
        comment->ShowCommentRandomByLevel(faceIndex_);
    }
    waiterCalled = false;
    EnableFace(false);
    // The payment has to come before RestoreOrderTable, which sets pay back to 0.
    if (AdminGameController* controller = AdminGameController::Instance())
        controller->AddMoney(orderTable.tip + orderTable.pay, GetObject());
    RestoreOrderTable();
    onTableCompleted.Invoke();
    timeStress = bufferTimeStress;
    DisableItemdisplay();
    if (GameIsOver()) GetObject()->SetActive(false);
}

// The foods list stays until the next CallWaiter clears it; with the slots hidden, nothing can be
// matched against it meanwhile.
void Table::RestoreOrderTable() {
    Show(orderInfoContainer, false);
    for (size_t i = 0; i < orderTable.foods.size() && i < orderInfo.size(); ++i) ShowOf(orderInfo[i], false);
    orderTable.percentage = 0;
    orderTable.pay = 0;
}

void Table::DisableItemdisplay() {
    for (auto& slot : orderInfo) ShowOf(slot, false);
}

Seat* Table::GetEmptySeat() {
    for (Seat& seat : transformsSeats) {
        if (seat.held) continue;
        // The seat is reserved as it is handed out, so the next call gives another one or null.
        seat.held = true;
        return &seat;
    }
    return nullptr;
}

bool Table::HasSeatHeld() const {
    for (const Seat& seat : transformsSeats)
        if (seat.held) return true;
    return false;
}

// Accepts one Good item that is still owed and returns it, or null if it is not wanted. A visible
// slot means not yet served: with two colas ordered, the first hides one slot and adds 0.5, the
// second skips that slot, hides the other and brings the share to 1.
Food* Table::AddPercentageFoods(Food* food) {
    if (!food || food->foodState() != StateFood::Good) return nullptr;
    engine::SpriteRenderer* look = food->renderSprt.Get();
    const auto& picture = look ? look->sprite : nullptr;
    for (TypeFood ordered : orderTable.foods) {
        if (ordered != food->foodType) continue;
        for (auto& ref : orderInfo) {
            engine::Image* slot = ref.Get();
            if (!slot || !slot->GetObject()->ActiveSelf() || !slot->sprite || !picture || slot->sprite->name() != picture->name()) continue;
            slot->GetObject()->SetActive(false);
            // The foods list is not shortened on delivery, so each item keeps an equal share, 0.25
            // in an order of 4.
            orderTable.percentage += 1.0f / float(orderTable.foods.size());
            food->RestoreSettings();
            return food;
        }
    }
    return nullptr;
}

void Table::PlayerEntered(engine::Object* other) {
    Tray* tray = other ? other->GetComponent<Tray>() : nullptr;
    if (!tray) return;
    std::vector<Food*> answers;
    // All items are judged before the tray is changed, so removals cannot disturb this loop.
    for (auto& ref : std::vector(tray->foodsInTray)) answers.push_back(AddPercentageFoods(ref.Get()));
    for (Food* taken : answers) {
        if (!taken) continue;
        // Accepted items have already been reset, but the price depends only on the type and is
        // unaffected. The sum is paid out later, in DinerLeft.
        orderTable.pay += taken->CalculatePrice();
        tray->RemoveFoodOnTray(taken);
    }
}

} // namespace halden
