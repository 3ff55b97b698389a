#include "app/MoodsTour.h"

#include "app/Tour.h"
#include "app/scenes/SceneNames.h"
#include "core/SavedWhileAppOpen.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

#include <string>

namespace halden {

namespace {

void Press(const std::string& path) {
    if (auto* o = engine::Object::FindByName(path))
        if (auto* b = o->GetComponent<engine::Button>()) b->Press();
}

constexpr const char* kCalendar = "Canvas/Calendar/";

} // namespace

void RegisterMoodsTourScenes() {
    // The calendar's preparation (a week of moods) is the one of its first picture.
    Tour::RegisterVariant(scenes::Calendar, {.label = "selector", .after = [] { Press(std::string(kCalendar) + "Toolbar/Slide_Grid_Switch_Button"); }});
    Tour::RegisterVariant(scenes::Calendar, {.label = "selector otro mes", .after = [] {
                                                 const std::string slide = std::string(kCalendar) + "Column/Slide/";
                                                 Press(std::string(kCalendar) + "Toolbar/Slide_Grid_Switch_Button");
                                                 Press(slide + "SlideBody/Row/Content/Year 9");
                                                 Press(slide + "SlideSubHeader/Row/Content/Month 3");
                                                 Press(slide + "SlideHeader/Row/Content/Day 14");
                                             }});
    Tour::RegisterVariant(scenes::Calendar, {.label = "detalle", .after = [] {
                                                 Press(std::string(kCalendar) + "Column/EventsContent/EventTemplate(Clone)");
                                             }});

    Tour::RegisterVariant(scenes::Tips, {.label = "líneas de ayuda", .after = [] {
                                             if (auto* o = engine::Object::FindByName("Canvas/List"))
                                                 if (auto* s = o->GetComponent<engine::ScrollRect>()) s->SetVerticalNormalizedPosition(0);
                                         }});
    Tour::RegisterVariant(scenes::Menu, {.label = "actividades", .before = [] { SavedWhileAppOpen::ShowCoverPanels() = false; },
                                         .after = [] { Press("Canvas/Home/More/Activities"); }});
}

} // namespace halden
