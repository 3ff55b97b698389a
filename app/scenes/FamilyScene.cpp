/*
 * Builds a list of four practices and one full-screen panel for each, created up front and then
 * only switched on and off. Piece makes the frame the panels share, and the Build functions fill
 * in what can be dragged, dropped on or tapped. They lay out objects, attach the game components
 * and hand these their references, texts and sprites; the play itself runs in those components.
 * Positions are worked out by hand, so moving one part means checking its neighbours. The panels
 * come after the list and the back arrow after the panels, which keeps the arrow on top.
 */
#include "app/scenes/FamilyScene.h"

#include "app/Theme.h"
#include "app/scenes/SceneNames.h"
#include "app/ui/UiKit.h"
#include "engine/core/RectTransform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "games/family/CambioImagenSelecionada.h"
#include "games/family/ContainerCharacter.h"
#include "games/family/DragAndDrop/DragAndDrop.h"
#include "games/family/DragAndDrop/Drop.h"
#include "games/family/DragAndDrop/familiaresVistos.h"
#include "games/family/DragAndDrop1/DragAndDrop.h"
#include "games/family/DragAndDrop1/Drop.h"
#include "games/family/DragAndDrop1/familiaresVistos.h"
#include "games/family/FamilyAvatarHandler.h"
#include "games/family/FamilyIconDynamic.h"
#include "games/family/GameControllerFamilyFive.h"
#include "games/family/HolderFamilyBody.h"
#include "games/kit/DraggableImageEventHandler.h"
#include "platform/content/Content.h"
#include "shell/ButtonBack.h"
#include "shell/SceneLoader.h"

#include <string>

