/*
 * Registers extra pictures of the calendar, the tips list and the home menu by replaying what a
 * user would do: pressing buttons, filling in text fields and scrolling. Each callback is a short
 * script whose order matters, because later presses act on panels that earlier ones open. Objects
 * are found by their full path, and a step whose object is missing is skipped silently.
 */
#include "app/MoodsTour.h"

#include "app/Tour.h"
#include "app/scenes/SceneNames.h"
#include "core/SavedWhileAppOpen.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

#include <string>

namespace halden {

namespace {

void Press(const std::string& path) {
    if (auto* o = engine::Object::FindByName(path))
        if (auto* b = o->GetComponent<engine::Button>()) b->Press();
}

// The text is set in one call, not key by key. As with Press, a missing object or component means
// nothing happens.
void Type(const std::string& path, const std::string& text) {
    if (auto* o = engine::Object::FindByName(path))
        if (auto* f = o->GetComponent<engine::InputField>()) f->SetText(text);
}

// The prefix ends in a slash, so a child's path is appended directly. Callers wrap it in
// std::string because two C strings cannot be joined with +.
constexpr const char* kCalendar = "Canvas/Calendar/";

} // namespace

void RegisterMoodsTourScenes() {
    // The calendar's preparation (a week of moods) is the one of its first picture.
    Tour::RegisterVariant(scenes::Calendar, {.label = "selector", .after = [] { Press(std::string(kCalendar) + "Toolbar/Slide_Grid_Switch_Button"); }});
    Tour::RegisterVariant(scenes::Calendar, {.label = "selector otro mes", .after = [] {
                                                 const std::string slide = std::string(kCalendar) + "Column/Slide/";
                                                 Press(std::string(kCalendar) + "Toolbar/Slide_Grid_Switch_Button");
                                                 // The choice goes from year to month to day, so the
                                                 // day is pressed once the other two are set. The
                                                 // numbers are parts of object names.
                                                 Press(slide + "SlideBody/Row/Content/Year 9");
                                                 Press(slide + "SlideSubHeader/Row/Content/Month 3");
                                                 Press(slide + "SlideHeader/Row/Content/Day 14");
                                             }});
    Tour::RegisterVariant(scenes::Calendar, {.label = "detalle", .after = [] {
                                                 // The name is that of a copy made from EventTemplate
                                                 // at run time, so the press needs an event in the
                                                 // list and otherwise does nothing.
                                                 Press(std::string(kCalendar) + "Column/EventsContent/EventTemplate(Clone)");
                                             }});

    Tour::RegisterVariant(scenes::Calendar, {.label = "editor con hora", .after = [] {
                                                 Press(std::string(kCalendar) + "Column/ListHeading/Add_Event_Button");
                                                 Type("Canvas/Editor/Column/Name", "Parcial de cálculo");
                                                 Type("Canvas/Editor/Column/Description", "Repasar límites y derivadas con Andrés");
                                                 // H14 and M15 together choose 14:15. Confirm is not
                                                 // pressed in this variant, so the filled-in editor
                                                 // stays in the picture.
                                                 Press("Canvas/Editor/Column/Hours 2/H14");
                                                 Press("Canvas/Editor/Column/Minutes 1/M15");
                                                 Press("Canvas/Editor/Column/Buttons/alarm button");
                                             }});
    Tour::RegisterVariant(scenes::Calendar, {.label = "editor sin hora", .after = [] {
                                                 Press(std::string(kCalendar) + "Column/ListHeading/Add_Event_Button");
                                                 Type("Canvas/Editor/Column/Name", "Cita en Bienestar");
                                                 Type("Canvas/Editor/Column/Description", "Llevar el carné");
                                                 // Confirm is pressed with no hour or minute chosen,
                                                 // so the picture shows how the editor takes an event
                                                 // without a time.
                                                 Press("Canvas/Editor/Column/Buttons/Confirm");
                                             }});
    Tour::RegisterVariant(scenes::Tips, {.label = "líneas de ayuda", .after = [] {
                                             // A vertical position of 0 is the bottom of the list,
                                             // where the helplines are.
                                             if (auto* o = engine::Object::FindByName("Canvas/List"))
                                                 if (auto* s = o->GetComponent<engine::ScrollRect>()) s->SetVerticalNormalizedPosition(0);
                                         }});
    // The flag is turned off in the before step, ahead of the press, because it lives outside the
    // scene and the menu can then start without its cover panels.
    Tour::RegisterVariant(scenes::Menu, {.label = "actividades", .before = [] { SavedWhileAppOpen::ShowCoverPanels() = false; },
                                         .after = [] { Press("Canvas/Home/More/Activities"); }});
}

} // namespace halden
