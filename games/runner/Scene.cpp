/*
 * Runs the countdown and decides when the game is won or lost. Awake freezes time and shows the
 * full countdown, and IniciarJuego lets time run. Update then counts down and checks both endings,
 * reading the journey from Recorrido. The endings stop progress by setting multipliers to 0 rather
 * than freezing time, so other objects keep moving.
 */
#include "games/runner/Scene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "games/runner/GeneradorPunto.h"
#include "games/runner/Move.h"
#include "games/runner/Recorrido.h"
#include "engine/core/SceneManager.h"

#include <fmt/format.h>

namespace halden::runner {

using namespace engine;

std::string Scene::FormatTime(float seconds) {
    // Negative time shows as 00:00, and fractions are cut off: 89.9 becomes 89, shown as 01:29.
    const int t = seconds > 0 ? int(seconds) : 0;
    return fmt::format("{:02}:{:02}", t / 60, t % 60);
}

void Scene::Awake() {
    tiempoInicialSave = tiempoInicial;
    if (!generadorPunto) generadorPunto = FindObjectOfType<GeneradorPunto>();
    if (!move) move = FindObjectOfType<Move>();
    if (!recorrido) recorrido = FindObjectOfType<Recorrido>();
    Time::SetTimeScale(0);
    tiempoSegundos = float(tiempoInicial);
    AudioTime(tiempoSegundos);
    if (AudioSource* f = Fuente.Get()) f->clip = clip;
}

// The time scale is global and outlives this component, so it has to be restored here.
void Scene::OnDestroy() { Time::SetTimeScale(1); }

void Scene::IniciarJuego() { Time::SetTimeScale(1); }

void Scene::Sonido() {
    if (AudioSource* f = Fuente.Get()) f->Play();
}

void Scene::AudioTime(float tiempo) {
    if (Text* t = tiempoActual.Get()) t->text = FormatTime(tiempo);
}

void Scene::Update() {
    tiempoSegundos -= Time::deltaTime() * float(TiempoPausa);
    AudioTime(tiempoSegundos);
    if (tiempoSegundos <= 0) Perdiste();
    if (Recorrido* r = recorrido.Get(); r && r->tiempoSegundos >= float(r->recorridoTotal)) Ganaste();
}

void Scene::Perdiste() {
    if (Object* p = perdiste.Get()) p->SetActive(true);
    if (Recorrido* r = recorrido.Get()) r->escalaDeTiempo = 0;
    // The countdown stays at or below 0, so Update calls this again each frame; every step only
    // sets a fixed value, so repeating it changes nothing.
    TiempoPausa = 0;
}

void Scene::Ganaste() {
    if (Object* g = ganaste.Get()) g->SetActive(true);
    if (Recorrido* r = recorrido.Get()) r->escalaDeTiempo = 0;
    TiempoPausa = 0;
    // Only a win stops the spawner. Its flag is not set again in JugarDeNuevo; GeneradorPunto sets
    // it in its own Start.
    if (GeneradorPunto* g = generadorPunto.Get()) g->GeneradorPausa();
}

void Scene::JugarDeNuevo() {
    // Straight to the scene, not through the loader: the screen the student came from stays the
    // one the back key returns to.
    engine::SceneManager::LoadScene(kSceneName);
    Time::SetTimeScale(1);
    if (Recorrido* r = recorrido.Get()) {
        // The rate has to leave 0, because Move skips a journey whose rate is 0 and its bands
        // would never take effect again.
        r->escalaDeTiempo = 1;
        r->tiempoSegundos = 0;
    }
    TiempoPausa = 1;
    tiempoSegundos = float(tiempoInicialSave);
    if (Move* m = move.Get()) m->motivacionActual = 0;
}

} // namespace halden::runner