namespace halden {

using namespace engine;
using platform::Content;

namespace {

// Size of a figure before scaling. A slot of 230 by 430 leaves 15 around it on each side.
constexpr Vector2 kFigure{200, 400};
// On the stage a figure of 200 by 400 is shown at 400 by 800, which the stage's collider of 420 by
// 800 just covers. A change here has to be carried over to that collider and to the floor card
// behind it.
constexpr float kStageScale = 2;

// Reads a text of this scene by its short key: T("dress.hair") looks up "family.dress.hair". Keys
// passed in must therefore leave out the "family." part.
std::string T(const std::string& key) { return Content::Text(std::string("family.") + key); }

// A screen of the practice over the list: its background, title and hint, and the way back.
Object* Piece(Object* canvas, const std::string& name, const std::string& key) {
    // The key chooses the texts, so "dress" gives family.dress.title and family.dress.hint. The
    // Image added next makes the panel opaque; without it the list would show through.
    Object* panel = ui::Panel(canvas, name, ui::Visibility::Hidden);
    panel->AddComponent<Image>()->color = theme::background;
    Object* head = ui::Column(panel, "Head", {.top = 170, .spacing = 10});
    ui::Label(head, "Title", T(key + ".title"),
              {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .minSize = theme::fontBody, .box = {theme::contentWidth, 90}});
    ui::Label(head, "Hint", T(key + ".hint"), {.size = theme::fontSmall - 6, .color = theme::textMuted, .minSize = 22, .box = {theme::contentWidth, 100}});
    Button* close = ui::Button(panel, "Close", T("close"), ui::ButtonStyle::Quiet, {theme::contentWidth, 120});
    ui::PlaceBottom(close->GetObject(), 40, {theme::contentWidth, 120});
    // Closing only hides the panel and destroys nothing, so opening it again shows the same
    // objects. The back key is tied to this same button below.
    close->onClick.AddListener(panel, [](Object& p) { p.SetActive(false); });
    ui::ClosesWithBack(panel, close);
    return panel;
}

Image* Emoji(Object* parent, const std::string& name, const char* emoji, Vector2 size) {
    Image* image = ui::Picture(parent, name, Assets::Emoji(emoji), size);
    return image;
}

// ---- dressing the family ----

FamilyAvatarHandler* Figure(Object* parent, const char* member, FamilyMember who) {
    // The child order is the layering: body, then pants, chest and hair, each drawn over the one
    // before. All four are stretched over the same rectangle, so the clothing sprites have to
    // share the body picture's framing to line up. The three clothing parts start without a
    // sprite. The member name picks the body picture and who is stored in the handler; the two
    // must agree, as nothing compares them.
    Object* o = Object::CreateUI(std::string("Figure ") + member, parent);
    ui::PlaceCenter(o, kFigure);
    auto* figure = o->AddComponent<FamilyAvatarHandler>();
    figure->memberFamily = who;
    ui::Stretch(ui::Picture(o, "Body", Assets::GetSprite(std::string("family/figure_") + member))->GetObject());
    Image* pants = ui::Picture(o, "Pants", nullptr);
    Image* chest = ui::Picture(o, "Chest", nullptr);
    Image* hair = ui::Picture(o, "Hair", nullptr);
    for (Image* part : {pants, chest, hair}) ui::Stretch(part->GetObject());
    figure->pants = Ref<Image>(pants);
    figure->chest = Ref<Image>(chest);
    figure->hair = Ref<Image>(hair);
    return figure;
}

// Makes a labelled picture that can be dragged and gives it the icon component named by the
// caller. That type must have an imageComponent that takes a Ref to an Image, which both uses
// below rely on.
template <class Icon>
Icon* DragIcon(Object* row, const std::string& name, const std::string& label) {
    Image* image = ui::Picture(row, name, nullptr, {120, 120});
    // The picture has to take part in raycasts, or the drag handler added below would get no
    // pointer events.
    image->raycastTarget = true;
    image->preserveAspect = true;
    Object* o = image->GetObject();
    Text* text = ui::Label(o, "Label", label, {.size = 24, .color = theme::text, .bold = true, .minSize = 18});
    // The label hangs 4 under the picture and is 40 high, so it reaches 44 below it. The gap of 60
    // between the two rows of the tray leaves room for that.
    ui::Place(text->GetObject(), {0.5f, 0}, {0.5f, 1}, {0, -4}, {150, 40});
    o->AddComponent<DraggableImageEventHandler>();
    auto* icon = o->AddComponent<Icon>();
    icon->imageComponent = Ref<Image>(image);
    auto* area = o->AddComponent<BoxCollider2D>();
    // The collider is smaller than the picture, 90 against 120, so an icon has to be 15 past its
    // visible edge before its area touches another. As a trigger it reports the overlap without
    // pushing anything.
    area->size = {90, 90};
    area->isTrigger = true;
    return icon;
}

// Makes one clothing icon with a variant for each family member. The emojis array must hold three
// entries, since its length is not checked, and the cast needs FamilyMember to count Man, Woman,
// Kid from 0 like the two arrays. For "Hair" and i = 1 the entry gets the second emoji, the sprite
// "family/hair_Woman" and the member Woman.
void Dynamic(Object* row, const std::string& keyword, const std::string& label, const char* part, const char* emojis[3]) {
    auto* icon = DragIcon<FamilyIconDynamic>(row, keyword, label);
    const char* members[] = {"Man", "Woman", "Kid"};
    for (int i = 0; i < 3; ++i)
        icon->elementsFamily.push_back({keyword, Assets::Emoji(emojis[i]), Assets::GetSprite(std::string("family/") + part + "_" + members[i]),
                                        FamilyMember(i)});
}

// Makes a quality or mood icon. Its keyword joins kind and id, as in "Qualy patient", while the
// clothes use the bare kind, such as "Hair". Both pictures are the same emoji and the member is
// Man for each badge, so a badge has no variant per figure.
void Badge(Object* row, const std::string& keyword, const std::string& id, const std::string& label, const char* emoji) {
    auto* icon = DragIcon<FamilyIcon>(row, keyword + " " + id, label);
    icon->SetCurrentElement({keyword + " " + id, Assets::Emoji(emoji), Assets::Emoji(emoji), FamilyMember::Man});
}

// Makes an empty spot for a badge, placed from the centre of the area. It starts switched off, as
// it has no picture to show yet.
Image* BadgePlace(Object* area, const std::string& name, Vector2 at) {
    Image* place = ui::Picture(area, name, nullptr);
    ui::Place(place->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, at, {110, 110});
    place->GetObject()->SetActive(false);
    return place;
}

// Lays out the area from its centre, in three bands that must not overlap: the floor spans x from
// -410 to 70, the badge spots 80 to 190 and the slots 275 to 505, inside a half width of 540. The
// stage and the slots are then linked both ways, and the tray of icons is put below.
void BuildDress(Object* panel) {
    panel->AddComponent<GameControllerFamilyFive>();
    Object* area = Object::CreateUI("Area", panel);
    ui::Place(area, {0.5f, 1}, {0.5f, 1}, {0, -400}, {1080, 900});

    Image* floor = ui::Card(area, "Floor", Color::Lerp(theme::surface, theme::accent, 0.18f));
    ui::Place(floor->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-170, -40}, {480, 860});
    Object* target = Object::CreateUI("Target", area);
    // The target has no size; it only marks a point, the same one where the first figure stands
    // and on which the stage's collider is centred. All three have to move together.
    ui::Place(target, {0.5f, 0.5f}, {0.5f, 0.5f}, {-170, -20}, {0, 0});

