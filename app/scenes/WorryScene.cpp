/*
 * Builds the worry section as panels on one canvas: the questions, the activities with their
 * emotion scale, and one player for each of two guided audios. The reader goes from the questions
 * to the activities, opens a player over them, and returns through its "Done" button or the back
 * action. PreocupacionDisplay runs the questions, ManagerUI changes the header and the closing
 * texts, and an AudioManager drives each player. The panels know nothing of each other; the
 * listeners added at the end join them, so the objects have to exist before that part runs.
 */
#include "app/scenes/WorryScene.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "assessment/worry/AudioManager.h"
#include "assessment/worry/ManagerUI.h"
#include "assessment/worry/PreocupacionDisplay.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"
#include "platform/http/LocalFileServer.h"
#include "platform/system/Config.h"
#include "shell/BackClosable.h"
#include "shell/ButtonBack.h"
#include "shell/CurrentPanelTracker.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using namespace lumo::preocupacion;
using platform::Content;

namespace {

// The address of a guided audio: the setting's base address, or the app's own files.
std::string AudioAddress(const std::string& file) {
    // An unset value and an empty one are treated alike: both lead to the app's own audio address.
    std::string base = platform::Config::Instance().GetString("worry.audioBaseUrl", "");
    if (base.empty()) base = platform::LocalFileServer::AppAudioBaseUrl();
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Trailing slashes are gone by now, so a base written as "audio", "audio/" or "audio//" gives
    // "audio/" plus the file name each time.
    return base + "/" + file;
}

// A slider in the theme: a track, its fill and a round handle.
Slider* ThemeSlider(Object* parent, const std::string& name, float width) {
    // Returns the slider with the component's default range; a caller that needs other limits sets
    // them itself, as the emotion scale does.
    Object* o = Object::CreateUI(name, parent);
    o->GetRectTransform()->sizeDelta = {width, 96};
    Image* track = ui::Card(o, "Track", Color::Lerp(theme::background, theme::primary, 0.15f));
    ui::Place(track->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, 28});
    Object* fillArea = Object::CreateUI("FillArea", o);
    // Insets of 34 above and below leave 96 - 68 = 28, the height of the track, so the fill covers
    // it exactly. If the track's height changes, these insets must follow.
    ui::Stretch(fillArea, 0, 34, 0, 34);
    // A plain bar: a rounded picture keeps its corners' size and shows as a square at 0.
    Object* fillObject = Object::CreateUI("Fill", fillArea);
    ui::Stretch(fillObject);  // the slider moves its right edge; its size comes from the anchors
    auto* fill = fillObject->AddComponent<Image>();
    fill->color = theme::primary;
    // The fill is only a picture of the value and should not catch the touches meant for the
    // slider.
    fill->raycastTarget = false;
    Object* handleArea = Object::CreateUI("HandleArea", o);
    ui::Stretch(handleArea, 0, 0, 0, 0);
    Image* handle = ui::Picture(handleArea, "Handle", ui::CircleSprite(), {96, 96});
    handle->color = theme::primaryDark;
    auto* slider = o->AddComponent<Slider>();
    // The slider moves both rectangles by their anchors within their parents, which is why fill
    // and handle each have an area of their own.
    slider->fillRect = fill->GetRectTransform();
    slider->handleRect = handle->GetRectTransform();
    slider->targetGraphic = handle;
    return slider;
}

