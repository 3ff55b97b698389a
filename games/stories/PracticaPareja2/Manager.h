#pragma once
// The couple challenge: two people set the five sliders of a lock to the right combination
// before the countdown ends; in the last five seconds smoke shows, as if a bomb were about to
// go off.
//
// Every frame (on scaled time):
//   - while the countdown runs (tiempoActivo), tiempoSegundos goes down by the frame's time;
//   - the time left shows as "mm:ss" of its whole seconds (0 when below);
//   - at 5 s or less the smoke shows (also before Play, when the start value is that low);
//   - at 0 s or less the losing panel shows and the countdown stops.
// The lock (Password) calls Ganaste when the combination is set: the countdown stops and the
// winning panel shows. Repetir starts again from tiempoInicial with the lock reset.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Object;
class Text;
} // namespace engine

namespace halden::lumo::PracticaPareja2 {

class Password;

class Manager : public engine::Component {
public:
    Manager() = default;
    Manager(const Manager&) = default;
    const char* TypeName() const override { return "lumo.PracticaPareja2.Manager"; }

    engine::Ref<Password> password;  // found when it first runs
    bool tiempoActivo = false;
    engine::Ref<engine::Text> tiempoActual;
    int tiempoInicial = 90;
    float tiempoSegundos = 0;
    engine::Ref<engine::Object> PanelGanaste, PanelPerdiste;
    std::vector<engine::Ref<engine::Object>> bombaHumo;

    void Play();
    void Repetir();
    void Ganaste();
    void Perdiste();
    void BombaAnimacion();
    // Shows `tiempoInicial` seconds (the time left) as "mm:ss".
    void AudioTime(float tiempoInicial);

    // "mm:ss" of the whole seconds of `seconds` (0 when negative).
    static std::string Format(float seconds);

protected:
    void Start() override;
    void Update() override;
};

} // namespace halden::lumo::PracticaPareja2