    Object* stageObject = Object::CreateUI("Stage", area);
    ui::Stretch(stageObject);
    auto* stage = stageObject->AddComponent<ContainerCharacter>();
    stage->targetAvatar = Ref<RectTransform>(target->GetRectTransform());
    auto* stageArea = stageObject->AddComponent<BoxCollider2D>();
    // The collider sits on the stretched stage object, so the offset moves it from the centre of
    // the area to the figure on the left.
    stageArea->size = {420, 800};
    stageArea->offset = {-170, -20};
    stageArea->isTrigger = true;

    Text* qualities = ui::Label(area, "Qualities", T("dress.qualities"), {.size = 24, .color = theme::textMuted, .bold = true});
    ui::Place(qualities->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {135, 390}, {200, 40});
    // The spots of a pair are 120 apart and 110 high, which leaves 10 between them; the moods
    // below keep the same distance.
    stage->imageQualy = Ref<Image>(BadgePlace(area, "Qualy 1", {135, 310}));
    stage->imageQualy1 = Ref<Image>(BadgePlace(area, "Qualy 2", {135, 190}));
    Text* moods = ui::Label(area, "Moods", T("dress.moods"), {.size = 24, .color = theme::textMuted, .bold = true});
    ui::Place(moods->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {135, 60}, {200, 40});
    stage->imageMood = Ref<Image>(BadgePlace(area, "Mood 1", {135, -20}));
    stage->imageMood1 = Ref<Image>(BadgePlace(area, "Mood 2", {135, -140}));

    FamilyAvatarHandler* man = Figure(stageObject, "Man", FamilyMember::Man);
    // Figure places it in the middle of its parent at plain size, so the position and scale are
    // set afterwards for the stage. The man is the figure the stage starts with, and the other two
    // wait in the slots.
    man->GetRectTransform()->anchoredPosition = {-170, -20};
    man->GetTransform()->SetLocalScale({kStageScale, kStageScale, 1});
    stage->avatarCharacter = Ref<FamilyAvatarHandler>(man);

    const std::pair<const char*, FamilyMember> others[] = {{"Woman", FamilyMember::Woman}, {"Kid", FamilyMember::Kid}};
    // The slots are 430 high and 460 apart, so the second one lands at 210 - 460 = -250 with 30
    // between them.
    float y = 210;
    for (auto [member, who] : others) {
        Button* slotButton = ui::Button(area, std::string("Slot ") + member, "", ui::ButtonStyle::Secondary, {230, 430});
        ui::Place(slotButton->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {390, y}, {230, 430});
        if (Object* label = slotButton->GetObject()->FindChild("Label")) label->SetActive(false);
        auto* slot = slotButton->GetObject()->AddComponent<HolderFamilyBody>();
        // Slot and stage need each other: the slot calls on the stage when it is tapped, and the
        // stage keeps a list of its slots. A new slot has to be entered on both sides.
        slot->containerCharacter = Ref<ContainerCharacter>(stage);
        FamilyAvatarHandler* figure = Figure(slotButton->GetObject(), member, who);
        slot->avatarHandler = Ref<FamilyAvatarHandler>(figure);
        stage->buttonsHolders.emplace_back(slot);
        slotButton->onClick.AddListener(slot, &HolderFamilyBody::ChangeAvatar);
        y -= 460;
    }

