/*
 * Runs the countdown and switches the panels and the smoke that depend on it. Update lowers the
 * time, shows it and then tests the limits, while Ganaste, Perdiste and Repetir move the game
 * between running and stopped. tiempoActivo gates only the counting: the display and both limits
 * are checked in every Update.
 */
#include "games/stories/PracticaPareja2/Manager.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "games/stories/PracticaPareja2/Password.h"

#include <cmath>

namespace halden::lumo::PracticaPareja2 {

using namespace engine;

namespace {

std::string TwoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

void Show(const Ref<Object>& o, bool shown) {
    // Update asks for the same state frame after frame, so SetActive is called only when the state
    // really changes.
    if (Object* obj = o.Get(); obj && obj->ActiveSelf() != shown) obj->SetActive(shown);
}

} // namespace

// 75.9 s becomes 75, which is 1 minute and 15 seconds: "01:15".
std::string Manager::Format(float seconds) {
    // Truncated towards zero; anything below a whole second (and any negative time) shows 0.
    const int t = seconds > 0 ? int(seconds) : 0;
    return TwoDigits(t / 60) + ":" + TwoDigits(t % 60);
}

void Manager::Start() {
    password = Ref<Password>(FindObjectOfType<Password>(true));
    tiempoSegundos = float(tiempoInicial);
    AudioTime(tiempoSegundos);
}

void Manager::Update() {
    // With 12.3 s left, the frame asked for is 0.3 s away, when the whole seconds drop below 12.
    if (tiempoActivo) {
        tiempoSegundos -= Time::deltaTime();
        // The loop rests while nothing changes: ask for the frame in which the shown second turns.
        if (tiempoSegundos > 0) Engine::RequestFrame(std::max(0.0, double(tiempoSegundos) - std::floor(double(tiempoSegundos))));
    }
    AudioTime(tiempoSegundos);
    if (tiempoSegundos <= 5) BombaAnimacion();
    if (tiempoSegundos <= 0) Perdiste();
}

void Manager::AudioTime(float seconds) {
    if (Text* t = tiempoActual.Get()) {
        std::string shown = Format(seconds);
        if (t->text != shown) t->SetText(std::move(shown));
    }
}

void Manager::Play() { tiempoActivo = true; }

void Manager::BombaAnimacion() {
    for (const Ref<Object>& smoke : bombaHumo) Show(smoke, true);
}

void Manager::Ganaste() {
    tiempoActivo = false;
    Show(PanelGanaste, true);
}

void Manager::Perdiste() {
    Show(PanelPerdiste, true);
    tiempoActivo = false;
}

void Manager::Repetir() {
    Show(PanelPerdiste, false);
    // The time must be above 0 again before the next Update, or Perdiste would bring the losing
    // panel straight back.
    tiempoSegundos = float(tiempoInicial);
    tiempoActivo = true;
    for (const Ref<Object>& smoke : bombaHumo) Show(smoke, false);
    if (Password* p = password.Get()) p->Repetir();
}

} // namespace halden::lumo::PracticaPareja2
