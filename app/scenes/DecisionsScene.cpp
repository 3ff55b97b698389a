/*
 * Turns each story named in the content into a row of a scrolling list and a hidden full-screen
 * panel; pressing the row activates its panel. In the panel, a `ResponseReveal` manager holds the
 * groups of responses, hidden at first, and the Respond button drives it, while the scroll view
 * follows the growing content. Finish hides the panel and the list is there again underneath. A
 * story that fails to load is logged and skipped, and the list ends with a message about it. All
 * the stories share one panel of helplines.
 */
#include "app/scenes/DecisionsScene.h"

#include "app/Theme.h"
#include "app/scenes/HelpLinesPanel.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "games/stories/DecisionStory.h"
#include "games/stories/decisiones/DEcisiones.h"
#include "games/stories/decisiones/Manager.h"
#include "games/stories/decisiones1/Manager.h"
#include "platform/content/Content.h"
#include "shell/BackClosable.h"
#include "shell/ButtonBack.h"
#include "shell/FollowGrowingContent.h"
#include "shell/SceneLoader.h"

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// Seconds between two revealed responses.
constexpr float kRevealPause = 0.8f;

// A card whose height follows its text (a column with the text as its one row).
Object* TextCard(Object* parent, const std::string& name, const std::string& text, Color color, int size, Color textColor, bool bold = false) {
    // The height of 10 is only a starting value; the fitter below replaces it with the height of
    // the text.
    Image* card = ui::Card(parent, name, color, {theme::contentWidth, 10});
    Object* o = card->GetObject();
    auto* column = o->AddComponent<VerticalLayoutGroup>();
    column->padding = {40, 40, 30, 30};
    // The column must control the label's size: the label gets the width of the card less the
    // padding, wraps to it, and from that follows the height the card needs.
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = true;
    // Keeps the row at the height of its text instead of stretching it over spare room.
    column->childForceExpandHeight = false;
    o->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    ui::Label(o, "Text", text, {.size = size, .color = textColor, .bold = bold, .alignment = TextAnchor::UpperLeft});
    return o;
}

