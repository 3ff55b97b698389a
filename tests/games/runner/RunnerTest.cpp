// The runner: frozen until the start, the countdown, the motivation and its bands, catching points
// and bombs, winning and losing, all on the harness's manual clock.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSimulator.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "games/runner/Audio.h"
#include "games/runner/Fondo.h"
#include "games/runner/GeneradorPunto.h"
#include "games/runner/Move.h"
#include "games/runner/Punto.h"
#include "games/runner/Recorrido.h"
#include "games/runner/Scene.h"
#include "games/runner/tiempoVidaSonidos.h"
#include "platform/system/Random.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace halden::runner;

// The seconds are cut, not rounded: 59.99 reads "00:59" and 0.5 reads "00:00". A value below zero
// reads as zero, and minutes do not roll over into hours, so 3600 gives "60:00".
TEST(Runner, TheCountdownShowsWholeMinutesAndSecondsWithTwoDigits) {
    const std::pair<float, const char*> cases[] = {{125, "02:05"}, {150, "02:30"}, {59.99f, "00:59"}, {0, "00:00"},
                                                   {-4, "00:00"}, {3600, "60:00"}, {0.5f, "00:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(halden::runner::Scene::FormatTime(seconds), text) << seconds;
}

// The game as the screen builds it: a view whose top is at y = -10 and bottom at -20, the figure,
// the journey, the background, the spawner with a point and a bomb template, the controller.
class RunnerTest : public ::testing::Test {
protected:
    // Loads the scene and runs its first frame, but does not start the game. The spawner is off by
    // default, so that a test which drops its own items meets no others.
    void Build(int seconds = 150, bool spawn = false) {
        // Seeded before the load, so that random draws made while the scene starts repeat from run
        // to run.
        platform::Random::Seed(7);
        h.Load([&](engine::Scene&) {
            Object* cam = Object::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->GetTransform()->SetPosition({0, -15, -10});
            // The orthographic size is half the height of the view: -15 + 5 gives the top at -10
            // and -15 - 5 the bottom at -20.
            cam->AddComponent<Camera>()->orthographicSize = 5;
            fondo = Object::Create("Fondo")->AddComponent<Fondo>();
            journey = Object::Create("Recorrido")->AddComponent<Recorrido>();

            Object* spawnerObject = Object::Create("GeneradorPunto");
            spawnerObject->GetTransform()->SetPosition({0, -9.4f, 0});
            auto* area = spawnerObject->AddComponent<BoxCollider2D>();
            // With its centre at y = -9.4 and a height of 0.4 the area spans -9.6 to -9.2, just
            // above the view's top at -10, so items start out of sight.
            area->size = {4, 0.4f};
            area->isTrigger = true;
            spawner = spawnerObject->AddComponent<GeneradorPunto>();
            spawner->area = area;
            spawner->obstaculoMini = 2;
            spawner->obstaculoMax = 4;
            spawner->putos = spawn;
            point = Item("Punto");
            point->AddComponent<Punto>();
            bomb = Item("Bomba");
            // The share of the motivation that a bomb takes: 300 becomes 150.
            bomb->AddComponent<Bomba>()->porcentaje = 0.5f;
            spawner->puntosGenerador = {Ref<Object>(point)};
            spawner->BomaGenerador1 = {Ref<Object>(bomb)};

            Object* playerObject = Object::Create("Player");
            playerObject->GetTransform()->SetPosition({0, -18.5f, 0});
            playerObject->AddComponent<BoxCollider2D>()->isTrigger = true;
            // Kinematic, so that gravity does not pull the figure down; its place changes through
            // code.
            playerObject->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
            move = playerObject->AddComponent<Move>();
            Object* catchSound = Object::Create("SonidoPunto");
            catchSound->AddComponent<AudioSource>();
            catchSound->AddComponent<tiempoVidaSonidos>()->tiempovidasonidos = 0.5f;
            // The template stays inactive so that SoundsPlaying does not count it; the copies are
            // what the test counts.
            catchSound->SetActive(false);
            move->PuntoSonido = catchSound;

            Object* controller = Object::Create("Scene");
            game = controller->AddComponent<halden::runner::Scene>();
            game->tiempoInicial = seconds;
            time = Object::CreateUI("Time")->AddComponent<Text>();
            game->tiempoActual = time;
            won = Object::Create("Ganaste");
            won->SetActive(false);
            lost = Object::Create("Perdiste");
            lost->SetActive(false);
            game->ganaste = won;
            game->perdiste = lost;
        });
        // The first frame lets the components start. After it the time text is filled in and the
        // time scale is 0, which the first test checks.
        h.Step();
    }
    // A hidden item template with a kinematic body and a round trigger.
    static Object* Item(const char* name) {
        Object* o = Object::Create(name);
        o->AddComponent<CircleCollider2D>()->radius = 0.3f;
        o->GetComponent<CircleCollider2D>()->isTrigger = true;
        o->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        // Inactive, so the template neither falls nor touches the figure, and Items leaves it out
        // of its count.
        o->SetActive(false);
        return o;
    }
    // Places a copy of a template by hand. The copy is hidden like its template, so it is moved
    // first and shown last; shown earlier, it could touch something at the template's place.
    Object* Drop(Object* original, Vector3 at) {
        Object* o = Object::Instantiate(original);
        o->GetTransform()->SetPosition(at);
        o->SetActive(true);
        return o;
    }
    // Sound objects playing (their templates are hidden).
    static int SoundsPlaying() { return int(FindObjectsOfType<tiempoVidaSonidos>().size()); }
    // Compares the text, not the pointer. Anything other than "Punto" counts bombs, so a
    // misspelled name gives the number of bombs and no error.
    static int Items(const char* type) {
        return std::string(type) == "Punto" ? int(FindObjectsOfType<Punto>().size()) : int(FindObjectsOfType<Bomba>().size());
    }

    engine::testing::Harness h;
    // These stay null until Build fills them, so a test has to call Build before it uses one.
    Fondo* fondo = nullptr;
    Recorrido* journey = nullptr;
    GeneradorPunto* spawner = nullptr;
    Object* point = nullptr;
    Object* bomb = nullptr;
    Move* move = nullptr;
    halden::runner::Scene* game = nullptr;
    Text* time = nullptr;
    Object* won = nullptr;
    Object* lost = nullptr;
};

TEST_F(RunnerTest, EverythingIsFrozenUntilTheStartAndTheJourneyOpensAtTenUnitsASecond) {
    Build(125, true);
    // The harness clock still advances in RunFor, but with a scale of 0 the game's own time stands
    // still.
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(time->text, "02:05");
    h.RunFor(5);
    EXPECT_EQ(time->text, "02:05");
    EXPECT_EQ(journey->tiempoSegundos, 0);
    // The spawner is switched on in this test, so a count of zero shows that the stopped time
    // holds it back.
    EXPECT_EQ(Items("Punto"), 0);
    EXPECT_EQ(journey->escalaDeTiempo, 10);  // the figure's first run came after the journey's

    game->IniciarJuego();
    h.RunFor(1.5f);
    // 125 - 1.5 leaves 123.5 seconds, cut to 123, which is 2 minutes and 3 seconds.
    EXPECT_EQ(time->text, "02:03");
    // 10 units a second for 1.5 seconds give 15. The tolerance of 0.2 is worth 0.02 seconds at
    // that rate, a little more than one frame at 60 a second.
    EXPECT_NEAR(journey->tiempoSegundos, 15, 0.2f);
    h.RunFor(3.6f);  // the first point comes 1 to 4 seconds after the start
    EXPECT_GE(Items("Punto"), 1);
}

// The table holds both edges of the gaps: 239 still belongs to the first band while 240 and 250
// change nothing, and 251 opens the next one. The same goes for 449, 450, 460 and 461.
TEST_F(RunnerTest, MotivationBandsSetTheJourneyRateAndTheBackgroundSpeedAndLeaveThemBetweenBands) {
    Build();
    struct Case {
        float motivation;
        int rate;
        float speed;
    };
    // From a rate of 7 and a speed of 9, so that "unchanged" shows.
    const Case cases[] = {{0, 7, 9},      {20, 1, 2},      {239, 1, 2},     {240, 7, 9},     {245, 7, 9},  {250, 7, 9},
                          {251, 10, 4},   {449, 10, 4},    {450, 7, 9},     {460, 7, 9},     {461, 20, 6}, {500, 20, 6}};
    for (const Case& c : cases) {
        // Set again for each case, because a motivation between bands writes nothing. Without
        // this, 240 would show the rate of 1 and the speed of 2 left by 239.
        journey->escalaDeTiempo = 7;
        fondo->speed = 9;
        move->motivacionActual = c.motivation;
        // Called directly with no frame in between, so the stopped time of a game that has not
        // started does not matter here.
        move->AumentoMotivacion();
        EXPECT_EQ(journey->escalaDeTiempo, c.rate) << c.motivation;
        EXPECT_EQ(fondo->speed, c.speed) << c.motivation;
    }
}

TEST_F(RunnerTest, PointsAddTwentyBombsTakeTheirShareAndMotivationStaysWithin0And500) {
    Build();
    // Without the start the time scale stays 0 and the dropped items would hang in the air.
    game->IniciarJuego();
    // A point falls onto the figure: +20, the catch sound plays and goes again after its lifetime.
    Drop(point, {0, -17.5f, 0});
    h.RunFor(0.3f);
    EXPECT_EQ(move->motivacionActual, 20);
    EXPECT_EQ(Items("Punto"), 0);
    EXPECT_EQ(journey->escalaDeTiempo, 1);  // the first point brings the journey down to 1
    EXPECT_EQ(SoundsPlaying(), 1);
    // The sound lives 0.5 seconds. Even if the catch came at the end of the first 0.3 seconds, 0.6
    // more are enough for it to go.
    h.RunFor(0.6f);
    EXPECT_EQ(SoundsPlaying(), 0);

    move->motivacionActual = 300;
    Drop(bomb, {0, -17.5f, 0});
    h.RunFor(1);
    EXPECT_FLOAT_EQ(move->motivacionActual, 150);

    move->motivacionActual = 490;
    Drop(point, {0, -17.5f, 0});
    h.RunFor(1);
    // 490 + 20 would be 510; the upper limit holds it at 500.
    EXPECT_EQ(move->motivacionActual, 500);
    move->motivacionActual = -30;
    // Nothing is dropped here: the lower limit is applied by the running frames, not by a catch.
    h.Step(2);
    EXPECT_EQ(move->motivacionActual, 0);

    // An item nobody catches is removed below the view (y below twice the top, -20).
    Object* missed = Drop(point, {2.4f, -19.5f, 0});
    // The reference can be asked whether its object still exists, which the plain pointer cannot
    // once the object is destroyed.
    Ref<Object> ref(missed);
    // The item has half a unit to fall from -19.5 to -20. It must still exist after 0.2 seconds
    // and be gone by 0.4, so a change of the fall speed can break these checks. At x = 2.4 it
    // passes beside the figure.
    h.RunFor(0.2f);
    EXPECT_TRUE(ref.IsValid());
    h.RunFor(0.2f);
    EXPECT_FALSE(ref.IsValid());
}

TEST_F(RunnerTest, ArrowKeysAndButtonsMoveTheFigureAndBothAtOnceCancelOut) {
    Build();
    game->IniciarJuego();
    InputSimulator input;
    Transform* t = move->GetTransform();
    input.KeyDown("left");
    h.RunFor(0.5f);
    input.KeyUp("left");
    // One more frame, so that the release is read before the button takes over.
    h.Step();
    EXPECT_NEAR(t->position().x, -1, 0.05f);  // 2 units a second
    // A single call acts like a held button: the figure keeps moving right until MoveRNot, here
    // from -1 back to 0 in half a second.
    move->MoveRPress();
    h.RunFor(0.5f);
    EXPECT_NEAR(t->position().x, 0, 0.05f);
    // The right button is still held, so the two directions add up to nothing and x stays at 0.
    move->MoveLPress();
    h.RunFor(0.5f);
    EXPECT_NEAR(t->position().x, 0, 0.05f);
    move->MoveLNot();
    move->MoveRNot();
}

TEST_F(RunnerTest, CompletingTheJourneyWinsStopsTheCountdownAndTheSpawner) {
    Build(150, true);
    game->IniciarJuego();
    h.RunFor(2);
    // Close enough to 2000 that even the slowest rate, 1 unit a second, passes it within the next
    // half second.
    journey->tiempoSegundos = 1999.9f;
    h.RunFor(0.5f);
    EXPECT_TRUE(won->ActiveSelf());
    EXPECT_FALSE(lost->ActiveSelf());
    // A win switches the spawner off; after a loss it stays on, as the next test checks.
    EXPECT_FALSE(spawner->putos);
    // Taken after the win, so the exact comparisons five seconds later show that neither the
    // countdown nor the journey moved on.
    const std::string shown = time->text;
    const float progress = journey->tiempoSegundos;
    h.RunFor(5);
    EXPECT_EQ(time->text, shown);
    EXPECT_EQ(journey->tiempoSegundos, progress);
    // Each sequence spawned at most the item it was waiting for; nothing comes after that.
    const int items = Items("Punto") + Items("Bomba");
    h.RunFor(10);
    // Not an equality, because items already in the air go on falling and are removed; the count
    // may shrink but must not grow.
    EXPECT_LE(Items("Punto") + Items("Bomba"), items);
}

TEST_F(RunnerTest, TheCountdownRunningOutLosesAndTheJourneyStaysStoppedWhileItemsKeepFalling) {
    Build(3, true);
    game->IniciarJuego();
    move->motivacionActual = 300;  // the band of 10 units a second
    h.RunFor(2.9f);
    // With 0.1 seconds left the text would already read "00:00", yet the game is not lost: the
    // loss goes by the exact time, not by the seconds shown.
    EXPECT_FALSE(lost->ActiveSelf());
    h.RunFor(0.2f);
    EXPECT_TRUE(lost->ActiveSelf());
    EXPECT_EQ(time->text, "00:00");
    const float progress = journey->tiempoSegundos;
    h.RunFor(3);
    EXPECT_EQ(journey->tiempoSegundos, progress);
    EXPECT_FALSE(won->ActiveSelf());
    EXPECT_TRUE(spawner->putos);
}

TEST_F(RunnerTest, LeavingTheScreenGivesTheAppItsTimeAndItsVolumeBack) {
    // Set before the game is built, as the app's own volume. 0.8 differs from the muted 0 and from
    // the 0.5 that unmuting sets, so the last check can tell which value came back.
    AudioListener::SetVolume(0.8f);
    Build();
    auto* sound = game->GetObject()->AddComponent<Audio>();
    sound->MuteToggle(true);
    EXPECT_EQ(AudioListener::volume(), 0);
    sound->MuteToggle(false);
    EXPECT_EQ(AudioListener::volume(), 0.5f);
    // Muted again with the time still stopped, so that both settings differ from the app's when
    // the screen is left.
    sound->MuteToggle(true);
    EXPECT_EQ(Time::timeScale(), 0);
    // Loading another scene takes the game's objects away, and that is what must put the time
    // scale and the volume back.
    h.Load([](engine::Scene&) { Object::Create("Next"); }, "Next");
    h.Step();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(AudioListener::volume(), 0.8f);
    // The volume is shared by the whole process, so it is set to 1 for the tests that follow.
    AudioListener::SetVolume(1);
}

} // namespace
