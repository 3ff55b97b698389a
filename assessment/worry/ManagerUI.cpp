/*
 * Switches the texts and controls of one screen as the section advances: Start sets the opening
 * state, Actividad1 the repeated measurement and Continuar the closing. Set and Show skip
 * references that are not set.
 */
#include "assessment/worry/ManagerUI.h"

#include "platform/content/Content.h"

namespace halden::lumo::preocupacion {

namespace {
void Set(const engine::Ref<engine::Text>& t, const char* key) {
    if (engine::Text* text = t.Get()) text->SetText(platform::Content::Text(key));
}
void Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* obj = o.Get()) obj->SetActive(shown);
}
} // namespace

void ManagerUI::Start() {
    Show(volver, false);
    Show(textoRepetir, false);
    Show(btnDEjandoir, true);
}

void ManagerUI::tituloGeneral() { Set(tituloHeader, "worry.header.general"); }
void ManagerUI::titulo1() { Set(tituloHeader, "worry.header.activity1"); }
void ManagerUI::titulo2() { Set(tituloHeader, "worry.header.activity2"); }

void ManagerUI::Actividad1() {
    Set(titulo, "worry.measureAgain.title");
    Set(intruciones, "worry.measureAgain.instructions");
    // Nothing in this class shows it again after Start.
    Show(btnDEjandoir, false);
}

void ManagerUI::Continuar() {
    // Only the title changes here; the instructions keep the text they last had.
    Set(titulo, "worry.closing.title");
    Show(textoRepetir, true);
    Show(volver, true);
}

} // namespace halden::lumo::preocupacion
