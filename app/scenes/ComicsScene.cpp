/*
 * Builds the comics screen: a scrolling list of comics and, for each one that loads, a hidden
 * full-screen viewer. The ids in the content list drive everything, as each id becomes a
 * ComicBook, then a list row, then a viewer, and tapping the row activates its viewer. A viewer is
 * assembled completely up front, with one picture per distinct artwork, and its parts are handed
 * to a ComicDisplay, which the Next and Previous buttons call. Comics marked as at risk share a
 * single helplines panel, created when the first of them is met.
 */
#include "app/scenes/ComicsScene.h"

#include "app/Theme.h"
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
#include "games/comics/ComicBook.h"
#include "games/comics/ComicDisplay.h"
#include "games/comics/ComicPage.h"
#include "games/comics/SwiperDetection.h"
#include "platform/content/Content.h"
#include "shell/BackClosable.h"
#include "shell/ButtonBack.h"
#include "shell/ContentColorPageIndicator.h"
#include "shell/SceneLoader.h"

#include <set>

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// Seconds per typed character: a page of 200 characters types out in six seconds.
constexpr float kTypingSpeed = 0.03f;
// The viewer is stacked by fixed offsets from the top: the stage covers 220 to 980, the text box
// 1010 to 1490, the dots 1520 to 1580, and the buttons start at 1620. Changing one height means
// moving everything below it.
constexpr Vector2 kStage{theme::contentWidth, 760};
constexpr float kStageTop = 220;
constexpr float kTextTop = 1010;
constexpr Vector2 kTextBox{theme::contentWidth, 480};

// The name is both the part of a page's artwork after the dash and the last part of the text key
// "comics.emotions.", so a new entry also needs a text under that key.
struct EmotionPicture {
    const char* name;
    const char* emoji;
};
constexpr EmotionPicture kEmotions[] = {
    {"ansiedad", "😰"}, {"tristeza", "😢"}, {"alegria", "😊"},  {"calma", "😌"},     {"soledad", "😔"},
    {"esperanza", "🙂"}, {"confusion", "😕"}, {"enojo", "😠"}, {"cansancio", "😩"}, {"carino", "🤗"},
};

// The picture of a character feeling an emotion, named after the page's artwork: the character
// on the left of the stage, the emotion's picture and name on the right.
void EmotionArtwork(Object* stage, const std::string& artwork, std::vector<Ref<Object>>& out) {
    // Splits at the first dash: "ana-calma" gives the character "ana" and the emotion "calma".
    // Without a dash the whole string is the character and the emotion is empty, which matches no
    // picture and ends in the warning below.
    const size_t dash = artwork.find('-');
    const std::string character = artwork.substr(0, dash);
    const std::string emotion = dash == std::string::npos ? "" : artwork.substr(dash + 1);
    const char* emoji = ComicEmotionEmoji(emotion);
    // Tested before anything is created, so an unknown emotion leaves no half-built picture on the
    // stage. Such artwork adds nothing to the output list, and the rest of the comic is still
    // built.
    if (!*emoji) {
        engine::LogWarning("Historieta: emoción sin dibujo " + LogQuote(emotion));
        return;
    }
    Object* o = Object::CreateUI(artwork, stage);
    ui::Stretch(o);
    Image* who = ui::Picture(o, "Character", Assets::GetSprite("comics/" + character));
    who->preserveAspect = true;
    ui::Place(who->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-170, -30}, {560, 560});
    Image* bubble = ui::Card(o, "Bubble", theme::background, {300, 330});
    ui::Place(bubble->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {290, 120}, {300, 330});
    Image* face = ui::Picture(bubble->GetObject(), "Emotion", Assets::Emoji(emoji));
    ui::Place(face->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -30}, {200, 200});
    const std::string nameKey = "comics.emotions." + emotion;
    Text* name = ui::Label(bubble->GetObject(), "Name", Content::Text(nameKey),
                           {.size = theme::fontSmall, .color = theme::text, .bold = true, .minSize = 26});
    ui::Place(name->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 24}, {280, 70});
    // The list follows the first appearance of each artwork and skips the unknown ones, so an
    // index into it is not a page number. The object's name, the full artwork string, is what ties
    // it to its pages.
    out.push_back(Ref<Object>(o));
}

