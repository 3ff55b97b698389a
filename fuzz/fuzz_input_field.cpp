// Text entry: a field of any kind (content type, lines, character limit) receives any sequence
// of typed text, keys, chords, caret moves and texts set by code; it never crashes, its text
// stays valid UTF-8 within the limit, and caret and selection stay inside the text.
//
// No engine frame runs per input: the queued events go through the input system's input phase
// and the notice the event system gives the selected object (what a frame does for a text field),
// one phase at a time until the queue is empty, so a press and its release still land in two
// phases. The field's text component lays out its text as the field asks for carets.
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSimulator.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace engine;

namespace {
testing::Harness* harness = nullptr;
InputField* field = nullptr;

bool ValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}

void Check() {
    const std::string& text = field->text();
    if (!ValidUtf8(text)) std::abort();
    const int length = int(utf8::Length(text));
    if (field->characterLimit > 0 && length > field->characterLimit) std::abort();
    if (field->caretPosition() < 0 || field->caretPosition() > length) std::abort();
    if (field->selectionAnchorPosition() < 0 || field->selectionAnchorPosition() > length) std::abort();
}

// The input phases of the queued events, each followed by the notice the event system sends to
// the selected object (the field while it has focus).
void DeliverQueued() {
    InputSystem* input = InputSystem::Current();
    while (input->QueuedCount() > 0) {
        input->OnInput();
        // The field is the only selectable object: called straight, without the event system's
        // search of the object's components.
        if (EventSystem::Current()->currentSelectedGameObject() == field->GetObject()) {
            BaseEventData data;
            static_cast<IUpdateSelectedHandler*>(field)->OnUpdateSelected(data);
        }
        Check();
    }
}

constexpr size_t kLongestText = 1 << 15;  // bytes

constexpr std::string_view kKeys[] = {"backspace", "delete", "left", "right", "home", "end", "up", "down", "enter", "escape", "a", "c", "x", "v"};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    harness = new testing::Harness();
    harness->Load([](Scene&) {
        Object* canvas = Object::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        Object* o = Object::CreateUI("Field", canvas);
        RectTransform* rt = o->GetRectTransform();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {100, 1000};
        rt->sizeDelta = {800, 300};
        o->AddComponent<Graphic>();
        Object* label = Object::CreateUI("Text", o);
        label->GetRectTransform()->StretchToParent();
        field = o->AddComponent<InputField>();
        field->textComponent = Ref<Text>(label->AddComponent<Text>());
    });
    harness->Step();
    if (!InputSystem::Current() || !EventSystem::Current()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    field->DeactivateInputField();
    field->SetTextWithoutNotify("");
    field->contentType = static_cast<InputField::ContentType>(data[0] % 7);
    field->lineType = static_cast<InputField::LineType>((data[0] >> 3) % 3);
    field->characterLimit = data[1] % 4 == 0 ? 0 : data[1] % 40;
    field->ActivateInputField();
    InputSimulator sim;
    for (size_t i = 2; i < size;) {
        // Copying the text and pasting it twice doubles it: past this length an input only
        // grows its text, at a cost that no longer tells a slow edit from a long text.
        if (field->text().size() > kLongestText) break;
        const uint8_t op = data[i++];
        const size_t n = std::min<size_t>(op >> 3, size - i);
        const std::string_view chunk(reinterpret_cast<const char*>(data + i), n);
        switch (op & 7) {
        case 0: sim.Text(chunk); i += n; break;
        case 1: sim.KeyPress(kKeys[(op >> 3) % std::size(kKeys)]); break;
        case 2:
            sim.KeyDown("ctrl");
            sim.KeyPress(kKeys[(op >> 3) % std::size(kKeys)]);
            sim.KeyUp("ctrl");
            break;
        case 3:
            sim.KeyDown("shift");
            sim.KeyPress(kKeys[(op >> 3) % std::size(kKeys)]);
            sim.KeyUp("shift");
            break;
        case 4: field->SetCaretPosition(int(op >> 3) - 4); break;
        case 5: field->SetText(std::string(chunk)); i += n; break;
        case 6: Input::SetClipboardText(std::string(chunk)); i += n; break;
        default: field->ActivateInputField(); break;
        }
        DeliverQueued();
        Check();
    }
    DeliverQueued();  // the releases still waiting
    return 0;
}