// The story's scroll bar at the right edge of its scroll view.
Scrollbar* ScrollBar(Object* view) {
    Object* o = Object::CreateUI("Scrollbar", view);
    RectTransform* rt = o->GetRectTransform();
    // Anchored to the whole right edge, so a height of 0 in `sizeDelta` means as tall as the view.
    // The bar is 16 wide and its right side lies 8 inside the edge, so it covers the strip from 24
    // to 8.
    rt->anchorMin = {1, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {1, 0.5f};
    rt->anchoredPosition = {-8, 0};
    rt->sizeDelta = {16, 0};
    Image* track = o->AddComponent<Image>();
    track->color = Color::Lerp(theme::background, theme::textMuted, 0.15f);
    Object* area = Object::CreateUI("Area", o);
    ui::Stretch(area);
    Image* handle = ui::Picture(area, "Handle", nullptr);
    handle->color = Color::Lerp(theme::background, theme::primary, 0.6f);
    ui::Stretch(handle->GetObject());
    auto* bar = o->AddComponent<Scrollbar>();
    bar->handleRect = Ref<RectTransform>(handle->GetRectTransform());
    // The handle, not the track, shows the pressed state.
    bar->targetGraphic = handle;
    bar->direction = Scrollbar::Direction::BottomToTop;
    return bar;
}

// Builds the whole panel of one story up front, hidden. `help` is the shared helplines panel, so
// it must exist already. The story needs at least two groups of responses, because the choice of
// manager below reads the first two without asking.
Object* StoryPanel(Object* canvas, const DecisionStory& story, Object* help) {
    Object* panel = ui::Panel(canvas, "Story " + story.id, ui::Visibility::Hidden);
    panel->AddComponent<Image>()->color = theme::background;
    Text* title = ui::Label(panel, "Title", story.title,
                            {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .minSize = theme::fontSmall});
    ui::PlaceTop(title->GetObject(), 60, {700, 128});
    if (story.atRisk) HelpLinesButton(panel, help);

    // The two margins keep the title above and the Respond button below out of the scrolling part.
    Object* content = ui::ScrollColumn(panel, "Scroll", 250, 220, {.top = 12});
    // `ScrollColumn` returns the column that takes the rows; the `ScrollRect` sits two levels
    // above it. If the nesting in that helper changes, this line must follow.
    Object* view = content->Parent()->Parent();
    auto* scroll = view->GetComponent<ScrollRect>();
    Scrollbar* bar = ScrollBar(view);
    // The scroll view and `DEcisiones` are given the same bar, so a change made through the bar
    // moves the story.
    scroll->verticalScrollbar = Ref<Scrollbar>(bar);
    // Each revealed response brings the view down to it.
    view->AddComponent<FollowGrowingContent>();
    auto* top = view->AddComponent<lumo::decisiones::DEcisiones>();
    top->bar = Ref<Scrollbar>(bar);

    Image* picture = ui::Picture(content, "Picture", Assets::Emoji(story.emoji), {180, 180});
    (void)picture;
    TextCard(content, "Situation", story.situation, theme::surface, theme::fontBody - 2, theme::text);

    // Each group: its heading, then its responses, each revealed in turn.
    std::vector<std::vector<Ref<Object>>> groups;
    // The heading goes in as element 0 of its group and the responses follow, so the manager needs
    // no separate field for headings. A group with three responses gives four elements.
    for (size_t g = 0; g < story.groups.size(); ++g) {
        std::vector<Ref<Object>> elements;
        const auto& group = story.groups[g];
        Text* heading = ui::Label(content, "Heading " + std::to_string(g + 1), group.heading,
                                  {.size = theme::fontBody, .color = theme::primaryDark, .bold = true, .minSize = theme::fontSmall,
                                   .box = {theme::contentWidth, 110}});
        heading->GetObject()->SetActive(false);
        elements.push_back(Ref<Object>(heading->GetObject()));
        for (size_t r = 0; r < group.responses.size(); ++r) {
            // Each group is tinted more strongly than the one before, 0.07, 0.14 and 0.21 of the
            // way to the primary colour, which tells the groups apart. Names count from 1: the
            // second response of the first group is "Response 1.2".
            Object* card = TextCard(content, "Response " + std::to_string(g + 1) + "." + std::to_string(r + 1), group.responses[r],
                                    Color::Lerp(theme::surface, theme::primary, 0.07f * float(g + 1)), theme::fontSmall + 2, theme::text);
            // A hidden card takes no room in the column, so each reveal makes the content taller,
            // and that growth is what the view follows.
            card->SetActive(false);
            elements.push_back(Ref<Object>(card));
        }
        groups.push_back(std::move(elements));
    }

    // The open answers and the way out, after the last group.
    Object* open = Object::CreateUI("OpenAnswers", content);
    open->GetRectTransform()->sizeDelta = {theme::contentWidth, 10};
    ui::AsColumn(open, {.top = 20});
    // The number of answers varies from story to story, so the height comes from the rows; the 10
    // above is only a starting value.
    open->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    ui::Label(open, "Heading", story.openHeading, {.size = theme::fontBody, .color = theme::accent, .bold = true, .box = {theme::contentWidth, 100}});
    for (size_t i = 0; i < story.openAnswers.size(); ++i)
        TextCard(open, "Answer " + std::to_string(i + 1), story.openAnswers[i], Color::Lerp(theme::surface, theme::accent, 0.15f),
                 theme::fontSmall + 2, theme::text);
    Button* finish = ui::Button(open, "Finish", Content::Text("stories.decisiones.finish"), ui::ButtonStyle::Primary);
    ui::Gap(open, 60);

    Button* respond = ui::Button(panel, "Respond", Content::Text("stories.decisiones.respond"), ui::ButtonStyle::Primary,
                                 {theme::contentWidth, theme::buttonHeight});
    ui::PlaceBottom(respond->GetObject(), 70, {theme::contentWidth, theme::buttonHeight});

    // Held by the base type, so the settings and listeners below are written once for both
    // managers.
    ResponseReveal* manager = nullptr;
    // Three groups need the manager with a third list; any other story gets the one with two
    // lists, filled from groups 0 and 1.
    if (story.groups.size() == 3) {
        auto* m = panel->AddComponent<lumo::decisiones::Manager>();
        m->elementosAparicion = groups[0];
        m->elementosAparicion1 = groups[1];
        m->elementosAparicion2 = groups[2];
        manager = m;
    } else {
        auto* m = panel->AddComponent<lumo::decisiones1::Manager>();
        m->elementosAparicion = groups[0];
        m->elementosAparicion1 = groups[1];
        manager = m;
    }
    manager->tiempoAparcion = kRevealPause;
    manager->btnResponder = Ref<Object>(respond->GetObject());
    manager->respuestasAbiertas = Ref<Object>(open);
    panel->AddComponent<BackClosable>();

    // One press runs both calls, in the order they are added here.
    respond->onClick.AddListener(manager, &ResponseReveal::RespuestaSalida);
    respond->onClick.AddListener(manager, &ResponseReveal::Responder);
    // Only deactivates the panel: it is not destroyed, and the row opens the same one again.
    finish->onClick.AddListener(panel, [](Object& o) { o.SetActive(false); });
    return panel;
}

// Makes a row that is one large button with an icon, a title and a description. It is returned
// without a listener, because its panel is connected later.
Button* ListRow(Object* list, const DecisionStory& story) {
    constexpr Vector2 size{theme::contentWidth, 220};
    Button* row = ui::Button(list, "Open " + story.id, "", ui::ButtonStyle::Secondary, size);
    Object* o = row->GetObject();
    // The row draws its own title and text, so the button's built-in label is switched off.
    if (Object* label = o->FindChild("Label")) label->SetActive(false);
    Image* icon = ui::Picture(o, "Icon", Assets::Emoji(story.emoji));
    ui::Place(icon->GetObject(), {0, 0.5f}, {0, 0.5f}, {40, 0}, {130, 130});
    Text* title = ui::Label(o, "Title", story.title, {.size = theme::fontBody, .color = theme::text, .bold = true,
                                                      .alignment = TextAnchor::MiddleLeft, .minSize = theme::fontSmall});
    // Text starts 200 from the left, past the icon that ends at 170, and taking 240 off the width
    // leaves 40 free on the right. Downwards, the title covers 22 to 98 and the description 100 to
    // 210 of the row's 220.
    ui::Place(title->GetObject(), {0, 1}, {0, 1}, {200, -22}, {size.x - 240, 76});
    Text* text = ui::Label(o, "Text", story.description, {.size = theme::fontSmall - 4, .color = theme::textMuted, .alignment = TextAnchor::UpperLeft});
    ui::Place(text->GetObject(), {0, 1}, {0, 1}, {200, -100}, {size.x - 240, 110});
    return row;
}

} // namespace

void BuildDecisionsScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);

    Object* page = ui::Column(canvas, "Page", {.top = 60});
    ui::Label(page, "Title", Content::Text("stories.decisiones.title"),
              {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .minSize = theme::fontSmall, .box = {700, 128}});
    ui::Label(page, "Intro", Content::Text("stories.decisiones.intro"),
              {.size = theme::fontBody - 4, .color = theme::text, .alignment = TextAnchor::UpperCenter, .box = {theme::contentWidth, 170}});
    // The list scrolls on its own, apart from the page, so the title and the intro stay in place.
    Object* list = ui::ScrollColumn(canvas, "List", 60, 420, {.top = 12});

    // Built before the stories because each story panel receives it.
    Object* help = BuildHelpLinesPanel(canvas, "stories");
    std::vector<std::pair<Button*, Object*>> opens;
    bool missing = false;
    for (const std::string& id : Content::List("stories.decisiones.list")) {
        auto story = DecisionStory::Load(id);
        // One damaged story does not stop the others: it gets neither row nor panel, and the flag
        // leads to a single message however many fail.
        if (!story) {
            engine::LogError("Decisiones: " + story.ErrorText());
            missing = true;
            continue;
        }
        // The row goes into the list, but the panel goes onto the canvas, so it can cover the
        // whole screen.
        opens.push_back({ListRow(list, story.Value()), StoryPanel(canvas, story.Value(), help)});
    }
    if (missing)
        ui::Label(list, "Unavailable", Content::Text("stories.decisiones.unavailable"),
                  {.size = theme::fontSmall, .color = theme::error, .box = {theme::contentWidth, 120}});
    // The story panels were created after the helplines and would cover them; this lifts the
    // helplines above them. The back button and the loader come later still and stay on top.
    help->SetAsLastSibling();

    Button* backButton = ui::BackButton(canvas);
    ui::Loader(canvas);
    ui::Sounds(canvas, true);

    // The panel is the listener's target and arrives as `o`, so one function without captures
    // serves every row.
    for (auto& [row, panel] : opens) row->onClick.AddListener(panel, [](Object& o) { o.SetActive(true); });
    ui::LeadsBackTo(backButton, scenes::Menu);
}

} // namespace halden