// The viewer of one comic, hidden until it is chosen.
Object* Viewer(Object* canvas, const ComicBook& book, Object* help) {
    Object* panel = ui::Panel(canvas, "Comic " + book.id, ui::Visibility::Hidden);
    panel->AddComponent<Image>()->color = theme::background;
    Text* title = ui::Label(panel, "Title", book.title,
                            {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .minSize = theme::fontSmall});
    ui::PlaceTop(title->GetObject(), 60, {700, 128});
    if (book.atRisk) HelpLinesButton(panel, help);

    // ---- the stage: the speaker with the page's emotion ----
    Image* stage = ui::Card(panel, "Stage", Color::Lerp(theme::surface, theme::primary, 0.08f));
    ui::PlaceTop(stage->GetObject(), kStageTop, kStage);
    std::vector<Ref<Object>> emotions;
    // Remembers the artworks already handled, since insert reports true only the first time. Pages
    // showing a, b, a therefore produce two pictures, and an unknown artwork is warned about once
    // per comic instead of once per page.
    std::set<std::string> made;
    for (const Comic& page : book.pages)
        if (made.insert(page.artwork).second) EmotionArtwork(stage->GetObject(), page.artwork, emotions);

    // ---- the text box: the speaker's name and the typed text ----
    Image* box = ui::Card(panel, "TextBox", theme::surface);
    ui::PlaceTop(box->GetObject(), kTextTop, kTextBox);
    Text* name = ui::Label(box->GetObject(), "Name", "", {.size = theme::fontBody, .color = theme::primary, .bold = true,
                                                         .alignment = TextAnchor::MiddleLeft, .minSize = theme::fontSmall});
    ui::Place(name->GetObject(), {0, 1}, {0, 1}, {50, -30}, {860, 70});
    Text* said = ui::Label(box->GetObject(), "Text", "", {.size = theme::fontBody - 4, .color = theme::text, .alignment = TextAnchor::UpperLeft});
    ui::Place(said->GetObject(), {0, 1}, {0, 1}, {50, -110}, {860, 350});
    auto* typing = said->GetObject()->AddComponent<TypingAnimator>();
    typing->speedText = kTypingSpeed;

    // ---- the page dots ----
    const float dotsWidth = float(book.pages.size()) * 52;
    Object* dots = ui::Row(panel, "Dots", {dotsWidth, 60}, 20);
    ui::PlaceTop(dots, 1520, {dotsWidth, 60});
    std::vector<Ref<BasePageIndicator>> indicators;
    for (size_t i = 0; i < book.pages.size(); ++i) {
        Image* dot = ui::Picture(dots, "Dot " + std::to_string(i + 1), ui::CircleSprite(), {32, 32});
        auto* indicator = dot->GetObject()->AddComponent<ContentColorPageIndicator>();
        indicator->imageComp = Ref<Image>(dot);
        indicator->colorEnable = theme::primary;
        indicator->colorDisable = Color::Lerp(theme::background, theme::textMuted, 0.35f);
        // The image and both colours are assigned first, so that the off state is applied to a
        // complete indicator. No dot is marked as current here.
        indicator->SetStateJustVisual(false);
        indicators.push_back(Ref<BasePageIndicator>(indicator));
    }

    // ---- the buttons ----
    const Vector2 half{(theme::contentWidth - theme::spacing) / 2, theme::buttonHeight};
    Button* back = ui::Button(panel, "Previous", Content::Text("comics.back"), ui::ButtonStyle::Secondary, half);
    // The two halves sit on either side of the centre line. Their centres are half.x + spacing
    // apart, which leaves exactly one spacing between them and makes the pair as wide as the
    // content.
    ui::PlaceTop(back->GetObject(), 1620, half, -(half.x + theme::spacing) / 2);
    Button* next = ui::Button(panel, "Next", Content::Text("comics.next"), ui::ButtonStyle::Primary, half);
    ui::PlaceTop(next->GetObject(), 1620, half, (half.x + theme::spacing) / 2);
    Button* end = ui::Button(panel, "End", Content::Text("comics.end"), ui::ButtonStyle::Primary, {theme::contentWidth, theme::buttonHeight});
    // Takes up the same strip as Previous and Next together, so it covers both whenever it is
    // visible. All three are passed to the display below.
    ui::PlaceTop(end->GetObject(), 1620, {theme::contentWidth, theme::buttonHeight});

    // ---- the farewell: Lumo and the story's character wave over the stage, and the last page
    // stays to read in place of the text box ----
    Object* lumo = Object::CreateUI("LumoFarewell", panel);
    ui::Stretch(lumo);
    Image* cover = ui::Card(lumo, "Cover", Color::Lerp(theme::surface, theme::accent, 0.12f));
    // Uses the stage's own offset and size, so the cover hides the emotion picture exactly; the
    // last-page card does the same to the text box.
    ui::PlaceTop(cover->GetObject(), kStageTop, kStage);
    Text* thanks = ui::Label(cover->GetObject(), "Heading", Content::Text("comics.farewell"),
                             {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true});
    ui::Place(thanks->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -40}, {880, 100});
    Image* lumoWave = ui::Picture(cover->GetObject(), "Lumo", Assets::GetSprite("comics/lumo_despedida"));
    lumoWave->preserveAspect = true;
    ui::Place(lumoWave->GetObject(), {0.5f, 0}, {0.5f, 0}, {-220, 40}, {440, 440});
    Image* lastCard = ui::Card(lumo, "LastPage", theme::surface);
    ui::PlaceTop(lastCard->GetObject(), kTextTop, kTextBox);
    Image* lastFace = ui::Picture(lastCard->GetObject(), "Picture", nullptr);
    lastFace->preserveAspect = true;
    ui::Place(lastFace->GetObject(), {0, 1}, {0, 1}, {40, -24}, {90, 90});
    Text* lastName = ui::Label(lastCard->GetObject(), "Name", "", {.size = theme::fontBody, .color = theme::primary, .bold = true,
                                                                  .alignment = TextAnchor::MiddleLeft});
    ui::Place(lastName->GetObject(), {0, 1}, {0, 1}, {150, -34}, {760, 70});
    Text* lastText = ui::Label(lastCard->GetObject(), "Text", "", {.size = theme::fontBody - 6, .color = theme::text,
                                                                  .alignment = TextAnchor::UpperLeft, .minSize = theme::fontSmall - 4});
    ui::Place(lastText->GetObject(), {0, 1}, {0, 1}, {50, -130}, {860, 330});
    auto* lastPage = lastCard->GetObject()->AddComponent<ComicPage>();
    // Calling back() needs at least one page, so a book must have pages before it is passed to
    // this function.
    lastPage->comicInfo = book.pages.back();
    lastPage->imageComic = Ref<Image>(lastFace);
    lastPage->textComic = Ref<Text>(lastText);
    lastPage->nameCharacter = Ref<Text>(lastName);

    // A separate object from Lumo's, created after it so that it is drawn over the cover. It spans
    // 400 to 940 from the top, inside the stage, and its offset of 220 to the right mirrors Lumo's
    // 220 to the left.
    Object* second = Object::CreateUI("CharacterFarewell", panel);
    ui::PlaceTop(second, kStageTop + 180, {440, 540}, 220);
    Image* secondPicture = ui::Picture(second, "Character", Assets::GetSprite("comics/" + book.character));
    secondPicture->preserveAspect = true;
    ui::Place(secondPicture->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 40}, {420, 420});
    Image* wave = ui::Picture(second, "Wave", Assets::Emoji("👋"), {150, 150});
    ui::Place(wave->GetObject(), {1, 1}, {1, 1}, {-10, -10}, {150, 150});

    // ---- the viewer ----
    auto* display = panel->AddComponent<ComicDisplay>();
    display->comic = book.pages;
    display->Indicator = indicators;
    display->btnNet = Ref<Object>(next->GetObject());
    display->btnBack = Ref<Object>(back->GetObject());
    display->btnEnd = Ref<Object>(end->GetObject());
    display->dialogo = Ref<TypingAnimator>(typing);
    display->nameText = Ref<Text>(name);
    display->CanvaText = Ref<Object>(box->GetObject());
    // Filled by the page loop above, so this has to come after it; the same holds for the
    // indicators.
    display->emociones = emotions;
    display->lumoDespedida = Ref<Object>(lumo);
    display->personaje2Despedida = Ref<Object>(second);
    display->pgMarker = Ref<Object>(dots);
    panel->AddComponent<SwiperDetection>();
    panel->AddComponent<BackClosable>();

    next->onClick.AddListener(display, &ComicDisplay::netxPg);
    back->onClick.AddListener(display, &ComicDisplay::backPg);
    // Only hides the viewer. The list underneath was never switched off, and the same viewer
    // object is activated again when its row is next tapped.
    end->onClick.AddListener(panel, [](Object& o) { o.SetActive(false); });
    return panel;
}

