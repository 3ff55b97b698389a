/*
 * Builds the avatar editor: the avatar on top, its action buttons, nine tabs and, for each tab, a
 * page with a list of elements. The catalogue supplies elements and colours, which become items
 * and swatches whose setter components carry what a tap needs. The avatar's handler answers the
 * random and save buttons, AvatarSelectionMarks receives the items and swatches and is told which
 * part a tab shows, and AvatarStorageSystem answers the photo button. The tab and button listeners
 * are added near the end, and then the first tab is switched on to open its page.
 */
#include "app/scenes/AvatarScene.h"

#include "app/Theme.h"
#include "avatar/AvatarView.h"
#include "app/ui/UiKit.h"
#include "avatar/AvatarAcessoryCollection.h"
#include "avatar/AvatarCatalogue.h"
#include "avatar/AvatarCustomizingHandler.h"
#include "avatar/AvatarElementSetter.h"
#include "avatar/AvatarSelectionMarks.h"
#include "avatar/AvatarStorageSystem.h"
#include "avatar/ColorAvatarElementSetter.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "platform/content/Content.h"
#include "app/scenes/SceneNames.h"
#include "shell/ButtonBack.h"
#include "shell/ContentColorPageIndicator.h"
#include "shell/ItemCollection.h"
#include "shell/OutlinePageIndicator.h"
#include "shell/SceneLoader.h"

#include <map>

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// ---- sizes (reference units) ----
constexpr float kAvatarSize = 640;
constexpr Vector2 kItemSize{200, 236};
constexpr float kSwatch = 100;
// The list is 236 + 16 = 252 high and the colours begin 262 below this, so a page reads list,
// heading at 1592, swatches at 1648.
constexpr float kPagesTop = 1330;
constexpr Color kItemBorder = Color::FromRgb(0xE1E5EF);

// The nine tabs: the parts whose lists they show, in the screen's order.
struct Tab {
    const char* name;
    const char* labelKey;
    TypeAvatarElement part;
};
// The order is used by index: the tab rows, the pages and the wiring at the end walk it in step.
// The loop that makes the tabs counts to 9 and splits after the fifth, so a new entry needs that
// loop changed too.
constexpr Tab kTabs[] = {
    {"Face", "avatar.tabs.face", TypeAvatarElement::Face},
    {"Hair", "avatar.tabs.hair", TypeAvatarElement::Hair},
    {"Head", "avatar.tabs.head", TypeAvatarElement::AcessesoryHead},
    {"Eyes", "avatar.tabs.eyes", TypeAvatarElement::AcessesoryEyes},
    {"Mouth", "avatar.tabs.mouth", TypeAvatarElement::AcessesoryMouth},
    {"Beard", "avatar.tabs.beard", TypeAvatarElement::AcessesoryBeard},
    {"Neck", "avatar.tabs.neck", TypeAvatarElement::AcessesoryNeck},
    {"Ears", "avatar.tabs.ears", TypeAvatarElement::AcessesoryHears},
    {"Background", "avatar.tabs.background", TypeAvatarElement::Background},
};

// A horizontal list that scrolls when its items are wider than the screen: `name` placed
// `top` units below the parent's top edge, `height` tall, holding a masked viewport; returns the
// row the items are added to (`name`/Viewport/Content).
Object* ScrollRow(Object* parent, const std::string& name, float top, float height) {
    Object* list = Object::CreateUI(name, parent);
    ui::PlaceTop(list, top, {1080, height});
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Object* viewport = Object::CreateUI("Viewport", list);
    ui::Stretch(viewport);
    viewport->AddComponent<RectMask2D>();
    viewport->AddComponent<Image>()->color = Color::Clear();  // drags between the items scroll too
    Object* content = Object::CreateUI("Content", viewport);
    // Starts at zero width, pinned to the viewport's left edge; the fitter below widens it to the
    // right to hold the items.
    ui::Place(content, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, height});
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    row->padding = {.left = theme::margin, .right = theme::margin};
    row->childAlignment = ChildAlignment::MiddleLeft;
    // The group places the items but leaves their size to their own sizeDelta. Ten cards need 10 ×
    // 200 + 9 × 20 = 2180 units and the margins, more than the 1080 shown, so they scroll.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->viewport = Ref<RectTransform>(viewport->GetRectTransform());
    scroll->content = Ref<RectTransform>(content->GetRectTransform());
    return content;
}

