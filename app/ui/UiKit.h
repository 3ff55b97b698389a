#pragma once
// UiKit: the building blocks of the app's screens in the shared theme (app/Theme.h), so that
// every scene builder reads like the screen it builds and every screen looks like the same app.
//
// Positions and sizes are in reference units of the 1080×1920 canvas.

#include "app/Theme.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace engine {
class Button;
class Image;
class Slider;
class Sprite;
class Text;
class Toggle;
} // namespace engine

namespace halden {

class SceneLoader;
class SubmitPopup;
class TopMenu;
class PoolSounds;

namespace ui {

// ---- placement ----
engine::RectTransform* Place(engine::Object* o, engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 position,
                             engine::Vector2 size);
// Anchored at the middle of the parent's top edge, `top` units below it.
engine::RectTransform* PlaceTop(engine::Object* o, float top, engine::Vector2 size, float x = 0);
// Anchored at the middle of the parent's bottom edge, `bottom` units above it.
engine::RectTransform* PlaceBottom(engine::Object* o, float bottom, engine::Vector2 size, float x = 0);
engine::RectTransform* PlaceCenter(engine::Object* o, engine::Vector2 size, engine::Vector2 offset = {});
// Stretched over the parent with margins (left, bottom, right, top).
engine::RectTransform* Stretch(engine::Object* o, float left = 0, float bottom = 0, float right = 0, float top = 0);

// ---- layout ----
// A form lists its rows in order: a column places its children top to bottom in the order they
// were added, `spacing` apart and centred across it; each child keeps its own size, and a hidden
// child leaves no gap. Panels (below) lie over their parent and take no part in its column.
struct ColumnDef {
    float top = 0;     // space above the first row
    float spacing = theme::spacing;
};
// A new column stretched over the parent.
engine::Object* Column(engine::Object* parent, const std::string& name, ColumnDef def = {});
// Lays out an existing panel or card as a column (its path stays the same).
engine::Object* AsColumn(engine::Object* o, ColumnDef def = {});
// A row of the given size that places its children left to right, `spacing` apart, centred.
engine::Object* Row(engine::Object* parent, const std::string& name, engine::Vector2 size, float spacing = theme::spacing);
// A wider space between two rows of a column: `height` in all (at least twice its spacing).
engine::Object* Gap(engine::Object* column, float height);
// A vertical list that scrolls when its rows are taller than the place it is given: an object
// `name` stretched over the parent with margins (left, bottom, right, top) holding a masked
// viewport. Returns the column the rows are added to (`name`/Viewport/Content), as wide as the
// theme's content and as tall as its rows.
engine::Object* ScrollColumn(engine::Object* parent, const std::string& name, float bottom, float top, ColumnDef def = {});

// ---- pictures ----
// The rounded-rectangle picture with its nine-slice border (buttons, cards, fields).
std::shared_ptr<engine::Sprite> RoundedSprite();
std::shared_ptr<engine::Sprite> CircleSprite();

// ---- elements ----
// The scene's canvas with its scaler (reference 1080×1920, matching the width).
engine::Object* Canvas(const std::string& name = "Canvas");
// A full-screen background in the theme's colour.
engine::Image* Background(engine::Object* canvas, engine::Color color);
enum class Visibility { Shown, Hidden };
// A panel stretched over its parent (no picture, for grouping): a screen, a step or a dialog that
// shows over the others. It is not a row of its parent's column.
engine::Object* Panel(engine::Object* parent, const std::string& name, Visibility visibility = Visibility::Shown);
// A rounded card of the given size.
engine::Image* Card(engine::Object* parent, const std::string& name, engine::Color color, engine::Vector2 size = {});

struct LabelDef {
    int size = 44;  // the font's
    engine::Color color{};
    bool bold = false;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    // When above 0, a text too long for its box shrinks down to this size instead of spilling
    // over its neighbours (names and other texts the student types).
    int minSize = 0;
    // The label's box; zero leaves the size to the placement.
    engine::Vector2 box{};
};
engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, LabelDef def);
engine::Image* Picture(engine::Object* parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                       engine::Vector2 size = {});

enum class ButtonStyle { Primary, Secondary, Quiet, Danger };
// A rounded button with its label (the label is the button's first child, "Label"), of the
// theme's button size unless given.
engine::Button* Button(engine::Object* parent, const std::string& name, const std::string& label,
                       ButtonStyle style = ButtonStyle::Primary, engine::Vector2 size = theme::buttonSize);
// A round icon button of the theme's icon button size (a comfortable touch target).
engine::Button* IconButton(engine::Object* parent, const std::string& name, std::shared_ptr<engine::Sprite> icon,
                           engine::Color background);

struct FieldDef {
    std::string placeholder;
    engine::InputField::ContentType contentType = engine::InputField::ContentType::Standard;
    int characterLimit = 0;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft;
    engine::Vector2 size = theme::fieldSize;
};
engine::InputField* Field(engine::Object* parent, const std::string& name, FieldDef def);

struct SliderDef {
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    engine::Vector2 size{theme::fieldSize.x, 100};
};
// A horizontal slider in the theme: a rounded track, its fill and a round handle; the whole row
// is the touch target.
engine::Slider* Slider(engine::Object* parent, const std::string& name, SliderDef def);

// A toggle with a check box and its label on the right; the whole row is the touch target.
engine::Toggle* CheckRow(engine::Object* parent, const std::string& name, const std::string& label,
                         float width = theme::fieldSize.x);

// A large answer choice (a rounded card with its label) for a ToggleGroup: chosen, it shows
// a frame and a tint in the theme's primary colour.
engine::Toggle* ChoiceToggle(engine::Object* parent, const std::string& name, const std::string& label,
                             engine::Vector2 size = theme::buttonSize);

// The result popup: a dimmed screen with a card, the message and an "Aceptar" button; hidden.
SubmitPopup* Popup(engine::Object* canvas, const std::string& name, const std::string& successMsg, const std::string& errorMsg);

// The scene's loader with the fade overlay (animator with the "fadeOut" trigger: the screen fades
// to the background colour in a second; each scene fades in when it starts) and a loading panel
// with a turning indicator. While the screen fades out the overlay takes every tap, so nothing on
// the screen that is being left can be pressed a second time.
struct LoaderDef {
    // The colour the screen fades to and from, and the loading panel's.
    engine::Color veil = theme::background;
    // The loading panel shows the app's logo (not behind the disguised clock).
    bool branded = true;
    // The fades run on real time, for a screen that opens with the app's time stopped (a game
    // frozen until its start button).
    bool realTime = false;
};
SceneLoader* Loader(engine::Object* canvas, LoaderDef def = {});

// The top bar's back button (top-left), a ButtonBack on it.
engine::Button* BackButton(engine::Object* canvas);
// Makes the back button (and so the device's back key) lead to `scene`, once the panels open over
// the scene are closed.
void LeadsBackTo(engine::Button* back, const char* scene);

// The device's back key and the back arrows close `panel` before they leave the scene, by
// pressing `button` (the panel's own way back) or, without one, by hiding the panel.
void ClosesWithBack(engine::Object* panel, engine::Button* button = nullptr);

// ---- the frame ----
// The top menu: its open and close buttons (top right, `right` units from the edge) in the
// section colours, and a card that slides down from the top holding `Entries`, a column of
// buttons the scene fills. The device's back key closes it while it is open. Purple until a
// section panel's colour picker says otherwise.
struct TopMenuParts {
    TopMenu* menu = nullptr;
    engine::Object* entries = nullptr;
};
TopMenuParts TopMenuFrame(engine::Object* canvas, float right = theme::margin);

// The scene's sound pool: button clicks, and with `background` the calm background sound
// (tagged "Bg", played again at its end, silent once the student switched it off). Every button
// of the kit clicks through the pool of the scene shown; a scene without one (the disguised
// clock) stays silent.
PoolSounds* Sounds(engine::Object* canvas, bool background);

} // namespace ui
} // namespace halden