    // The tray is created after the area, so its icons are drawn over the figures. It starts at
    // 180 because the close button takes 40 to 160 from the bottom.
    Image* tray = ui::Card(panel, "Icons", theme::surface);
    ui::PlaceBottom(tray->GetObject(), 180, {1000, 420});
    Object* rows = ui::AsColumn(tray->GetObject(), {.top = 20, .spacing = 60});
    Object* clothes = ui::Row(rows, "Clothes", {960, 140}, 60);
    const char* hairIcons[3] = {"💇‍♂️", "💇‍♀️", "🧒"};
    const char* chestIcons[3] = {"👔", "👚", "👕"};
    const char* pantsIcons[3] = {"👖", "👖", "🩳"};
    Dynamic(clothes, "Hair", T("dress.hair"), "hair", hairIcons);
    Dynamic(clothes, "Chest", T("dress.chest"), "chest", chestIcons);
    Dynamic(clothes, "Pants", T("dress.pants"), "pants", pantsIcons);
    // Six icons of 120 with five gaps of 24 take 840 of the 960, so a seventh would still fit at
    // 984 - 0 only by narrowing the gap.
    Object* badges = ui::Row(rows, "Badges", {960, 140}, 24);
    Badge(badges, "Qualy", "patient", T("dress.quality.patient"), "🐢");
    Badge(badges, "Qualy", "caring", T("dress.quality.caring"), "🤗");
    Badge(badges, "Qualy", "hardworking", T("dress.quality.hardworking"), "💪");
    Badge(badges, "Mood", "happy", T("dress.mood.happy"), "😊");
    Badge(badges, "Mood", "sad", T("dress.mood.sad"), "😢");
    Badge(badges, "Mood", "calm", T("dress.mood.calm"), "😌");
}

// ---- meeting the relatives: a drop reveals each one ----

void BuildMeet(Object* panel, Object* canvas) {
    namespace A = PracticaFamilia::DragAndDrop;
    // Here the relatives' cards are the drop targets and carry the texts, while the letter is the
    // one thing that is dragged. In BuildMatch it is the other way round, with a DragAndDrop, Drop
    // and familiaresVistos of its own namespace.
    Object* grid = Object::CreateUI("Relatives", panel);
    ui::Place(grid, {0.5f, 1}, {0.5f, 1}, {0, -400}, {960, 820});
    Image* info = ui::Card(panel, "Info", theme::surface);
    ui::PlaceBottom(info->GetObject(), 430, {theme::contentWidth, 320});
    Image* photo = ui::Picture(info->GetObject(), "Photo", nullptr);
    ui::Place(photo->GetObject(), {0, 0.5f}, {0, 0.5f}, {30, 0}, {180, 180});
    Text* text = ui::Label(info->GetObject(), "Text", "", {.size = theme::fontSmall - 6, .color = theme::text, .alignment = TextAnchor::MiddleLeft, .minSize = 22});
    ui::Place(text->GetObject(), {0, 0.5f}, {0, 0.5f}, {240, 0}, {690, 290});
    info->GetObject()->SetActive(false);

    auto* seen = panel->AddComponent<A::familiaresVistos>();
    const std::pair<const char*, const char*> relatives[] = {{"grandma", "👵"}, {"grandpa", "👴"}, {"mom", "👩"}, {"brother", "👦"}};
    for (int i = 0; i < 4; ++i) {
        auto [id, emoji] = relatives[i];
        Image* card = ui::Card(grid, std::string("Relative ") + id, Color::Lerp(theme::surface, theme::primary, 0.08f));
        // Even indexes go left and odd ones right, and the first two form the upper row: i = 3
        // lands at x 245, y -370. Cards of 460 by 350 leave gaps of 30 across and 20 down.
        ui::Place(card->GetObject(), {0.5f, 1}, {0.5f, 1}, {i % 2 == 0 ? -245.0f : 245.0f, i < 2 ? 0.0f : -370.0f}, {460, 350});
        Image* picture = Emoji(card->GetObject(), "Picture", emoji, {170, 170});
        ui::Place(picture->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -30}, {170, 170});
        Text* name = ui::Label(card->GetObject(), "Name", T(std::string("meet.names.") + id), {.size = theme::fontBody, .color = theme::text, .bold = true});
        ui::Place(name->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 28}, {400, 70});
        auto* drop = card->GetObject()->AddComponent<A::Drop>();
        // The four cards share one info panel, text and photo; only textos and foto differ from
        // card to card.
        drop->panelTexto = Ref<Object>(info->GetObject());
        drop->textoCabmiar = Ref<Text>(text);
        drop->textos = T(std::string("meet.relatives.") + id);
        drop->fotoCabmiar = Ref<Image>(photo);
        drop->foto = Assets::Emoji(emoji);
        // Each card has to be entered here as well, as this list is how familiaresVistos knows the
        // relatives.
        seen->familiares.emplace_back(card->GetObject());
    }

    // The letter and the mark where it lands after each drop.
    Image* center = ui::Picture(panel, "Center", nullptr);
    // The mark has no sprite and a clear colour, so it is there for its position only.
    center->color = Color::Clear();
    ui::Place(center->GetObject(), {0.5f, 0}, {0.5f, 0.5f}, {0, 280}, {10, 10});
    Image* letter = ui::Card(panel, "Letter", theme::accent);
    // Anchor, pivot and position are those of the mark above, so the letter starts exactly where
    // it returns to; change both together. Being 200 high, it takes 180 to 380 from the bottom,
    // between the close button and the info card.
    ui::Place(letter->GetObject(), {0.5f, 0}, {0.5f, 0.5f}, {0, 280}, {200, 200});
    Image* letterIcon = Emoji(letter->GetObject(), "Icon", "💌", {120, 120});
    ui::Place(letterIcon->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -14}, {120, 120});
    Text* letterLabel = ui::Label(letter->GetObject(), "Label", T("meet.card"), {.size = 28, .color = theme::text, .bold = true});
    ui::Place(letterLabel->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 8}, {180, 50});
    auto* card = letter->GetObject()->AddComponent<A::DragAndDrop>();
    card->canvas = Ref<Canvas>(canvas->GetComponent<Canvas>());
    card->center = Ref<Image>(center);

    // Created last in the panel, so its scrim covers the cards and the letter when it is shown.
    Object* reflection = ui::Panel(panel, "Reflection", ui::Visibility::Hidden);
    reflection->AddComponent<Image>()->color = theme::scrim;
    Image* reflectionCard = ui::Card(reflection, "Card", theme::surface);
    ui::PlaceCenter(reflectionCard->GetObject(), {theme::dialogWidth, 760});
    Object* column = ui::AsColumn(reflectionCard->GetObject(), {.top = theme::cardPadding, .spacing = 30});
    ui::Label(column, "Title", T("meet.reflection.title"), {.size = theme::fontHeading, .color = theme::primaryDark, .bold = true, .box = {820, 90}});
    ui::Label(column, "Text", T("meet.reflection.text"), {.size = theme::fontSmall, .color = theme::text, .minSize = 26, .box = {820, 320}});
    Button* done = ui::Button(column, "Done", T("close"), ui::ButtonStyle::Primary, theme::dialogButtonSize);
    // The target is the whole practice panel, so this button leaves the practice and does not just
    // hide the reflection.
    done->onClick.AddListener(panel, [](Object& p) { p.SetActive(false); });
    seen->reflexion = Ref<Object>(reflection);
}

