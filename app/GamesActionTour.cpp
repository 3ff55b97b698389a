/*
 * Registers extra pictures for the menu, painting, umbrella and runner scenes, each a label with a
 * callback that puts the scene into a chosen moment of play. The callbacks find live objects by
 * path or type, then press buttons, write game fields or call game methods directly. They keep no
 * state between them, so each looks up its objects again when it runs. Where a lookup is checked
 * and finds nothing, the callback leaves that step out, and the picture may then look like the
 * untouched scene.
 */
#include "app/GamesActionTour.h"

#include "app/Tour.h"
#include "app/scenes/SceneNames.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "games/painting/BucketFill.h"
#include "games/painting/ImagePaint.h"
#include "games/runner/GeneradorPunto.h"
#include "games/runner/Move.h"
#include "games/runner/Recorrido.h"
#include "games/runner/Scene.h"
#include "games/umbrella/GameControllerUmbrella.h"
#include "moods/SummaryController.h"

#include <string>

namespace halden {

using engine::Object;

namespace {

// A path that matches no object, or an object without a Button, is skipped without a message, so a
// renamed scene object shows up only as a wrong picture.
void Press(const std::string& path) {
    if (auto* o = Object::FindByName(path))
        if (auto* b = o->GetComponent<engine::Button>()) b->Press();
}

// ---- painting ----

// Fills the white area around each pixel at once, in the palette's colour `colour`.
void FillNow(ImagePaint& game, int colour, engine::Vector2 pixel) {
    // The colour is chosen before the fill is built, because the fill gets it by calling the
    // lambda, which reads currentColor at that moment.
    game.SetColorByIndex(colour);
    BucketFill fill(game.textureCatched, [&game] { return game.currentColor; });
    // The loop steps the fill to its end inside this call, so the next fill starts on a finished
    // one. The texture's Apply is left to the caller.
    fill.Start(pixel);
    while (fill.Running()) fill.Step();
}

// The flower coloured with the bucket, as a student would: petals, centre and leaves.
void ColourTheFlower() {
    auto* game = engine::FindObjectOfType<ImagePaint>();
    if (!game) return;
    // Restoring comes before the fills, so they start from the initial drawing and not from
    // colours put on it earlier.
    game->RestoreToInitImage();
    // Texture pixels (y up) inside the drawing's parts; palette: 0 red, 1 orange, 2 yellow,
    // 3 green, 6 purple, 7 pink.
    const std::pair<int, engine::Vector2> fills[] = {
        {7, {256, 402}}, {7, {256, 222}}, {7, {166, 312}}, {7, {346, 312}},              // the four petals
        {1, {192, 376}}, {1, {320, 376}}, {1, {192, 248}}, {1, {320, 248}},              // the four between
        {2, {296, 312}}, {0, {256, 312}}, {3, {190, 92}},  {3, {320, 142}}};             // centre, leaves
    // The twelve fills run one after another; the first takes palette index 7 to pixel (256, 402).
    for (auto [colour, at] : fills) FillNow(*game, colour, at);
    // One Apply serves all twelve fills, since FillNow changes the pixels without calling it.
    game->textureCatched->Apply();
}

// ---- umbrellas ----

// The umbrella of mood `index` (the right one when `right`) moved into the middle of the rain.
void UmbrellaInTheRain(bool right) {
    auto* game = GameControllerUmbrella::Instance();
    Object* rain = Object::FindByName("Canvas/Rain");
    if (!game || !rain) return;
    int index = 0;
    // There is no break, so the last match wins. With moods A, B, C and C current, right gives
    // index 2 and wrong gives index 1. With no match the index stays 0.
    for (size_t i = 0; i < game->colors.size(); ++i)
        if ((game->colors[i].ColorMood == game->CurrentColorSettings().ColorMood) == right) index = int(i);
    // The slot number is the index in colors, so the slots must keep the same order as that list.
    if (Object* umbrella = Object::FindByName("Canvas/Umbrellas/Slot" + std::to_string(index) + "/Umbrella")) {
        engine::Vector3 at = rain->GetTransform()->position();
        // Only x and y come from the rain; z is put at 0.
        umbrella->GetTransform()->SetPosition({at.x, at.y, 0});
    }
}

// ---- runner ----

void RunnerPlaying() {
    // Start is pressed before the fields are written, so that whatever the press sets up cannot
    // overwrite them.
    Press("Canvas/Inicio/Card/Start");
    auto* move = engine::FindObjectOfType<runner::Move>();
    auto* journey = engine::FindObjectOfType<runner::Recorrido>();
    auto* spawner = engine::FindObjectOfType<runner::GeneradorPunto>();
    if (!move || !journey || !spawner) return;
    move->motivacionActual = 320;
    journey->tiempoSegundos = 760;
    // A star and a bomb on their way down, a diamond close to the figure.
    const std::pair<int, engine::Vector3> items[] = {{0, {-1.2f, -11.5f, 0}}, {2, {1.0f, -16.0f, 0}}};
    // The first number is an index into puntosGenerador, which therefore needs at least three
    // entries; an entry with no object is skipped.
    for (auto [kind, at] : items)
        if (Object* original = spawner->puntosGenerador[size_t(kind)].Get()) {
            Object* item = Object::Instantiate(original);
            // The copy is placed before it is activated, so a copy of an inactive original does
            // not appear first where the original stands.
            item->GetTransform()->SetPosition(at);
            item->SetActive(true);
        }
    // front() needs at least one entry in BomaGenerador1.
    if (Object* bomb = spawner->BomaGenerador1.front().Get()) {
        Object* item = Object::Instantiate(bomb);
        item->GetTransform()->SetPosition({0.3f, -13.2f, 0});
        item->SetActive(true);
    }
}

} // namespace

// The callbacks capture nothing and search for their objects only when run, so this can be called
// before any of these scenes exists.
void RegisterGamesActionTourScenes() {
    Tour::RegisterVariant(scenes::Menu, {.label = "actividades", .after = [] { Press("Canvas/Home/More/Activities"); }});

    Tour::RegisterVariant(scenes::Painting, {.label = "coloreado", .after = [] { ColourTheFlower(); }});
    Tour::RegisterVariant(scenes::Painting, {.label = "balde en curso", .after = [] {
                                                 auto* game = engine::FindObjectOfType<ImagePaint>();
                                                 if (!game) return;
                                                 game->RestoreToInitImage();
                                                 // Fills in the four petals, each spreading from where it was started.
                                                 game->SetColorByIndex(4);
                                                 // This goes through the game's own BucketTool
                                                 // instead of FillNow, whose loop would finish each
                                                 // fill before the next began.
                                                 for (engine::Vector2 at : {engine::Vector2{256, 402}, {256, 222}, {166, 312}, {346, 312}})
                                                     game->BucketTool(game->currentColor, at, game->textureCatched);
                                             }});
    Tour::RegisterVariant(scenes::Painting, {.label = "otro dibujo", .after = [] {
                                                 Press("Canvas/Hint/Ok");
                                                 Press("Canvas/Actions/OtherDrawing");
                                             }});
    Tour::RegisterVariant(scenes::Painting, {.label = "gato", .after = [] {
                                                 // Two presses go one drawing further than the single
                                                 // press of the variant above.
                                                 for (int i = 0; i < 2; ++i) Press("Canvas/Actions/OtherDrawing");
                                             }});

    Tour::RegisterVariant(scenes::Umbrella, {.label = "sombrilla equivocada", .after = [] { UmbrellaInTheRain(false); }});
    Tour::RegisterVariant(scenes::Umbrella, {.label = "sombrilla correcta", .after = [] { UmbrellaInTheRain(true); }});
    Tour::RegisterVariant(scenes::Umbrella, {.label = "cielo despejado", .after = [] {
                                                 if (auto* s = engine::FindObjectOfType<SummaryController>()) s->DisplaySucessful();
                                             }});

    Tour::RegisterVariant(scenes::Runner, {.label = "en juego", .after = [] { RunnerPlaying(); }});
    Tour::RegisterVariant(scenes::Runner, {.label = "ganaste", .after = [] {
                                               RunnerPlaying();
                                               // This must follow RunnerPlaying, which sets the
                                               // same field to 760.
                                               if (auto* journey = engine::FindObjectOfType<runner::Recorrido>()) journey->tiempoSegundos = 2000;
                                           }});
    Tour::RegisterVariant(scenes::Runner, {.label = "perdiste", .after = [] {
                                               RunnerPlaying();
                                               // This tiempoSegundos belongs to runner::Scene, not
                                               // to Recorrido. It is set just above zero, leaving
                                               // the end of the game to the game's own code.
                                               if (auto* game = engine::FindObjectOfType<runner::Scene>()) game->tiempoSegundos = 0.2f;
                                           }});
}

} // namespace halden
