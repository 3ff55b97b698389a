/*
 * Assembles the grief comic scene in code: a stack of page panels, a list of activities with one
 * detail panel each, and the helplines. Control passes from the pages, driven by DueloComic,
 * through the Fin button to the activities panel, and from there to a detail panel and back.
 * BtnManagerDuelo is told of each finished activity and later asked whether all are done. Panels
 * are built first and wired afterwards, because the components and listeners hold references to
 * objects that must already exist.
 */
#include "app/scenes/GriefScene.h"

#include "app/Theme.h"
#include "app/scenes/ComicsScene.h"
#include "app/scenes/HelpLinesPanel.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "chat/TypingAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/comics/BtnManagerDuelo.h"
#include "games/comics/ComicBook.h"
#include "games/comics/DueloComic.h"
#include "platform/content/Content.h"
#include "shell/BackClosable.h"
#include "shell/ButtonBack.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

namespace {

constexpr float kTypingSpeed = 0.03f;
// Each id serves as a content key part and an object name suffix: "carta" reads
// comics.duelo.activities.carta.title and .text. A new id therefore needs both texts, and its
// place here sets its place in the list.
constexpr const char* kActivities[] = {"carta", "recuerdo", "respira"};

// One page: the speaker with the page's emotion, and the page's text typed each time it shows.
Object* GriefPage(Object* pages, int index, const Comic& page) {
    Object* o = ui::Panel(pages, "Page " + std::to_string(index + 1));
    // The artwork name is split at its first dash: "ana-triste" gives the sprite comics/ana and
    // the emotion "triste", while "a-b-c" gives "a" and "b-c". Without a dash, find returns npos,
    // and npos + 1 wraps to 0, so both parts become the whole name.
    const std::string character = page.artwork.substr(0, page.artwork.find('-'));
    const std::string emotion = page.artwork.substr(page.artwork.find('-') + 1);
    Image* stage = ui::Card(o, "Stage", Color::Lerp(theme::surface, theme::sectionPurple, 0.08f));
    // Vertical layout of the scene: the stage spans 220 to 940, the text box 970 to 1530, and the
    // Next and Fin buttons begin at 1620. Changing one height means moving what lies below it.
    ui::PlaceTop(stage->GetObject(), 220, {theme::contentWidth, 720});
    Image* who = ui::Picture(stage->GetObject(), "Character", Assets::GetSprite("comics/" + character));
    who->preserveAspect = true;
    ui::Place(who->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-160, -20}, {540, 540});
    // An empty string means the emotion has no emoji, and the page then goes without a bubble. The
    // pointer itself is dereferenced here, so ComicEmotionEmoji must never return null.
    if (const char* emoji = ComicEmotionEmoji(emotion); *emoji) {
        Image* bubble = ui::Card(stage->GetObject(), "Bubble", theme::background, {300, 330});
        // Offsets are from the stage centre. The character's right edge is at -160 + 270 = 110 and
        // the bubble's left edge at 290 - 150 = 140, which leaves a gap of 30 between them.
        ui::Place(bubble->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {290, 110}, {300, 330});
        Image* face = ui::Picture(bubble->GetObject(), "Emotion", Assets::Emoji(emoji));
        ui::Place(face->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -30}, {200, 200});
        const std::string nameKey = "comics.emotions." + emotion;
        Text* name = ui::Label(bubble->GetObject(), "Name", Content::Text(nameKey),
                               {.size = theme::fontSmall, .color = theme::text, .bold = true, .minSize = 26});
        ui::Place(name->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 24}, {280, 70});
    }
    Image* box = ui::Card(o, "TextBox", theme::surface);
    ui::PlaceTop(box->GetObject(), 970, {theme::contentWidth, 560});
    Text* name = ui::Label(box->GetObject(), "Name", page.nameCharacter,
                           {.size = theme::fontBody, .color = theme::sectionPurple, .bold = true, .alignment = TextAnchor::MiddleLeft});
    ui::Place(name->GetObject(), {0, 1}, {0, 1}, {50, -30}, {860, 70});
    Text* said = ui::Label(box->GetObject(), "Text", page.texto,
                           {.size = theme::fontBody - 4, .color = theme::text, .alignment = TextAnchor::UpperLeft});
    ui::Place(said->GetObject(), {0, 1}, {0, 1}, {50, -110}, {860, 430});
    auto* typing = said->GetObject()->AddComponent<TypingAnimator>();
    typing->speedText = kTypingSpeed;
    typing->starOnAwake = true;
    typing->fullString = page.texto;
    return o;
}

} // namespace