// ---- meeting the relatives: a tap reveals each card ----

void BuildMatch(Object* panel, Object* canvas) {
    namespace B = PracticaFamilia::DragAndDrop1;
    // Three seats take the drops and three cards are dragged. The seats carry no text of their
    // own; each card brings its text and photo and shows them in the one shared info card.
    auto* filled = panel->AddComponent<B::familiaresVistos>();
    Object* seats = ui::Row(panel, "Seats", {960, 260}, 40);
    ui::PlaceTop(seats, 420, {960, 260});
    for (int i = 0; i < 3; ++i) {
        Image* seat = ui::Card(seats, "Seat " + std::to_string(i + 1), Color::Lerp(theme::surface, theme::success, 0.15f), {280, 260});
        Text* label = ui::Label(seat->GetObject(), "Label", T("match.seat") + " " + std::to_string(i + 1),
                                {.size = 28, .color = theme::textMuted, .bold = true});
        ui::Place(label->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 12}, {260, 44});
        seat->GetObject()->AddComponent<B::Drop>();
        filled->familiares.emplace_back(seat->GetObject());
    }
    Image* info = ui::Card(panel, "Info", theme::surface);
    ui::PlaceBottom(info->GetObject(), 400, {theme::contentWidth, 260});
    Image* photo = ui::Picture(info->GetObject(), "Photo", nullptr);
    ui::Place(photo->GetObject(), {0, 0.5f}, {0, 0.5f}, {30, 0}, {160, 160});
    Text* text = ui::Label(info->GetObject(), "Text", "", {.size = theme::fontSmall - 4, .color = theme::text, .alignment = TextAnchor::MiddleLeft, .minSize = 22});
    ui::Place(text->GetObject(), {0, 0.5f}, {0, 0.5f}, {220, 0}, {710, 230});
    info->GetObject()->SetActive(false);

    const std::pair<const char*, const char*> cards[] = {{"dad", "👨"}, {"sister", "👧"}, {"aunt", "👩‍🦱"}};
    for (int i = 0; i < 3; ++i) {
        auto [id, emoji] = cards[i];
        Image* card = ui::Card(panel, std::string("Card ") + id, theme::surface);
        // The cards stand at x -320, 0 and 320, with 80 between them at a width of 240. They start
        // 800 from the top, below the seats, which end at 420 + 260 = 680.
        ui::Place(card->GetObject(), {0.5f, 1}, {0.5f, 1}, {-320.0f + 320.0f * float(i), -800}, {240, 260});
        Image* picture = Emoji(card->GetObject(), "Picture", emoji, {150, 150});
        ui::Place(picture->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -24}, {150, 150});
        auto* c = card->GetObject()->AddComponent<B::DragAndDrop>();
        c->canvas = Ref<Canvas>(canvas->GetComponent<Canvas>());
        c->panelTexto = Ref<Object>(info->GetObject());
        c->textoCabmiar = Ref<Text>(text);
        c->textos = T(std::string("match.cards.") + id);
        c->fotoCabmiar = Ref<Image>(photo);
        c->foto = Assets::Emoji(emoji);
    }
    Button* next = ui::Button(panel, "Continue", T("match.continue"), ui::ButtonStyle::Primary, {theme::contentWidth, theme::buttonHeight});
    ui::PlaceBottom(next->GetObject(), 190, {theme::contentWidth, theme::buttonHeight});
    // The button starts out disabled and is handed to familiaresVistos, the component that also
    // holds the seats; its own listener only closes the practice.
    next->interactable = false;
    next->onClick.AddListener(panel, [](Object& p) { p.SetActive(false); });
    filled->continuar = Ref<Button>(next);
}

