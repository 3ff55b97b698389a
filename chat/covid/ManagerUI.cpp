/*
 * Switches a section's header text and gates one button. Start() disables btnYAhoraQue and
 * EndTest() enables it; the header methods only set a content text by its key and leave the lock
 * alone.
 */
#include "chat/covid/ManagerUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/content/Content.h"

namespace halden::lumo::Covid {

using namespace engine;
using platform::Content;

namespace {
void SetHeader(const Ref<Text>& header, const char* key) {
    if (Text* t = header.Get()) t->SetText(Content::Text(key));
}
// Does nothing when the reference is empty or no Button is found on the object.
void SetUsable(const Ref<Object>& o, bool usable) {
    if (Object* obj = o.Get())
        if (Button* b = obj->GetComponent<Button>()) b->interactable = usable;
}
} // namespace

// The lock lives only in the button's interactable flag; this class keeps no record of a finished
// test.
void ManagerUI::Start() { SetUsable(btnYAhoraQue, false); }

void ManagerUI::EndTest() { SetUsable(btnYAhoraQue, true); }

void ManagerUI::General() { SetHeader(TituloHeader, "chat.section.header.general"); }
void ManagerUI::TestAgotamiento() { SetHeader(TituloHeader, "chat.section.header.test"); }
void ManagerUI::AhoraQue() { SetHeader(TituloHeader, "chat.section.header.whatNow"); }
void ManagerUI::Organizandome() { SetHeader(TituloHeader, "chat.section.header.organising"); }

} // namespace halden::lumo::Covid
