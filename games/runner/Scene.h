#pragma once
// Scene: the runner game's controller, on the screen "Runner". Frozen (time scale 0) from the
// moment the screen opens until IniciarJuego (the start button).
//
// Every frame: the countdown loses the frame time × TiempoPausa and shows as "MM:SS"; then, at or
// below 0, the losing screen (Perdiste: the journey and the countdown stop, items keep falling);
// then, with the journey complete, the winning screen (Ganaste: the journey and the countdown
// stop, and so does the spawner). Both checks repeat every frame, so a journey completed in the
// frame the countdown ends shows both screens.
//
// Leaving the screen puts the time scale back to 1: the screen froze it, and the next screen
// must not stay frozen.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
class Object;
class Text;
} // namespace engine

namespace halden::runner {

class GeneradorPunto;
class Move;
class Recorrido;

class Scene : public engine::Component {
public:
    static constexpr const char* kSceneName = "Runner";

    Scene() = default;
    Scene(const Scene&) = default;
    const char* TypeName() const override { return "Scene"; }

    engine::Ref<engine::AudioSource> Fuente;
    std::shared_ptr<engine::AudioClip> clip;
    engine::Ref<GeneradorPunto> generadorPunto;
    engine::Ref<engine::Text> tiempoActual;
    int tiempoInicial = 150;
    int TiempoPausa = 1;
    int tiempoInicialSave = 0;
    float tiempoSegundos = 0;
    engine::Ref<engine::Object> perdiste;
    engine::Ref<engine::Object> ganaste;
    engine::Ref<Recorrido> recorrido;
    engine::Ref<Move> move;

    void IniciarJuego();
    void JugarDeNuevo();
    void Sonido();
    void AudioTime(float tiempo);
    void Perdiste();
    void Ganaste();

    // The countdown's text for a time in seconds: whole minutes and seconds, two digits each.
    static std::string FormatTime(float seconds);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace halden::runner