// ---- the rooms of the house ----

void BuildRooms(Object* panel) {
    // The grid of doors lies under a viewer that shows one room at a time. All rooms use the same
    // picture object, so only its sprite has to change.
    Object* grid = Object::CreateUI("Rooms", panel);
    ui::Place(grid, {0.5f, 1}, {0.5f, 1}, {0, -420}, {960, 760});
    Object* viewer = ui::Panel(panel, "Room", ui::Visibility::Hidden);
    viewer->AddComponent<Image>()->color = theme::background;
    Object* column = ui::Column(viewer, "Column", {.top = 260, .spacing = 40});
    Image* picture = ui::Picture(column, "Picture", nullptr, {960, 720});
    ui::Label(column, "Question", T("rooms.question"), {.size = theme::fontBody, .color = theme::text, .minSize = theme::fontSmall, .box = {theme::contentWidth, 160}});
    Button* back = ui::Button(column, "Back", Content::Text("common.back"), ui::ButtonStyle::Secondary);

    auto* rooms = panel->AddComponent<CambioImagenSelecionada>();
    // The sprites stand in the same order as the buttons below: kitchen, dining, bedroom, patio.
    // The buttons pass no index, each calls a method of its own, so this order has to suit those
    // methods.
    rooms->opciones = {Assets::GetSprite("family/room_kitchen"), Assets::GetSprite("family/room_dining"), Assets::GetSprite("family/room_bedroom"),
                       Assets::GetSprite("family/room_patio")};
    rooms->imagenActual = Ref<Image>(picture);
    rooms->panelHabitacion = Ref<Object>(viewer);
    back->onClick.AddListener(rooms, &CambioImagenSelecionada::Volver);
    // The viewer gets its own tie to the back key, so leaving a room goes through Volver and not
    // through the close button of the practice around it.
    ui::ClosesWithBack(viewer, back);

    const std::tuple<const char*, const char*, void (CambioImagenSelecionada::*)()> buttons[] = {
        {"kitchen", "🍳", &CambioImagenSelecionada::ImagenCocina},
        {"dining", "🍽️", &CambioImagenSelecionada::ImagenComedor},
        {"bedroom", "🛏️", &CambioImagenSelecionada::ImagenHabitacion},
        {"patio", "🌳", &CambioImagenSelecionada::ImagenPatio},
    };
    for (int i = 0; i < 4; ++i) {
        auto [id, emoji, action] = buttons[i];
        Button* b = ui::Button(grid, std::string("Room ") + id, "", ui::ButtonStyle::Secondary, {460, 360});
        // Two columns and two rows as with the relatives, here 360 high and 390 apart, which
        // leaves 30 both across and down.
        ui::Place(b->GetObject(), {0.5f, 1}, {0.5f, 1}, {i % 2 == 0 ? -245.0f : 245.0f, i < 2 ? 0.0f : -390.0f}, {460, 360});
        if (Object* label = b->GetObject()->FindChild("Label")) label->SetActive(false);
        Image* icon = Emoji(b->GetObject(), "Icon", emoji, {170, 170});
        ui::Place(icon->GetObject(), {0.5f, 1}, {0.5f, 1}, {0, -50}, {170, 170});
        Text* name = ui::Label(b->GetObject(), "Name", T(std::string("rooms.") + id), {.size = theme::fontBody, .color = theme::text, .bold = true});
        ui::Place(name->GetObject(), {0.5f, 0}, {0.5f, 0}, {0, 40}, {420, 70});
        b->onClick.AddListener(rooms, action);
    }
}

} // namespace