// A row of the list: the comic's picture, title and one line about it.
Button* ListRow(Object* list, const ComicBook& book) {
    constexpr Vector2 size{theme::contentWidth, 220};
    Button* row = ui::Button(list, "Open " + book.id, "", ui::ButtonStyle::Secondary, size);
    Object* o = row->GetObject();
    // The row draws its own title and description, so the kit's empty label is switched off.
    if (Object* label = o->FindChild("Label")) label->SetActive(false);
    Image* icon = ui::Picture(o, "Icon", Assets::Emoji(book.emoji));
    ui::Place(icon->GetObject(), {0, 0.5f}, {0, 0.5f}, {40, 0}, {130, 130});
    Text* title = ui::Label(o, "Title", book.title, {.size = theme::fontBody, .color = theme::text, .bold = true,
                                                     .alignment = TextAnchor::MiddleLeft, .minSize = theme::fontSmall});
    // The text starts at 200, which is the icon's 40 margin and 130 width plus a gap of 30. Taking
    // 240 off the width leaves 40 free on the right.
    ui::Place(title->GetObject(), {0, 1}, {0, 1}, {200, -22}, {size.x - 240, 76});
    Text* text = ui::Label(o, "Text", book.description, {.size = theme::fontSmall - 4, .color = theme::textMuted, .alignment = TextAnchor::UpperLeft});
    ui::Place(text->GetObject(), {0, 1}, {0, 1}, {200, -100}, {size.x - 240, 110});
    return row;
}

} // namespace