// The scene argument is unused; objects are made through Object::Create and the ui helpers.
void BuildGriefScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);

    auto loaded = ComicBook::Load("duelo");
    ComicBook book;
    // A failed load is logged and leaves book empty, but the scene is still built so that the help
    // and back buttons work. After the move only the success state of loaded is read; the content
    // is taken from book.
    if (loaded) book = std::move(loaded).Value();
    else engine::LogError("Duelo: " + loaded.ErrorText());

    Text* title = ui::Label(canvas, "Title", loaded ? book.title : Content::Text("comics.duelo.activity.title"),
                            {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .minSize = theme::fontSmall});
    ui::PlaceTop(title->GetObject(), 60, {700, 128});

    // ---- the pages ----
    Object* pages = ui::Panel(canvas, "Pages");
    std::vector<Ref<Object>> pageObjects;
    for (size_t i = 0; i < book.pages.size(); ++i) pageObjects.push_back(Ref<Object>(GriefPage(pages, int(i), book.pages[i])));
    // With no book the loop above runs zero times, and this message takes the place of the pages.
    if (!loaded)
        ui::Label(pages, "Unavailable", Content::Text("comics.unavailable"),
                  {.size = theme::fontBody, .color = theme::error, .box = {theme::contentWidth, 200}});
    Button* next = ui::Button(canvas, "Next", Content::Text("comics.duelo.next"), ui::ButtonStyle::Primary, {theme::contentWidth, theme::buttonHeight});
    ui::PlaceTop(next->GetObject(), 1620, {theme::contentWidth, theme::buttonHeight});
    // Fin has the same position and size as Next, so the two must not be shown together; both are
    // handed to DueloComic below.
    Button* fin = ui::Button(canvas, "Fin", Content::Text("comics.duelo.fin"), ui::ButtonStyle::Primary, {theme::contentWidth, theme::buttonHeight});
    ui::PlaceTop(fin->GetObject(), 1620, {theme::contentWidth, theme::buttonHeight});

    // ---- the activities ----
    Object* activities = ui::AsColumn(ui::Panel(canvas, "Activities", ui::Visibility::Hidden), {.top = 220});
    activities->AddComponent<Image>()->color = theme::background;
    ui::Label(activities, "Title", Content::Text("comics.duelo.activitiesTitle"),
              {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .minSize = theme::fontSmall, .box = {theme::contentWidth, 100}});
    ui::Label(activities, "Intro", Content::Text("comics.duelo.activitiesIntro"),
              {.size = theme::fontBody - 4, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {theme::contentWidth, 200}});
    activities->AddComponent<BackClosable>();
    std::vector<Ref<Object>> activityButtons;
    std::vector<std::pair<Button*, Object*>> opens;
    Text* allDone = ui::Label(activities, "AllDone", Content::Text("comics.duelo.allDone"),
                              {.size = theme::fontBody, .color = theme::success, .bold = true, .box = {theme::contentWidth, 300}});
    allDone->GetObject()->SetActive(false);
    Button* finish = ui::Button(activities, "Finish", Content::Text("comics.duelo.finish"), ui::ButtonStyle::Secondary);
    auto* manager = activities->AddComponent<BtnManagerDuelo>();
    for (const char* id : kActivities) {
        const std::string key = std::string("comics.duelo.activities.") + id;
        Button* b = ui::Button(activities, std::string("Activity ") + id, Content::Text(key + ".title"), ui::ButtonStyle::Secondary,
                               {theme::contentWidth, theme::buttonHeight});
        // Title and Intro hold indexes 0 and 1, so the three buttons go to 2, 3 and 4 and push
        // AllDone and Finish down. The size is read before the push_back below; swapping the two
        // would shift every button by one.
        b->GetObject()->SetSiblingIndex(int(activityButtons.size()) + 2);  // above the closing words
        activityButtons.push_back(Ref<Object>(b->GetObject()));
        // The detail is a child of the canvas, not of the activities column, so it stays out of
        // that layout. Opening it leaves the list active, and its own background covers the list.
        Object* detail = ui::AsColumn(ui::Panel(canvas, std::string("Do ") + id, ui::Visibility::Hidden), {.top = 260});
        detail->AddComponent<Image>()->color = theme::background;
        ui::Label(detail, "Title", Content::Text(key + ".title"),
                  {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .minSize = theme::fontSmall, .box = {theme::contentWidth, 120}});
        ui::Label(detail, "Text", Content::Text(key + ".text"),
                  {.size = theme::fontBody, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {theme::contentWidth, 640}});
        Button* done = ui::Button(detail, "Done", Content::Text("comics.duelo.done"));
        Button* close = ui::Button(detail, "Close", Content::Text("comics.duelo.close"), ui::ButtonStyle::Quiet);
        detail->AddComponent<BackClosable>();
        // The order of these three listeners matters: the manager records the finished activity,
        // the detail closes, and only then is AllDone asked. Asked first, it would not yet count
        // the activity just finished.
        done->onClick.AddListener(manager, &BtnManagerDuelo::ActividadTerminada);
        done->onClick.AddListener(detail, [](Object& o) { o.SetActive(false); });
        // The closing words are held through a Ref and tested on use, since the listener outlives
        // this function.
        done->onClick.AddListener(manager, [text = Ref<Text>(allDone)](BtnManagerDuelo& m) {
            if (Text* t = text.Get(); t && m.AllDone()) t->GetObject()->SetActive(true);
        });
        close->onClick.AddListener(detail, [](Object& o) { o.SetActive(false); });
        opens.push_back({b, detail});
    }
    manager->buttonsActivate = activityButtons;

    Object* help = BuildHelpLinesPanel(canvas, "comics");
    HelpLinesButton(canvas, help);
    Button* backButton = ui::BackButton(canvas);
    ui::Loader(canvas);
    ui::Sounds(canvas, true);

    auto* comic = pages->AddComponent<DueloComic>();
    // After a failed load this list is empty, so DueloComic must cope with having no pages.
    comic->comic = pageObjects;
    comic->buttonNext = Ref<Object>(next->GetObject());
    comic->buttonFin = Ref<Object>(fin->GetObject());
    fin->onClick.AddListener(activities, [](Object& o) { o.SetActive(true); });
    // Each detail is passed as the listener's target and nothing is captured, so the lambdas don't
    // depend on the local opens vector.
    for (auto& [b, detail] : opens) b->onClick.AddListener(detail, [](Object& o) { o.SetActive(true); });
    Event<> toMenu;
    // The event gets its listener before it is put into eventsBack below, and leads to the same
    // place as Finish.
    toMenu.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Menu);
    });
    finish->onClick.AddListener(canvas, [](Object&) {
        if (SceneLoader* l = SceneLoader::Instance()) l->LoadSceneWithFade(scenes::Menu);
    });
    backButton->GetComponent<ButtonBack>()->eventsBack.emplace_back(toMenu);
}

} // namespace halden
