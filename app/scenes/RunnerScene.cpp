/*
 * Builds the running game: two path tiles that scroll, a strip that drops stars, gems and bombs, a
 * runner moved by two held buttons, and the panels for start, win and loss. Falling items and
 * sounds are made as inactive templates and handed to the components that use them. The world
 * comes first, then the interface, then the controller, since each refers to objects of the
 * earlier ones. Play waits for the start button, whose listener hides the panel and sets the
 * controller going.
 */
#include "app/scenes/RunnerScene.h"

#include "app/Theme.h"
#include "app/ui/UiKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "games/runner/Audio.h"
#include "games/runner/DirectionButton.h"
#include "games/runner/Fondo.h"
#include "games/runner/GeneradorPunto.h"
#include "games/runner/Move.h"
#include "games/runner/Punto.h"
#include "games/runner/Recorrido.h"
#include "games/runner/Scene.h"
#include "games/runner/tiempoVidaSonidos.h"
#include "platform/content/Content.h"
#include "shell/OnEnableEventHandler.h"

#include <string>

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// The view: 10 world units tall, its centre at y = -15, so that the top of the screen is at
// y = -10 and the bottom, where falling items are removed, at -20 (twice the top).
constexpr float kViewCentreY = -15;
// The height is also the distance of one scroll: when the background has moved down by 10.5, the
// upper tile lies exactly where the lower one began, so starting over shows no jump.
constexpr float kTileHeight = 10.5f;  // the background's tile; the background starts over after one

// A clip that fails to load gives null instead of stopping the build. SoundTemplate allows for
// this with a fixed lifetime.
std::shared_ptr<AudioClip> Sound(const char* file) {
    auto clip = AudioClip::Load(Assets::AssetFolder() / "sounds" / file);
    return clip.Ok() ? clip.Value() : nullptr;
}

// A world picture `size` world units wide.
SpriteRenderer* WorldPicture(Object* o, std::shared_ptr<Sprite> sprite, float width, int order) {
    // The sprite must not be null, since its width is read straight away, and read before the
    // pointer is moved into the component. One factor scales both axes and keeps the proportions:
    // a sprite 1.4 wide shown at 0.7 gets 0.5. A width of zero leaves the scale alone rather than
    // dividing by it.
    auto* look = o->AddComponent<SpriteRenderer>();
    const float own = sprite->WorldSize().x;
    look->sprite = std::move(sprite);
    look->sortingOrder = order;
    if (own > 0) o->GetTransform()->SetLocalScale({width / own, width / own, 1});
    return look;
}

// A hidden template of a falling item: a kinematic body with a round trigger.
Object* ItemTemplate(const std::string& name, const char* emoji) {
    Object* o = Object::Create(name);
    WorldPicture(o, Assets::Emoji(emoji), 0.7f, 5);
    auto* area = o->AddComponent<CircleCollider2D>();
    // The collider is scaled along with the object, so the radius is divided by the scale that
    // WorldPicture has just set: at scale 0.5 a local radius of 0.7 gives 0.35 in the world.
    // Setting it before the picture would use the wrong scale.
    area->radius = 0.35f / o->GetTransform()->localScale().x;  // 0.35 world units
    area->isTrigger = true;
    o->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    o->SetActive(false);
    return o;
}

// A hidden template of a sound object that plays once and removes itself.
Object* SoundTemplate(const std::string& name, std::shared_ptr<AudioClip> clip, float volume) {
    Object* o = Object::Create(name);
    auto* source = o->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    // The object outlives its clip by a tenth of a second, so the end is not cut off: a clip of
    // 0.8 seconds gives 0.9. Without a clip it still goes after half a second and does not pile
    // up.
    o->AddComponent<runner::tiempoVidaSonidos>()->tiempovidasonidos = clip ? clip->length() + 0.1f : 0.5f;
    // Inactive, the template itself stays silent and keeps its lifetime from running out.
    o->SetActive(false);
    return o;
}

