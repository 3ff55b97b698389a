// The activity roulette: the wheel spins once per tap, each stop gives exactly one suggestion
// while the pointer keeps touching the wheel, and the suggestions are the 25 of the content.

#include "games/kit/Roulette.h"
#include "games/kit/TriangleRoulette.h"

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"
#include "platform/system/Random.h"
#include "tests/engine/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Object;

TEST(RouletteContent, HoldsThe25SuggestionsAsWrittenTwoWithATrailingSpace) {
    const std::vector<std::string> expected = {
        "Sal a caminar", "Juega parchis", "Mira una serie que te interese", "Mira una película", "Juega stop online",
        "Juega charadas", "Juega Among Us", "Pinta una mándala", "Empieza a estudiar un idioma", "Juega un videojuego",
        "Haz una capsula del tiempo", "Busca una rutina de ejercicio", "Busca un vídeo de Yoga",
        "Busca una coreografía en Tik Tok y hazla ", "Busca un vídeo sobre un tema que te guste en Youtube",
        "Retoma un libro que estabas leyendo antes", "Inicia a leer algo", "Recupera un Hobbie",
        "Escríbele una carta a alguien que quieras", "Pasa tiempo con tu mascota", "Escribe un cuento",
        "Haz un curso virtual que te interese", "Mira tu película favorita", "Escucha tu música favorita ",
        "Pon un número aleatorio en un televisor para ver qué canal sale"};
    // Comparing whole lists fixes the order and the number of the suggestions as well as the exact
    // text, accents and trailing spaces included.
    EXPECT_EQ(platform::Content::List("roulette.activities"), expected);
}

struct Wheel {
    engine::testing::Harness h;
    Object* panel = nullptr;
    engine::Text* text = nullptr;
    halden::Roulette* roulette = nullptr;
    std::vector<std::string> shown;

    Wheel() {
        // A fixed seed makes the random choices the same in each run, so a failure can be
        // repeated.
        platform::Random::Seed(7);
        h.Load([&](engine::Scene&) {
            Object* canvas = uitest::MakeCanvas();
            Object* wheel = uitest::MakeRect("Rueda", canvas, 540, 900, 600, 600);
            wheel->GetRectTransform()->pivot = {0.5f, 0.5f};  // turns about its centre
            // The square reaches 300 from its centre to the middle of each side and further at the
            // corners. The pointer's lower edge is 270 above that centre, so the two overlap at
            // every angle the wheel can stop at.
            wheel->AddComponent<engine::BoxCollider2D>()->size = {600, 600};
            roulette = canvas->AddComponent<halden::Roulette>();
            roulette->rouletteOptions = engine::Ref<engine::RectTransform>(wheel->GetRectTransform());
            Object* pointer = uitest::MakeRect("Triangulo", canvas, 520, 1170, 40, 60);  // over the wheel's top
            auto* trigger = pointer->AddComponent<engine::BoxCollider2D>();
            trigger->size = {40, 60};
            // The offset is half the size, because the rect is placed by its corner while a box is
            // centred on its offset. The trigger then covers exactly the pointer.
            trigger->offset = {20, 30};
            trigger->isTrigger = true;
            // A kinematic body is not pulled by gravity, so the pointer stays at the top of the
            // wheel.
            pointer->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
            auto* triangle = pointer->AddComponent<halden::TriangleRoulette>();
            triangle->roulette = engine::Ref<halden::Roulette>(roulette);
            triangle->activities = {"Sal a caminar", "Escribe un cuento", "Juega charadas"};
            panel = uitest::MakeRect("Sugerencia", canvas, 0, 0, 1080, 400);
            Object* box = uitest::MakeRect("Caja", panel, 0, 0, 1080, 400);
            text = uitest::MakeRect("Texto", box, 0, 0, 1080, 400)->AddComponent<engine::Text>();
            // The triangle is given only the text, yet the panel two levels above it is what has
            // to open. The nesting of panel, box and text is therefore part of the setup and can't
            // be flattened.
            triangle->textActivity = engine::Ref<engine::Text>(text);
            panel->SetActive(false);
        });
    }
};

TEST(Roulette, EachSpinGivesExactlyOneSuggestionAndATapWhileTurningDoesNothing) {
    Wheel w;
    w.h.Step();
    w.roulette->Roatate();
    EXPECT_TRUE(w.roulette->Rotating());
    // The three waits add up to 3.1 seconds: the wheel is still turning after 1 and 2 seconds and
    // has stopped by the end.
    w.h.RunFor(1.0f);
    const float angleMidway = w.roulette->rouletteOptions->localEulerAngles().z;
    w.roulette->Roatate();  // ignored: the first turn goes on to its end
    w.h.RunFor(1.0f);
    // The angle has changed since the ignored tap, so that tap didn't stop the wheel either.
    EXPECT_NE(w.roulette->rouletteOptions->localEulerAngles().z, angleMidway);
    EXPECT_FALSE(w.panel->ActiveSelf());
    w.h.RunFor(1.1f);
    EXPECT_FALSE(w.roulette->Rotating());
    EXPECT_FALSE(w.roulette->still) << "read by the pointer at once";
    EXPECT_TRUE(w.panel->ActiveSelf());
    const std::string first = w.text->text;
    EXPECT_FALSE(first.empty());

    // The pointer keeps touching the wheel: no new suggestion until the next stop.
    w.text->text = "leida";
    w.h.RunFor(2.0f);
    EXPECT_EQ(w.text->text, "leida");
    w.roulette->Roatate();
    w.h.RunFor(3.2f);
    // Compared with the marker and not with the first suggestion, because the same activity may be
    // drawn twice in a row.
    EXPECT_NE(w.text->text, "leida");
}

} // namespace