// Compares names exactly, including case, and returns an empty string instead of null for an
// unknown emotion, so callers can test the first character directly. The returned pointers refer
// to constants and stay valid.
const char* ComicEmotionEmoji(const std::string& emotion) {
    for (const EmotionPicture& e : kEmotions)
        if (emotion == e.name) return e.emoji;
    return "";
}

void BuildComicsScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);

    Object* page = ui::Column(canvas, "Page", {.top = 60});
    ui::Label(page, "Title", Content::Text("comics.title"),
              {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .minSize = theme::fontSmall, .box = {700, 128}});
    ui::Label(page, "Intro", Content::Text("comics.intro"),
              {.size = theme::fontBody - 4, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {theme::contentWidth, 170}});
    // Starts 420 below the top to clear the heading: the 60 margin, the title's 128 and the
    // intro's 170 already reach 358 before the column's spacing.
    Object* list = ui::ScrollColumn(canvas, "List", 60, 420, {.top = 12});

    Object* help = nullptr;
    std::vector<std::pair<Button*, Object*>> opens;
    // One flag for all failures: each comic that fails to load is logged and skipped, the others
    // still appear, and a single notice is added at the end of the list.
    bool missing = false;
    for (const std::string& id : Content::List("comics.list")) {
        auto book = ComicBook::Load(id);
        if (!book) {
            engine::LogError("Historieta: " + book.ErrorText());
            missing = true;
            continue;
        }
        // Has to run before the viewer is built, because an at-risk viewer attaches its helplines
        // button to this panel. Later at-risk comics reuse it, and without any such comic it is
        // not created.
        if (book.Value().atRisk && !help) help = BuildHelpLinesPanel(canvas, "comics");
        opens.push_back({ListRow(list, book.Value()), nullptr});
        // The canvas merely fills the argument when no panel exists yet. Viewer uses it only for
        // an at-risk book, and for those the line above has already made the panel.
        opens.back().second = Viewer(canvas, book.Value(), help ? help : canvas);
    }
    if (missing)
        ui::Label(list, "Unavailable", Content::Text("comics.unavailable"),
                  {.size = theme::fontSmall, .color = theme::error, .box = {theme::contentWidth, 120}});
    // The helplines open over the comic that offers them.
    if (help) help->SetAsLastSibling();

    Button* backButton = ui::BackButton(canvas);
    ui::Loader(canvas);
    ui::Sounds(canvas, true);

    // Connects each row to the viewer stored beside it, which is why the two are kept as pairs;
    // comics that failed to load have no entry here.
    for (auto& [row, viewer] : opens) row->onClick.AddListener(viewer, [](Object& o) { o.SetActive(true); });
    ui::LeadsBackTo(backButton, scenes::Menu);
}

} // namespace halden