// A bar of the top panel: its name over a slider that only shows (the game moves it).
Slider* Bar(Object* parent, const std::string& name, const std::string& label, Color fillColour) {
    Object* row = Object::CreateUI(name, parent);
    row->GetRectTransform()->sizeDelta = {440, 110};
    Text* text = ui::Label(row, "Label", label, {.size = theme::fontSmall - 6, .color = theme::text, .bold = true, .alignment = TextAnchor::MiddleLeft});
    ui::Place(text->GetObject(), {0, 1}, {0, 1}, {0, 0}, {440, 48});
    Slider* slider = ui::Slider(row, "Bar", {.size = {440, 56}});
    ui::Place(slider->GetObject(), {0, 0}, {0, 0}, {0, 0}, {440, 56});
    // The slider serves as a gauge, so dragging is switched off and the handle hidden. The fill
    // and the handle are both checked first, because a slider may lack either.
    slider->interactable = false;
    if (Image* fill = slider->fillRect ? slider->fillRect->GetObject()->GetComponent<Image>() : nullptr) fill->color = fillColour;
    if (slider->handleRect) slider->handleRect->GetObject()->SetActive(false);
    return slider;
}

// A card ("Card") over a dimmed screen with a picture, a title and a text; the buttons follow.
// The card is as tall as its rows: `buttons` buttons below a text `textHeight` high.
Object* EndPanel(Object* canvas, const std::string& name, const char* emoji, const std::string& titleKey, const std::string& textKey,
                 float textHeight, int buttons) {
    Object* panel = ui::Panel(canvas, name, ui::Visibility::Hidden);
    panel->AddComponent<Image>()->color = theme::scrim;
    // The sum has to match the rows: padding above and below, the picture's 220, the title's 120,
    // the text and the buttons. Three rows plus the buttons have 2 + buttons gaps between them, so
    // one button makes three gaps and two make four. Callers must add exactly as many buttons as
    // they announce, or the card comes out too tall or too short.
    const float height = 2 * theme::cardPadding + 220 + 120 + textHeight + buttons * theme::buttonHeight + (2 + buttons) * theme::spacing;
    Image* card = ui::Card(panel, "Card", theme::surface, {theme::dialogWidth, height});
    ui::PlaceCenter(card->GetObject(), {theme::dialogWidth, height});
    Object* column = ui::AsColumn(card->GetObject(), {.top = theme::cardPadding});
    ui::Picture(column, "Picture", Assets::Emoji(emoji), {220, 220});
    ui::Label(column, "Title", Content::Text(titleKey), {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true,
                                                         .minSize = theme::fontBody, .box = {820, 120}});
    ui::Label(column, "Text", Content::Text(textKey), {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter,
                                                       .box = {820, textHeight}});
    return panel;
}

} // namespace

