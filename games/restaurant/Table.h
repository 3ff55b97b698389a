#pragma once
// Table: a table of the restaurant with its seats, its diner's order and patience.
//
//   free        no seat taken
//   reserved    a diner walks to it (a seat is held)
//   waiting     CallWaiter: the order bubble shows one to four items, the patience gauge runs
//   settled     DinerLeft: the comment shows, the money is booked, onTableCompleted is raised
//               (the controller calls the next diner, then the diner walks out and frees the seat)
//
// Patience, every frame while waiting: the gauge shows the share left; above 60 % the diner
// would tip 5000 (happy face, green), above 30 % 1000 (neutral, yellow), else nothing (sad,
// red); an empty gauge sends the diner away, paying only what was delivered. A complete order
// sends the diner away at once with the tip of the frame before.
//
// Delivering: when the waiter walks into the table's trigger area, each cooked item on the tray
// that fills a still-open slot of the order (same kind, same picture) is taken, adds its share
// and its price; anything else stays on the tray.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "games/restaurant/Order.h"
#include "games/restaurant/Seat.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Image;
class Object;
class Sprite;
}

namespace halden {

class Comment;
class Food;

class Table : public engine::Component {
public:
    Table() = default;
    Table(const Table&) = default;
    const char* TypeName() const override { return "Table"; }

    static constexpr int kHappyTip = 5000;
    static constexpr int kNeutralTip = 1000;
    static constexpr float kHappyAbove = 0.6f;
    static constexpr float kNeutralAbove = 0.3f;

    engine::Ref<engine::Object> orderInfoContainer;
    std::vector<engine::Ref<engine::Image>> orderInfo;  // at least 4
    Order orderTable;
    float timeStress = 30;
    float bufferTimeStress = 0;
    int orderByClient = 0;
    std::vector<Seat> transformsSeats;
    std::array<std::shared_ptr<engine::Sprite>, 3> spritesFaces;  // happy, neutral, sad
    engine::Ref<engine::Image> imgContent;
    engine::Ref<engine::Image> imgFill;
    engine::Ref<engine::Image> imageFront;
    engine::Ref<Comment> commentDiner;
    bool waiterCalled = false;

    engine::Event<> onTableCompleted;

    void CallWaiter(int numberOrders);
    void DinerLeft();
    // The first free seat, now held; nullptr when every seat is taken.
    Seat* GetEmptySeat();
    bool HasSeatHeld() const;
    // The food when the order takes it (cooked and filling an open slot), else nullptr.
    Food* AddPercentageFoods(Food* food);
    void PlayerEntered(engine::Object* other);
    // The face shown now: 0 happy, 1 neutral, 2 sad.
    int FaceIndex() const { return faceIndex_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void RestoreOrderTable();
    void DisableItemdisplay();
    void CheckHappiness();
    void EnableFace(bool isEnable);
    void SetFace(int index, engine::Color color);

    int faceIndex_ = 0;
};

} // namespace halden
