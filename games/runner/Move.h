#pragma once
// Move: the runner's figure (tagged "Player", with a 2D rigid body). Each physics step it moves
// sideways while the left or right arrow key or an on-screen direction button is held (both at
// once cancel out), the motivation bar shows the motivation, and the motivation band sets the
// journey's rate and the background's speed (AumentoMotivacion):
//
//   bar value v            journey units a second   background speed
//   0 < v < 240            1                        2
//   250 < v < 450          10                       4
//   v > 460                20                       6
//   0, 240..250, 450..460  unchanged                unchanged
//
// Motivation stays within 0..500. Caught points add to it and caught bombs take a share of it
// away (Punto, Bomba).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Rigidbody2D;
class Slider;
struct PointerEventData;
} // namespace engine

namespace halden::runner {

class Fondo;
class Recorrido;

class Move : public engine::Component {
public:
    static constexpr float kMaxMotivation = 500;

    Move() = default;
    Move(const Move&) = default;
    const char* TypeName() const override { return "Move"; }

    float speed = 2;
    // Templates of sound objects (hidden objects with an AudioSource and tiempoVidaSonidos).
    engine::Ref<engine::Object> PuntoSonido;
    engine::Ref<engine::Object> PerdisteSonido;
    engine::Ref<engine::Slider> motivacionSlider;
    bool moveLefth = false;
    bool moveRight = false;
    engine::Ref<Recorrido> recorrido;
    engine::Ref<Fondo> fondo;
    int motivacionTotal = 500;
    float motivacionActual = 0;
    // How far from the middle the figure may go, so that it stays on the screen.
    float limitX = 2.4f;

    // The on-screen direction buttons: pointer down and up (the event itself is not used).
    void MoveLPress(engine::PointerEventData* = nullptr) { moveLefth = true; }
    void MoveLNot(engine::PointerEventData* = nullptr) { moveLefth = false; }
    void MoveRPress(engine::PointerEventData* = nullptr) { moveRight = true; }
    void MoveRNot(engine::PointerEventData* = nullptr) { moveRight = false; }
    void SonidoPunto();
    void SonidoPerdiste();

    void AumentoMotivacion();
    void LockMotivation();

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void PlaySoundObject(engine::Object* original);
    engine::Ref<engine::Rigidbody2D> rb_;
};

} // namespace halden::runner