// Here Scene means the engine's class; the game's controller has the same short name and must be
// written as runner::Scene throughout.
void BuildRunnerScene(Scene&) {
    // ---- the world ----
    Object* cameraObject = Object::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->GetTransform()->SetPosition({0, kViewCentreY, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::FromRgb(0x8FD19E);

    // Two tiles of the path, one above the other; the background moves down by one tile, then
    // starts over.
    Object* background = Object::Create("Fondo");
    auto tile = Assets::GetSprite("pictures/games/camino");
    // Tile 0 is centred at -15.25 and covers -20.5 to -10, tile 1 is centred at -4.75 and covers
    // -10 to 0.5, so they meet at the top of the view. The width of 5.7 is a little more than the
    // 5.625 units a 9:16 screen shows.
    for (int i = 0; i < 2; ++i) {
        Object* t = Object::Create("Tile" + std::to_string(i), background);
        // The lower tile covers the view and half a unit below it; the upper one follows it down.
        t->GetTransform()->SetLocalPosition({0, kViewCentreY - 5.5f + kTileHeight / 2 + i * kTileHeight, 0});
        auto* look = t->AddComponent<SpriteRenderer>();
        look->sprite = tile;
        look->sortingOrder = -10;
        const Vector2 own = tile->WorldSize();
        if (own.x > 0 && own.y > 0) t->GetTransform()->SetLocalScale({5.7f / own.x, kTileHeight / own.y, 1});
    }
    auto* fondo = background->AddComponent<runner::Fondo>();

    Object* journeyObject = Object::Create("Recorrido");
    auto* journey = journeyObject->AddComponent<runner::Recorrido>();

    // The spawn area: a strip just above the top of the view.
    Object* spawner = Object::Create("GeneradorPunto");
    // The strip is centred at -9.4 and 0.4 high, so its lowest point is -9.6. An item of radius
    // 0.35 placed there reaches down to -9.95, still just above the view's top at -10. Sideways it
    // spans -2.3 to 2.3, which keeps whole items on a 9:16 screen.
    spawner->GetTransform()->SetPosition({0, kViewCentreY + 5.6f, 0});
    auto* area = spawner->AddComponent<BoxCollider2D>();
    area->size = {4.6f, 0.4f};
    area->isTrigger = true;
    auto* generator = spawner->AddComponent<runner::GeneradorPunto>();
    generator->obstaculoMini = 2;
    generator->obstaculoMax = 5;
    generator->area = area;

    // The templates are inactive when their scoring component is added, so they neither fall nor
    // get caught themselves.
    Object* star = ItemTemplate("Estrella", "⭐");
    star->AddComponent<runner::Punto>()->motivacion = 20;
    Object* gem = ItemTemplate("Diamante", "💎");
    gem->AddComponent<runner::Punto>()->motivacion = 40;
    Object* bomb = ItemTemplate("Bomba", "💣");
    bomb->AddComponent<runner::Bomba>()->porcentaje = 0.3f;
    // The star fills two of the three places, so an even draw from this list favours it two to one
    // over the gem. Bombs are kept in a list of their own.
    generator->puntosGenerador = {Ref<Object>(star), Ref<Object>(star), Ref<Object>(gem)};
    generator->BomaGenerador1 = {Ref<Object>(bomb)};

    Object* player = Object::Create("Player");
    player->GetTransform()->SetPosition({0, kViewCentreY - 3.6f, 0});
    WorldPicture(player, Assets::Emoji("🏃‍♀️"), 1.1f, 10);
    auto* body = player->AddComponent<BoxCollider2D>();
    // As with the items, the size is divided by the picture's scale to get 0.8 by 0.9 world units.
    // That is narrower than the 1.1 wide runner, so an item has to come clearly into the figure to
    // touch it.
    body->size = {0.8f / player->GetTransform()->localScale().x, 0.9f / player->GetTransform()->localScale().y};
    body->isTrigger = true;
    player->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* move = player->AddComponent<runner::Move>();
    move->recorrido = journey;
    move->fondo = fondo;
    // Either clip may be null here if its file did not load; the template then exists all the
    // same, without a sound.
    move->PuntoSonido = SoundTemplate("SonidoPunto", Sound("runner_catch.wav"), 0.7f);
    move->PerdisteSonido = SoundTemplate("SonidoPerdiste", Sound("runner_lost.wav"), 0.7f);

    // ---- the interface ----
    Object* canvas = ui::Canvas();
    Image* top = ui::Card(canvas, "Top", theme::surface.WithAlpha(0.92f));
    ui::Place(top->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -24}, {1080 - 2 * 24, 360});
    Text* title = ui::Label(top->GetObject(), "Title", Content::Text("runner.title"), {.size = theme::fontBody, .color = theme::text, .bold = true,
                                                                                       .alignment = TextAnchor::MiddleLeft, .minSize = theme::fontSmall - 4});
    ui::Place(title->GetObject(), {0, 1}, {0, 1}, {170, -30}, {560, 100});
    Text* timeLabel = ui::Label(top->GetObject(), "TimeLabel", Content::Text("runner.time"), {.size = theme::fontSmall - 6, .color = theme::textMuted});
    ui::Place(timeLabel->GetObject(), {1, 1}, {1, 1}, {-30, -24}, {220, 44});
    Text* time = ui::Label(top->GetObject(), "Time", "", {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true});
    ui::Place(time->GetObject(), {1, 1}, {1, 1}, {-30, -64}, {220, 80});
    Object* bars = ui::Row(top->GetObject(), "Bars", {1080 - 2 * 24 - 60, 110}, 40);
    ui::Place(bars, {0.5f, 0}, {0.5f, 0}, {0, 36}, {1080 - 2 * 24 - 60, 110});
    Slider* motivation = Bar(bars, "Motivacion", Content::Text("runner.motivation"), theme::accent);
    Slider* progress = Bar(bars, "Recorrido", Content::Text("runner.journey"), theme::success);
    // Two things share this name: the journey component's recorrido is the progress slider, while
    // the controller's recorrido, set further down, is the journey component.
    journey->recorrido = progress;
    move->motivacionSlider = motivation;

    Toggle* soundToggle = ui::CheckRow(canvas, "Sound", Content::Text("runner.sound"), 300);
    // The card above ends 24 + 360 = 384 below the top edge, so this row at 400 clears it by 16.
    ui::Place(soundToggle->GetObject(), {1, 1}, {1, 1}, {-theme::margin, -400}, {300, theme::checkRowHeight});
    // The switch is set before its listener is attached at the end of the build, so this call does
    // not reach MuteToggle.
    soundToggle->SetIsOn(true);
    auto* audio = canvas->AddComponent<runner::Audio>();

    // The direction buttons, held rather than tapped.
    auto direction = [&](const char* name, const char* emoji, float x) {
        Button* b = ui::IconButton(canvas, name, Assets::Emoji(emoji), theme::surface);
        ui::Place(b->GetObject(), {0.5f, 0}, {0.5f, 0.5f}, {x, 170}, {220, 220});
        return b->GetObject()->AddComponent<runner::DirectionButton>();
    };
    runner::DirectionButton* left = direction("Left", "⬅️", -300);
    runner::DirectionButton* right = direction("Right", "➡️", 300);

    // ---- the start, win and loss screens ----
    Object* startPanel = EndPanel(canvas, "Inicio", "🏃", "runner.title", "runner.intro", 400, 1);
    // EndPanel makes its panels hidden, which suits winning and losing. The start panel is the
    // exception and has to be switched on, since the scene opens with it.
    startPanel->SetActive(true);
    Button* start = ui::Button(startPanel->FindChild("Card"), "Start", Content::Text("runner.start"), ui::ButtonStyle::Primary, theme::dialogButtonSize);

    Object* wonPanel = EndPanel(canvas, "Ganaste", "🏁", "runner.won.title", "runner.won.text", 260, 2);
    Object* wonColumn = wonPanel->FindChild("Card");
    Button* wonAgain = ui::Button(wonColumn, "Again", Content::Text("runner.again"), ui::ButtonStyle::Primary, theme::dialogButtonSize);
    Button* wonBack = ui::Button(wonColumn, "Back", Content::Text("common.back"), ui::ButtonStyle::Quiet, theme::dialogButtonSize);
    Object* lostPanel = EndPanel(canvas, "Perdiste", "⏱️", "runner.lost.title", "runner.lost.text", 260, 2);
    Object* lostColumn = lostPanel->FindChild("Card");
    Button* lostAgain = ui::Button(lostColumn, "Again", Content::Text("runner.again"), ui::ButtonStyle::Primary, theme::dialogButtonSize);
    Button* lostBack = ui::Button(lostColumn, "Back", Content::Text("common.back"), ui::ButtonStyle::Quiet, theme::dialogButtonSize);

    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas, {.realTime = true});
    ui::Sounds(canvas, false);

    // ---- the controller ----
    Object* controllerObject = Object::Create("Scene");
    auto* music = controllerObject->AddComponent<AudioSource>();
    // The music must not begin with the scene, because the start panel is still up; the start
    // button calls Sonido for it.
    music->playOnAwake = false;
    music->loop = true;
    music->volume = 0.5f;
    auto* game = controllerObject->AddComponent<runner::Scene>();
    game->Fuente = music;
    game->clip = Sound("runner_music.ogg");
    game->tiempoActual = time;
    game->tiempoInicial = 150;
    game->perdiste = lostPanel;
    game->ganaste = wonPanel;
    game->generadorPunto = generator;
    game->recorrido = journey;
    game->move = move;

    // ---- wiring ----
    left->onPress.AddListener(move, &runner::Move::MoveLPress);
    left->onRelease.AddListener(move, &runner::Move::MoveLNot);
    right->onPress.AddListener(move, &runner::Move::MoveRPress);
    right->onRelease.AddListener(move, &runner::Move::MoveRNot);
    // The switch means sound on while MuteToggle expects mute, hence the negation: switching on
    // passes false.
    soundToggle->onValueChanged.AddListener(audio, [](runner::Audio& a, bool on) { a.MuteToggle(!on); });
    // The panel is held through a Ref and checked before use, so the listener copes with a panel
    // that is already gone. It is hidden first, then the game starts and the music follows.
    start->onClick.AddListener(game, [panel = Ref<Object>(startPanel)](runner::Scene& g) {
        if (panel) panel->SetActive(false);
        g.IniciarJuego();
        g.Sonido();
    });
    for (Button* again : {wonAgain, lostAgain}) again->onClick.AddListener(game, &runner::Scene::JugarDeNuevo);
    // These buttons trigger the top back button's own click, so leaving from a panel takes the
    // same route, and a change to that route needs making just once.
    for (Button* leave : {wonBack, lostBack}) leave->onClick.AddListener(back, [](Button& b) { b.onClick.Invoke(); });
    // The loss sound hangs on the panel's activation, so whatever shows the panel also plays it.
    // The panel is already hidden when the handler is added, so building the scene makes no sound.
    auto* lostSound = lostPanel->AddComponent<OnEnableEventHandler>();
    lostSound->OnEnableCallback.AddListener(move, &runner::Move::SonidoPerdiste);
}

} // namespace halden
