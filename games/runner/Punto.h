#pragma once
// Punto and Bomba: the items that fall in the runner. Each moves down by `speed` world units a
// second and is removed once its y is below 2 × screenXY.y, where screenXY is the world point of
// the screen's top-right corner (the game's camera is placed so that this is the bottom of the
// view). Caught by the figure tagged "Player", a point plays the catch sound and adds its
// motivacion; a bomb plays the same sound and takes away its motivacion, porcentaje × the
// motivation of the frame before.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/ITriggerHandler2D.h"

namespace engine {
class Rigidbody2D;
}

namespace halden::runner {

class Move;

// What both items share: the fall, the removal below the view and the figure's look-up.
class FallingItem : public engine::Component, public engine::ITriggerHandler2D {
public:
    FallingItem() = default;
    FallingItem(const FallingItem&) = default;

    float speed = 2;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Vector2 screenXY{};
    engine::Ref<Move> move;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

protected:
    void Start() override;
    void Update() override;
    // The figure caught this item.
    virtual void Caught(Move& player) = 0;
};

class Punto : public FallingItem {
public:
    Punto() = default;
    Punto(const Punto&) = default;
    const char* TypeName() const override { return "Punto"; }

    int motivacion = 20;

protected:
    void Caught(Move& player) override;
};

class Bomba : public FallingItem {
public:
    Bomba() = default;
    Bomba(const Bomba&) = default;
    const char* TypeName() const override { return "Bomba"; }

    float motivacion = 0;
    float porcentaje = 0.3f;

protected:
    void Update() override;
    void Caught(Move& player) override;
};

} // namespace halden::runner