// One guided audio's player, over the section; its download starts when it is first shown.
Object* Player(Object* canvas, const std::string& name, const std::string& title, const std::string& file, AudioManager** out) {
    // Builds the panel hidden and returns it, and hands its AudioManager back through `out`,
    // because the caller needs both: the panel to show and hide, the manager to stop the sound.
    Object* panel = ui::AsColumn(ui::Panel(canvas, name, ui::Visibility::Hidden), {.top = 260});
    panel->AddComponent<Image>()->color = theme::background;
    // The picture is chosen by the file's name: "tan-liviano-como-nube.ogg" contains "nube" and
    // gets the cloud, any other name the sunrise. Renaming a file can change its picture.
    ui::Picture(panel, "Picture", Assets::Emoji(file.find("nube") != std::string::npos ? "☁️" : "🌅"), {300, 300});
    ui::Label(panel, "Title", title, {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .box = {theme::contentWidth, 120}});
    Text* status = ui::Label(panel, "Status", "", {.size = theme::fontSmall, .color = theme::textMuted, .box = {theme::contentWidth, 120}});
    Button* retry = ui::Button(panel, "Retry", Content::Text("worry.activities.retry"), ui::ButtonStyle::Secondary);
    // Hidden until needed; the AudioManager gets this object as `reintentar` and a click on it
    // calls Reintentar.
    retry->GetObject()->SetActive(false);
    Slider* slider = ThemeSlider(panel, "Position", 860);
    Object* times = ui::Row(panel, "Times", {860, 60}, 0);
    // Two halves of 430 with no spacing fill the row of 860, which is also the slider's width, so
    // the times stand under its two ends.
    Text* now = ui::Label(times, "Now", "00:00", {.size = theme::fontSmall, .color = theme::textMuted, .alignment = TextAnchor::MiddleLeft, .box = {430, 60}});
    Text* end = ui::Label(times, "End", "00:00", {.size = theme::fontSmall, .color = theme::textMuted, .alignment = TextAnchor::MiddleRight, .box = {430, 60}});
    Object* controls = ui::Row(panel, "Controls", {theme::contentWidth, theme::buttonHeight});
    // Three buttons have two gaps between them, so both are taken off before dividing.
    const Vector2 third{(theme::contentWidth - 2 * theme::spacing) / 3, theme::buttonHeight};
    Button* play = ui::Button(controls, "Play", Content::Text("worry.activities.play"), ui::ButtonStyle::Primary, third);
    Button* pause = ui::Button(controls, "Pause", Content::Text("worry.activities.pause"), ui::ButtonStyle::Secondary, third);
    Button* stop = ui::Button(controls, "Stop", Content::Text("worry.activities.stop"), ui::ButtonStyle::Secondary, third);
    ui::Gap(panel, 60);
    // BuildWorryScene finds this button by the name "Done" and uses the result without a check, so
    // the name must stay the same in both places.
    ui::Button(panel, "Done", Content::Text("worry.activities.done"));

    auto* source = panel->AddComponent<AudioSource>();
    // Showing the panel must not start the sound; playing is left to the play button.
    source->playOnAwake = false;
    auto* player = panel->AddComponent<AudioManager>();
    player->audioSlider = slider;
    player->Source = source;
    player->textFin = end;
    player->tiempoActual = now;
    player->BtnPodcast = play;
    // Set while the panel is still hidden, so the address is in place before the player is first
    // shown.
    player->linkAudio = AudioAddress(file);
    player->estado = status;
    player->reintentar = retry->GetObject();
    // There is nothing to play before the audio has arrived. The button is also given to the
    // player as BtnPodcast, so the player can reach it.
    play->interactable = false;
    play->onClick.AddListener(player, &AudioManager::Play);
    pause->onClick.AddListener(player, &AudioManager::Pause);
    stop->onClick.AddListener(player, &AudioManager::Stop);
    retry->onClick.AddListener(player, &AudioManager::Reintentar);
    *out = player;
    return panel;
}

} // namespace

void BuildWorryScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);
    canvas->AddComponent<CurrentPanelTracker>();

    Text* header = ui::Label(canvas, "Header", Content::Text("worry.header.general"),
                             {.size = theme::fontHeading, .color = theme::text, .bold = true});
    ui::PlaceTop(header->GetObject(), theme::margin, {700, theme::iconButtonSize.y});

    // ---- the reflective questions ----
    Object* questions = ui::AsColumn(ui::Panel(canvas, "Questions"), {.top = 240});
    ui::Picture(questions, "Picture", Assets::Emoji("💭"), {220, 220});
    ui::Label(questions, "Intro", Content::Text("worry.intro"),
              {.size = theme::fontSmall, .color = theme::textMuted, .alignment = TextAnchor::UpperCenter, .box = {theme::contentWidth, 200}});
    Text* number = ui::Label(questions, "Number", "", {.size = theme::fontBody, .color = theme::textMuted, .box = {theme::contentWidth, 70}});
    Text* question = ui::Label(questions, "Question", "", {.size = theme::fontHeading, .color = theme::text, .bold = true,
                                                           .minSize = theme::fontBody, .box = {theme::contentWidth, 300}});
    InputField* field = ui::Field(questions, "Answer", {.placeholder = Content::Text("worry.answerPlaceholder"), .characterLimit = 500,
                                                        .alignment = TextAnchor::UpperLeft, .size = {theme::contentWidth, 380}});
    Object* controls = ui::Row(questions, "Controls", {theme::contentWidth, theme::buttonHeight});
    // Two buttons and one gap fill the content width.
    const Vector2 half{(theme::contentWidth - theme::spacing) / 2, theme::buttonHeight};
    Button* previous = ui::Button(controls, "Previous", Content::Text("worry.back"), ui::ButtonStyle::Quiet, half);
    Button* next = ui::Button(controls, "Next", Content::Text("worry.next"), ui::ButtonStyle::Primary, half);
    Button* continuar = ui::Button(questions, "Continue", Content::Text("worry.continue"));

    // ---- the activities, rating the emotion again, and the closing question ----
    Object* activities = ui::AsColumn(ui::Panel(canvas, "Activities", ui::Visibility::Hidden), {.top = 240});
    ui::Picture(activities, "Picture", Assets::Emoji("🍃"), {220, 220});
    Text* title = ui::Label(activities, "Title", Content::Text("worry.activities.title"),
                            {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .minSize = theme::fontHeading,
                             .box = {theme::contentWidth, 200}});
    Text* instructions = ui::Label(activities, "Instructions", Content::Text("worry.activities.text"),
                                   {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter,
                                    .box = {theme::contentWidth, 240}});
    // An invisible card that gives the two buttons a fixed block in the column: two button heights
    // and one spacing. A third activity needs a taller card. It also lets ManagerUI treat both
    // buttons as one object, btnDEjandoir.
    Object* list = ui::AsColumn(ui::Card(activities, "ActivityList", Color::Clear(), {theme::contentWidth, 2 * theme::buttonHeight + theme::spacing})->GetObject(),
                        {.top = 0});
    Button* first = ui::Button(list, "Activity1", Content::Text("worry.header.activity1"), ui::ButtonStyle::Secondary, {theme::contentWidth, theme::buttonHeight});
    Button* second = ui::Button(list, "Activity2", Content::Text("worry.header.activity2"), ui::ButtonStyle::Secondary, {theme::contentWidth, theme::buttonHeight});
    Object* measure = ui::AsColumn(ui::Card(activities, "Measure", Color::Clear(), {theme::contentWidth, 360})->GetObject(), {.top = 0});
    Slider* scale = ThemeSlider(measure, "Scale", 860);
    // Limits come before the value, so that 5 is set within the range 1 to 10. Whole numbers keep
    // the handle on the steps.
    scale->minValue = 1;
    scale->maxValue = 10;
    scale->wholeNumbers = true;
    // Sets the value without an event, so the label below has to be given its "5" by hand. Change
    // the two together.
    scale->SetValueWithoutNotify(5);
    Text* scaleValue = ui::Label(measure, "Value", Content::Format("worry.scale", {{"value", "5"}}),
                                 {.size = theme::fontBody, .color = theme::text, .box = {theme::contentWidth, 70}});
    Button* rated = ui::Button(measure, "Rated", Content::Text("worry.measureAgain.done"));
    // Shown by a player's "Done" button and hidden again by "Rated"; the rating belongs only to
    // the time after an activity.
    measure->SetActive(false);
    Text* repeat = ui::Label(activities, "Repeat", Content::Text("worry.closing.repeat"),
                             {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {theme::contentWidth, 300}});
    Button* home = ui::Button(activities, "Home", Content::Text("worry.closing.back"));

    // Filled by the Player calls that follow and read when the listeners are added; both are set
    // by then.
    AudioManager* audio1 = nullptr;
    AudioManager* audio2 = nullptr;
    Object* player1 = Player(canvas, "Player1", Content::Text("worry.header.activity1"), "recordar-para-descansar.ogg", &audio1);
    Object* player2 = Player(canvas, "Player2", Content::Text("worry.header.activity2"), "tan-liviano-como-nube.ogg", &audio2);
    // Gives each player a close action for the back key, whose listeners are added further down.
    // Without them the panel would have nothing to do on closing.
    for (Object* p : {player1, player2}) p->AddComponent<BackClosable>();

    // ---- top bar ----
    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);

    // ---- logic ----
    auto* manager = canvas->AddComponent<ManagerUI>();
    manager->tituloHeader = header;
    // From here the manager is given the pieces of the activities panel that change as the reader
    // moves on: the buttons, the way home, the closing text, the title and the instructions.
    manager->btnDEjandoir = list;
    manager->volver = home->GetObject();
    manager->textoRepetir = repeat->GetObject();
    manager->titulo = title;
    manager->intruciones = instructions;
    auto* runner = questions->AddComponent<PreocupacionDisplay>();
    // The questions keep the order of the content list, and their number is not fixed in code.
    for (std::string& text : Content::List("worry.questions")) {
        Pregunta p;
        p.pregunta.TextoPregunta = text;
        runner->pregunta.push_back(std::move(p));
    }
    // The total is known only once the list is complete, so the counters need a second pass. With
    // five questions the second one gets n = 2 and total = 5.
    const std::string total = std::to_string(runner->pregunta.size());
    for (size_t i = 0; i < runner->pregunta.size(); ++i)
        runner->pregunta[i].pregunta.number = Content::Format("worry.counter", {{"n", std::to_string(i + 1)}, {"total", total}});
    runner->TextoPregunta = question;
    // The runner gets both the field and the text component inside it, and the two must belong to
    // the same field.
    runner->Respuesta = field->textComponent.Get();
    runner->numerador = number;
    runner->hecho = next->GetObject();
    runner->back = previous->GetObject();
    runner->Continuar = continuar->GetObject();
    runner->InputFielPregunta = field;

    // ---- wiring ----
    ui::LeadsBackTo(back, scenes::Menu);
    next->onClick.AddListener(runner, &PreocupacionDisplay::btnNext);
    previous->onClick.AddListener(runner, &PreocupacionDisplay::btnBack);
    // Hides one panel and then shows the other; both listeners are needed, as neither panel reacts
    // to the other.
    continuar->onClick.AddListener(questions, [](Object& o) { o.SetActive(false); });
    continuar->onClick.AddListener(activities, [](Object& o) { o.SetActive(true); });
    // The activities panel stays active underneath, so closing the player is enough to return to
    // it. The second listener puts the activity's name in the header.
    first->onClick.AddListener(player1, [](Object& o) { o.SetActive(true); });
    first->onClick.AddListener(manager, &ManagerUI::titulo1);
    second->onClick.AddListener(player2, [](Object& o) { o.SetActive(true); });
    second->onClick.AddListener(manager, &ManagerUI::titulo2);
    // Two ways out of a player. Both stop the audio, hide the panel and restore the general
    // header. Only "Done" also calls Actividad1 and opens the rating, so leaving early with the
    // back key returns to the activities without asking for a new rating.
    for (auto [panel, audio] : {std::pair{player1, audio1}, std::pair{player2, audio2}}) {
        Button* done = panel->Find("Done")->GetComponent<Button>();
        // Added before the listener that hides the panel, so the stop is asked for while the
        // player's object is still active.
        done->onClick.AddListener(audio, &AudioManager::Stop);
        done->onClick.AddListener(panel, [](Object& o) { o.SetActive(false); });
        done->onClick.AddListener(manager, &ManagerUI::tituloGeneral);
        done->onClick.AddListener(manager, &ManagerUI::Actividad1);
        done->onClick.AddListener(measure, [](Object& o) { o.SetActive(true); });
        panel->GetComponent<BackClosable>()->onClose.AddListener(audio, &AudioManager::Stop);
        panel->GetComponent<BackClosable>()->onClose.AddListener(panel, [](Object& o) { o.SetActive(false); });
        panel->GetComponent<BackClosable>()->onClose.AddListener(manager, &ManagerUI::tituloGeneral);
    }
    // The slider hands over a float; with whole numbers set, 7.0 becomes "7" and the cast drops
    // nothing.
    scale->onValueChanged.AddListener(scaleValue, [](Text& t, float v) {
        t.SetText(Content::Format("worry.scale", {{"value", std::to_string(int(v))}}));
    });
    // The manager moves the panel on first, then the scale is hidden until another audio is
    // finished.
    rated->onClick.AddListener(manager, &ManagerUI::Continuar);
    rated->onClick.AddListener(measure, [](Object& o) { o.SetActive(false); });
    // Leaves with a fade through the loader, looked up at the click; without a loader nothing
    // happens.
    home->onClick.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Menu);
    });
}

} // namespace halden
