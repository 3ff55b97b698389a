// The kit's column: a form lists its rows in order and they land one below the other.

#include "app/Theme.h"
#include "app/ui/UiKit.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::Harness;
namespace ui = halden::ui;
namespace theme = halden::theme;

namespace {

// Top and bottom of an element, in reference units from the canvas's top edge (the test's canvas
// is drawn at the 1080×1920 reference, so a screen unit is a reference unit).
struct Span {
    float top, bottom, centreX;
};
Span SpanOf(const char* path) {
    Object* o = Object::FindByName(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {};
    Vector3 c[4];
    o->GetRectTransform()->GetWorldCorners(c);
    Object* canvas = Object::FindByName("Canvas");
    Vector3 k[4];
    canvas->GetRectTransform()->GetWorldCorners(k);
    const float scale = (k[2].y - k[0].y) / 1920;
    return {(k[2].y - c[2].y) / scale, (k[2].y - c[0].y) / scale, ((c[0].x + c[2].x) / 2 - (k[0].x + k[2].x) / 2) / scale};
}

void BuildForm(Scene&) {
    Object* canvas = ui::Canvas();
    Object* form = ui::Column(canvas, "Form", {.top = 200});
    ui::Label(form, "Title", "Crear cuenta", {.size = theme::fontTitle, .box = {960, 120}});
    ui::Gap(form, 60);
    ui::Field(form, "Name", {.placeholder = "Tu nombre"});
    Object* hint = ui::Label(form, "Hint", "", {.size = theme::fontSmall, .box = {900, 80}})->GetObject();
    hint->SetActive(false);
    ui::Button(form, "Send", "Enviar");
    // A panel lies over the form; it is not one of its rows.
    ui::Panel(form, "Dialog", ui::Visibility::Shown);
}

} // namespace

TEST(UiKitColumn, RowsFollowInOrderWithTheSpacingAndAHiddenRowOrAPanelTakesNoPlace) {
    Harness h;
    h.Load(&BuildForm, "Form");
    h.Step(2);
    const Span title = SpanOf("Canvas/Form/Title"), name = SpanOf("Canvas/Form/Name"), send = SpanOf("Canvas/Form/Send");
    EXPECT_NEAR(title.top, 200, 0.5f);
    EXPECT_NEAR(title.bottom, 320, 0.5f);
    EXPECT_NEAR(name.top, 380, 0.5f) << "the gap makes 60 between the title and the field";
    EXPECT_NEAR(name.bottom - name.top, theme::fieldSize.y, 0.5f) << "a row keeps its own size";
    EXPECT_NEAR(send.top, name.bottom + theme::spacing, 0.5f) << "the hidden hint leaves no gap";
    EXPECT_NEAR(send.centreX, 0, 0.5f) << "rows are centred across the column";
    const Span dialog = SpanOf("Canvas/Form/Dialog");
    EXPECT_NEAR(dialog.top, 0, 0.5f);
    EXPECT_NEAR(dialog.bottom, 1920, 0.5f) << "the panel stays stretched over the form";

    // The hint shows: the rows below it move down to make room.
    Object::FindByName("Canvas/Form")->FindChild("Hint")->SetActive(true);
    h.Step();
    const Span hint = SpanOf("Canvas/Form/Hint");
    EXPECT_NEAR(hint.top, name.bottom + theme::spacing, 0.5f);
    EXPECT_NEAR(SpanOf("Canvas/Form/Send").top, hint.bottom + theme::spacing, 0.5f);
}