void BuildFamilyScene(Scene&) {
    Object::Create("Main Camera")->tag = "MainCamera";
    Object* canvas = ui::Canvas();
    ui::Background(canvas, theme::background);
    ui::Sounds(canvas, true);

    Object* head = ui::Column(canvas, "Head", {.top = 200, .spacing = 16});
    ui::Label(head, "Title", T("title"), {.size = theme::fontTitle, .color = theme::primaryDark, .bold = true, .minSize = theme::fontHeading, .box = {theme::contentWidth, 110}});
    ui::Label(head, "Intro", T("intro"), {.size = theme::fontSmall, .color = theme::textMuted, .box = {theme::contentWidth, 130}});
    Object* list = ui::Column(canvas, "Pieces", {.top = 560, .spacing = 36});

    // Each row gives the button's object name, the text key under "pieces." and the picture. The
    // object names are used again further down to find the buttons.
    const std::tuple<const char*, const char*, const char*> pieces[] = {
        {"Dress", "dress", "👕"}, {"Meet", "meet", "💌"}, {"Match", "match", "🃏"}, {"Rooms", "rooms", "🏠"}};
    for (auto [name, key, emoji] : pieces) {
        Button* open = ui::Button(list, name, "", ui::ButtonStyle::Secondary, {theme::contentWidth, 220});
        if (Object* label = open->GetObject()->FindChild("Label")) label->SetActive(false);
        Image* icon = Emoji(open->GetObject(), "Icon", emoji, {130, 130});
        ui::Place(icon->GetObject(), {0, 0.5f}, {0, 0.5f}, {40, 0}, {130, 130});
        Text* title = ui::Label(open->GetObject(), "Title", T(std::string("pieces.") + key),
                                {.size = theme::fontBody, .color = theme::text, .bold = true, .alignment = TextAnchor::MiddleLeft, .minSize = theme::fontSmall});
        // The picture ends at 40 + 130 = 170 and the title starts at 210; taking 250 off the width
        // leaves 40 free on the right.
        ui::Place(title->GetObject(), {0, 0.5f}, {0, 0.5f}, {210, 0}, {theme::contentWidth - 250, 120});
    }

    Object* dress = Piece(canvas, "Dress", "dress");
    BuildDress(dress);
    Object* meet = Piece(canvas, "Meet", "meet");
    BuildMeet(meet, canvas);
    Object* match = Piece(canvas, "Match", "match");
    BuildMatch(match, canvas);
    Object* rooms = Piece(canvas, "RoomsPiece", "rooms");
    BuildRooms(rooms);
    // The names must be those given to the list's buttons, as the button is looked up by name and
    // used directly. The search stays inside the list, so the panels of the same name on the
    // canvas do not get in the way.
    for (auto [name, panel] : {std::pair{"Dress", dress}, {"Meet", meet}, {"Match", match}, {"Rooms", rooms}})
        list->FindChild(name)->GetComponent<Button>()->onClick.AddListener(panel, [](Object& p) { p.SetActive(true); });

    Button* back = ui::BackButton(canvas);
    ui::Loader(canvas);
    ui::LeadsBackTo(back, scenes::Menu);
}

} // namespace halden