Image* Thumbnail(Object* parent, const std::string& name, std::shared_ptr<Sprite> picture, Color color) {
    Object* o = Object::CreateUI(name, parent);
    // One fixed place for each picture, so that a stacked head, face and element line up. The
    // square ends at 8 + 156 = 164 in the card's inside, where the name begins (222 - 10 - 48 =
    // 164).
    ui::PlaceTop(o, 8, {156, 156});
    Image* image = o->AddComponent<Image>();
    image->sprite = std::move(picture);
    image->color = color;
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// One element of a list: an outlined card with a small avatar wearing the element, its name and a
// check mark (the item's second child).
AvatarElementSetter* Item(Object* row, const AvatarCatalogue::Entry& entry, const AvatarElementPtr& element, Object* panelColors) {
    Object* o = Object::CreateUI(entry.id, row);
    o->GetRectTransform()->sizeDelta = kItemSize;
    Image* outline = o->AddComponent<Image>();
    outline->sprite = ui::RoundedSprite();
    outline->type = Image::Type::Sliced;
    outline->color = kItemBorder;
    // The border turns blue while the element is worn (the card does not shrink: a scaled
    // nine-slice card would show its seams).
    auto* indicator = o->AddComponent<ContentColorPageIndicator>();
    indicator->colorEnable = theme::primary;
    indicator->colorDisable = kItemBorder;
    indicator->imageComp = outline;

    Image* inside = ui::Card(o, "Inside", theme::surface);
    ui::Stretch(inside->GetObject(), 7, 7, 7, 7);
    // The inside, the pictures, the name and the check take no hits, so a tap lands on the
    // outline, whose object carries the setter.
    inside->raycastTarget = false;
    Object* pictures = inside->GetObject();
    const TypeAvatarElement type = entry.type;
    // An element without colours of its own is tinted white, which leaves the picture as it is;
    // the others show their first colour.
    const Color tint = element->ColorSkin().empty() ? Color::White() : element->ColorSkin()[0];
    if (type == TypeAvatarElement::Background || type == TypeAvatarElement::DeleteAcessories) {
        Thumbnail(pictures, "Picture", element->SpriteElement(), Color::White());
    } else {
        // A neutral head wears the element (a face alone would float).
        Thumbnail(pictures, "Head", Assets::GetSprite(AvatarCatalogue::Head), Color::FromRgb(0xF1D3BC));
        // Drawn between the head and the element; left out for faces, which would otherwise show
        // two at once.
        if (type != TypeAvatarElement::Face) Thumbnail(pictures, "Face", Assets::GetSprite(AvatarCatalogue::DefaultFace), Color::White());
        Thumbnail(pictures, "Picture", element->SpriteElement(), tint);
    }
    // The name is looked up by id, so an element added to the catalogue needs a text under this
    // key.
    Text* name = ui::Label(pictures, "Name", Content::Text(std::string("avatar.elements.") + entry.id),
                           {.size = theme::fontSmall - 8, .color = theme::text, .minSize = 20});
    ui::PlaceBottom(name->GetObject(), 10, {kItemSize.x - 24, 48});
    name->raycastTarget = false;

    // Created after Inside to stay the second child. Its centre lies 22 units in from the top
    // right corner, and at 52 units wide it sticks out by 4.
    Image* check = ui::Picture(o, "Check", Assets::Emoji("✅"), {52, 52});
    ui::Place(check->GetObject(), {1, 1}, {0.5f, 0.5f}, {-22, -22}, {52, 52});
    check->raycastTarget = false;
    check->GetObject()->SetActive(false);

    auto* setter = o->AddComponent<AvatarElementSetter>();
    setter->avatarInfo = element;
    setter->isAcessory = IsAccessory(type) || type == TypeAvatarElement::DeleteAcessories;
    setter->resetOnDobleClick = IsAccessory(type);
    setter->checkMark = check->GetObject();
    setter->panelColors = panelColors;
    return setter;
}

// A round colour swatch: an outline that shows when its colour is the part's, the colour inside.
ColorAvatarElementSetter* Swatch(Object* row, const std::string& name, Color color, TypeAvatarElement part) {
    Object* o = Object::CreateUI(name, row);
    o->GetRectTransform()->sizeDelta = {kSwatch, kSwatch};
    Image* outline = o->AddComponent<Image>();
    outline->sprite = ui::CircleSprite();
    // Painted in the page's own background colour, the outline is invisible until the indicator
    // gives it colorSelected; 10 units of it show around the colour.
    outline->color = theme::background;
    auto* indicator = o->AddComponent<OutlinePageIndicator>();
    indicator->colorSelected = theme::text;
    indicator->colorDefault = theme::background;
    Image* inside = ui::Picture(o, "Color", ui::CircleSprite());
    ui::Stretch(inside->GetObject(), 10, 10, 10, 10);
    inside->raycastTarget = false;
    auto* swatch = o->AddComponent<ColorAvatarElementSetter>();
    swatch->imageDisplayColor = inside;
    swatch->colorSelection = color;
    swatch->avatarElementType = part;
    swatch->eventType = TypeCallEvent::onClick;
    return swatch;
}

// A row of swatches `top` units below the page's top, with its heading above it.
Object* SwatchRow(Object* page, const std::string& name, const std::string& heading, float top) {
    Text* label = ui::Label(page, name + "Heading", heading,
                            {.size = theme::fontSmall - 4, .color = theme::textMuted, .alignment = TextAnchor::MiddleLeft});
    ui::PlaceTop(label->GetObject(), top, {theme::contentWidth, 50});
    Object* row = ui::Row(page, name, {1080, kSwatch + 10}, 14);
    // The heading takes 50 units and 6 more separate it from the swatches, so a caller must keep
    // 56 + 110 = 166 units free below top.
    ui::PlaceTop(row, top + 56, {1080, kSwatch + 10});
    return row;
}

Button* Action(Object* row, const std::string& name, const std::string& label, const char* emoji, ui::ButtonStyle style) {
    Button* b = ui::Button(row, name, label, style, {310, 130});
    Text* text = b->GetObject()->FindChild("Label")->GetComponent<Text>();
    text->fontSize = theme::fontSmall + 2;
    ui::Stretch(text->GetObject(), 84, 0, 16, 0);
    Image* icon = ui::Picture(b->GetObject(), "Icon", Assets::Emoji(emoji), {60, 60});
    ui::Place(icon->GetObject(), {0, 0.5f}, {0, 0.5f}, {26, 0}, {60, 60});
    icon->raycastTarget = false;
    return b;
}

} // namespace

void BuildAvatarScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);

    Text* title = ui::Label(canvas, "Title", Content::Text("avatar.title"),
                            {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true});
    ui::PlaceTop(title->GetObject(), 56, {600, 128});

    // ---- the avatar ----
    AvatarCustomizingHandler* avatar = AvatarView::Build(canvas, "Avatar", kAvatarSize, theme::background);
    // From top to bottom: avatar 196 to 836, actions 870 to 1000, save message 1010 to 1074, tabs
    // 1090 to 1302, pages from 1330. Moving one block means checking the next.
    ui::PlaceTop(avatar->GetObject(), 196, {kAvatarSize, kAvatarSize});
    avatar->loadWhenNoMemory = true;

    Object* actions = ui::Row(canvas, "Actions", {theme::contentWidth, 130}, 22);
    ui::PlaceTop(actions, 870, {theme::contentWidth, 130});
    Button* random = Action(actions, "Random", Content::Text("avatar.buttons.random"), "🎲", ui::ButtonStyle::Secondary);
    Button* photo = Action(actions, "Photo", Content::Text("avatar.buttons.photo"), "📷", ui::ButtonStyle::Secondary);
    Button* save = Action(actions, "Save", Content::Text("avatar.buttons.save"), "💾", ui::ButtonStyle::Primary);
    Text* state = ui::Label(canvas, "SaveState", "", {.size = theme::fontSmall - 4, .color = theme::success, .minSize = 24});
    ui::PlaceTop(state->GetObject(), 1010, {theme::contentWidth, 64});
    // Hidden and empty until the handler, which gets it with one colour for success and one for
    // problems, has something to say.
    state->GetObject()->SetActive(false);
    avatar->textSaveState = state;
    avatar->saveStateColor = theme::success;
    avatar->saveProblemColor = theme::error;

    // ---- the tabs ----
    auto* tabGroup = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    for (int r = 0; r < 2; ++r) {
        Object* row = ui::Row(canvas, "Tabs " + std::to_string(r + 1), {1080, 100}, 12);
        ui::PlaceTop(row, 1090 + r * 112, {1080, 100});
        // Row 0 takes tabs 0 to 4 and row 1 tabs 5 to 8; five tabs of 190 and four gaps of 12 make
        // 998 of the 1080 units.
        for (int i = r * 5; i < std::min(9, r * 5 + 5); ++i) {
            Toggle* tab = ui::ChoiceToggle(row, kTabs[i].name, Content::Text(kTabs[i].labelKey), {190, 100});
            Text* label = tab->GetObject()->FindChild("Label")->GetComponent<Text>();
            label->fontSize = theme::fontSmall - 2;
            ui::Stretch(label->GetObject(), 8, 0, 8, 0);
            // One group for both rows, so choosing a tab in one row also clears the choice in the
            // other.
            tab->SetGroup(tabGroup);
            tabs.push_back(tab);
        }
    }

    // ---- the pages: one list per tab, the colours below it ----
    Object* accessoryPanel = Object::CreateUI("AccessoryColors", canvas);
    // One colour row shared by the accessory tabs. It is a sibling of the pages, not a child, so
    // hiding a page leaves it alone; the items get it as panelColors and the marks as
    // accessoryPanel.
    ui::Stretch(accessoryPanel);
    auto* accessoryColors = accessoryPanel->AddComponent<AvatarAcessoryCollection>();
    Object* accessoryRow = SwatchRow(accessoryPanel, "Swatches", Content::Text("avatar.accessoryColor"), kPagesTop + 262);
    for (size_t i = 0; i < AvatarCatalogue::AccessoryColors().size(); ++i)
        accessoryColors->colorSetters.push_back(Ref<ColorAvatarElementSetter>(
            Swatch(accessoryRow, "Swatch " + std::to_string(i + 1), AvatarCatalogue::AccessoryColors()[i], TypeAvatarElement::AcessesoryHead)));

    auto* marks = canvas->AddComponent<AvatarSelectionMarks>();
    marks->accessoryPanel = accessoryColors;
    for (auto& s : accessoryColors->colorSetters) marks->swatches.push_back(s);

    // Read from the handler that AvatarView::Build() made, so Build() must have filled it.
    // elements[i] and entries[i] must describe the same element: the loop below pairs them by
    // index and is bounded by entries.
    const auto elements = avatar->avatarElementList;
    const auto& entries = AvatarCatalogue::Entries();
    std::vector<Object*> pages;
    for (const Tab& tab : kTabs) {
        Object* page = ui::Panel(canvas, "Page " + std::string(tab.name), ui::Visibility::Hidden);
        pages.push_back(page);
        Object* list = ScrollRow(page, "List", kPagesTop, kItemSize.y + 16);
        auto* collection = list->AddComponent<ItemCollection>();
        collection->eventType = TypeCallEvent::onClick;
        // In a list whose part is not an accessory, choosing an item is set to switch the others
        // off; accessory lists leave that out.
        collection->disableOthersOnSelect = !IsAccessory(tab.part);
        for (size_t i = 0; i < entries.size(); ++i) {
            // The delete entry has a type of its own that matches no tab, so it is added to each
            // accessory page: the Neck page shows the neck elements and the delete item, the Hair
            // page just hair.
            const bool mine = entries[i].type == tab.part || (IsAccessory(tab.part) && entries[i].type == TypeAvatarElement::DeleteAcessories);
            if (!mine) continue;
            AvatarElementSetter* item = Item(list, entries[i], elements[i], accessoryPanel);
            item->itemCollection = collection;
            // Finds the ContentColorPageIndicator that Item() added, through its base type. Item()
            // must keep adding one, or the collection would have nothing to switch for this card.
            collection->indicators.push_back(Ref<BasePageIndicator>(item->GetComponent<BasePageIndicator>()));
            marks->items.push_back(Ref<AvatarElementSetter>(item));
        }
        if (tab.part == TypeAvatarElement::Face) {
            Object* skins = SwatchRow(page, "Skin", Content::Text("avatar.skin"), kPagesTop + 262);
            for (size_t i = 0; i < AvatarCatalogue::SkinColors().size(); ++i) {
                auto* s = Swatch(skins, "Skin " + std::to_string(i + 1), AvatarCatalogue::SkinColors()[i], TypeAvatarElement::Face);
                // Skin swatches go to the handler as well, which keeps them in setterSkin; hair
                // swatches go to the marks alone.
                avatar->setterSkin.push_back(Ref<ColorAvatarElementSetter>(s));
                marks->swatches.push_back(Ref<ColorAvatarElementSetter>(s));
            }
        } else if (tab.part == TypeAvatarElement::Hair) {
            Object* colors = SwatchRow(page, "HairColors", Content::Text("avatar.hairColor"), kPagesTop + 262);
            for (size_t i = 0; i < AvatarCatalogue::HairColors().size(); ++i)
                marks->swatches.push_back(Ref<ColorAvatarElementSetter>(
                    Swatch(colors, "Hair " + std::to_string(i + 1), AvatarCatalogue::HairColors()[i], TypeAvatarElement::Hair)));
        } else if (IsAccessory(tab.part)) {
            Text* hint = ui::Label(page, "Hint", Content::Text("avatar.removeHint"),
                                   {.size = theme::fontSmall - 6, .color = theme::textMuted, .minSize = 22});
            ui::PlaceBottom(hint->GetObject(), 24, {theme::contentWidth, 56});
        }
    }
    accessoryPanel->SetActive(false);
    // The panel was created before the pages and would lie under them; as the last child it is
    // drawn above them and its swatches get the taps. The snapshot, created next, still covers it.
    accessoryPanel->SetAsLastSibling();

    // ---- the snapshot, over everything ----
    Object* shot = ui::Panel(canvas, "Snapshot", ui::Visibility::Hidden);
    shot->AddComponent<Image>()->color = theme::scrim;
    Image* shown = ui::Picture(shot, "Picture", nullptr);
    shown->raycastTarget = false;
    Image* shotCard = ui::Card(shot, "Card", theme::surface);
    ui::PlaceBottom(shotCard->GetObject(), theme::margin, {theme::contentWidth, 330});
    Text* shotState = ui::Label(shotCard->GetObject(), "State", "", {.size = theme::fontBody - 4, .color = theme::text, .minSize = 26});
    ui::PlaceTop(shotState->GetObject(), 36, {880, 110});
    Button* closeShot = ui::Button(shotCard->GetObject(), "Close", Content::Text("avatar.photo.close"), ui::ButtonStyle::Secondary,
                                   theme::dialogButtonSize);
    ui::PlaceBottom(closeShot->GetObject(), 40, theme::dialogButtonSize);
    auto* storage = canvas->AddComponent<AvatarStorageSystem>();
    storage->imageShow = shown;
    storage->panelShow = shot;
    storage->textState = shotState;
    storage->stateColor = theme::text;
    storage->problemColor = theme::error;

    Button* back = ui::BackButton(canvas);
    ui::Sounds(canvas, false);
    ui::Loader(canvas);

    // ---- wiring ----
    for (size_t t = 0; t < tabs.size(); ++t) {
        // tabs[t] and pages[t] both follow kTabs. Changing tabs raises two events, off for the old
        // one and on for the new; both set a page's visibility, but the marks act just on the one
        // that is on.
        tabs[t]->onValueChanged.AddListener(pages[t], [](Object& o, bool on) { o.SetActive(on); });
        tabs[t]->onValueChanged.AddListener(marks, [part = kTabs[t].part](AvatarSelectionMarks& m, bool on) {
            if (on) m.ShowPart(part);
        });
    }
    // Must come after the listeners: this change is what opens the Face page and tells the marks
    // about it. Set earlier, it would leave the pages hidden.
    tabs[0]->SetIsOn(true);
    random->onClick.AddListener(avatar, &AvatarCustomizingHandler::RandomizeAvatar);
    save->onClick.AddListener(avatar, &AvatarCustomizingHandler::Btn_SaveAvatar);
    photo->onClick.AddListener(storage, &AvatarStorageSystem::TakeScreenShot);
    closeShot->onClick.AddListener(shot, [](Object& o) { o.SetActive(false); });
    ui::ClosesWithBack(shot, closeShot);
    // The arrow leads home; the snapshot closes first.
    ui::LeadsBackTo(back, scenes::Menu);
}

} // namespace halden
