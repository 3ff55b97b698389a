/*
 * Steers the figure and turns its motivation into the pace of the game. Punto and Bomba change
 * motivacionActual directly; the next physics step copies it to the slider, picks the journey rate
 * and background speed from the slider's value, and then clamps the field. Recorrido uses that
 * rate to advance the journey, and Fondo uses the speed to scroll.
 */
#include "games/runner/Move.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/Slider.h"
#include "games/runner/Fondo.h"
#include "games/runner/Recorrido.h"

#include <algorithm>

namespace halden::runner {

using namespace engine;

void Move::Awake() {
    if (!recorrido) recorrido = FindObjectOfType<Recorrido>();
    if (!fondo) fondo = FindObjectOfType<Fondo>();
    if (Slider* s = motivacionSlider.Get()) {
        s->direction = Slider::Direction::LeftToRight;
        s->minValue = 0;
        s->maxValue = float(motivacionTotal);
    }
    GetObject()->tag = "Player";
    rb_ = GetComponent<Rigidbody2D>();
}

void Move::Start() {
    Time::SetTimeScale(0);
    motivacionActual = 0;
    // This opening rate lasts while motivation is 0, since that value lies in no band. The first
    // point, worth 20 by default, brings the rate down to 1.
    if (Recorrido* r = recorrido.Get()) r->escalaDeTiempo = 10;
}

void Move::FixedUpdate() {
    Transform* t = GetTransform();
    const float step = speed * Time::deltaTime();
    if (Input::GetKey("left") || moveLefth) t->Translate(t->right() * -step);
    if (Input::GetKey("right") || moveRight) t->Translate(t->right() * step);
    Vector3 p = t->position();
    if (p.x < -limitX || p.x > limitX) t->SetPosition({std::clamp(p.x, -limitX, limitX), p.y, p.z});
    if (Slider* s = motivacionSlider.Get()) s->SetValue(motivacionActual);
    AumentoMotivacion();
    // Clamping comes last, so a catch is corrected within the same step: 490 plus 20 gives 510,
    // which becomes 500 here.
    LockMotivation();
}

void Move::AumentoMotivacion() {
    // Without a slider the bands work from the field itself.
    const float v = motivacionSlider ? motivacionSlider->value() : motivacionActual;
    int rate = 0;
    float background = 0;
    if (v > 0 && v < 240) rate = 1, background = 2;
    else if (v > 250 && v < 450) rate = 10, background = 4;
    else if (v > 460) rate = 20, background = 6;
    else return;  // between the bands the rates stay as they were
    // A journey stopped at the end of the game (won or lost) stays stopped.
    if (Recorrido* r = recorrido.Get(); r && r->escalaDeTiempo != 0) r->escalaDeTiempo = rate;
    // The check for a stopped journey does not cover the background, which keeps following the
    // band after the game has ended.
    if (Fondo* f = fondo.Get()) f->speed = background;
}

void Move::LockMotivation() { motivacionActual = std::clamp(motivacionActual, 0.0f, kMaxMotivation); }

void Move::PlaySoundObject(Object* original) {
    if (!original) return;
    // No reference to the copy is kept; it is left to remove itself through its tiempoVidaSonidos
    // component.
    Object* sound = Object::Instantiate(original);
    sound->SetActive(true);
}

void Move::SonidoPunto() { PlaySoundObject(PuntoSonido.Get()); }
void Move::SonidoPerdiste() { PlaySoundObject(PerdisteSonido.Get()); }

} // namespace halden::runner
