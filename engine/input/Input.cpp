/*
 * Static facade that forwards state queries to the current InputSystem and answers with false,
 * zero or empty when there is none. Events travel the other way: Queue hands them to that system,
 * whose next OnInput turns them into the state read here. Text input mode and the clipboard bypass
 * the system and use the registered platform, with the mode and a fallback clipboard held in
 * variables of this file.
 */
#include "engine/input/Input.h"

#include "engine/input/InputPlatform.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
InputPlatform* platform = nullptr;
bool textInputActive = false;
std::string localClipboard;  // without a platform (tests, the offscreen driver)

// Folds ASCII letters only, so the bytes of multi-byte UTF-8 characters pass unchanged.
std::string Lower(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}
} // namespace

bool Input::GetPointerDown() { auto* s = InputSystem::Current(); return s && s->pointerDown; }
bool Input::GetPointer() { auto* s = InputSystem::Current(); return s && s->pointerHeld; }
bool Input::GetPointerUp() { auto* s = InputSystem::Current(); return s && s->pointerUp; }
Vector2 Input::pointerPosition() { auto* s = InputSystem::Current(); return s ? s->pointerPosition : Vector2{}; }
bool Input::pointerPresent() { auto* s = InputSystem::Current(); return s && s->pointerPresent; }
int Input::touchCount() { auto* s = InputSystem::Current(); return s ? s->touchCount : 0; }
Vector2 Input::scrollDelta() { auto* s = InputSystem::Current(); return s ? s->scrollDelta : Vector2{}; }

bool Input::GetKeyDown(std::string_view name) {
    auto* s = InputSystem::Current();
    return s && s->keysDown.contains(Lower(name));
}
bool Input::GetKey(std::string_view name) {
    auto* s = InputSystem::Current();
    return s && s->keysHeld.contains(Lower(name));
}
bool Input::GetKeyUp(std::string_view name) {
    auto* s = InputSystem::Current();
    return s && s->keysUp.contains(Lower(name));
}
bool Input::anyKeyDown() {
    auto* s = InputSystem::Current();
    // A pointer press counts as a key here; an auto-repeat does not, since it never enters
    // keysDown.
    return s && (!s->keysDown.empty() || s->pointerDown);
}

const std::string& Input::inputString() {
    // Static, because the caller receives a reference that must outlive this call.
    static const std::string none;
    auto* s = InputSystem::Current();
    return s ? s->inputString : none;
}

const std::vector<InputEvent>& Input::FrameEvents() {
    static const std::vector<InputEvent> none;
    auto* s = InputSystem::Current();
    return s ? s->frameEvents : none;
}

void Input::SetTextInputActive(bool active) {
    if (textInputActive == active) return;
    textInputActive = active;
    if (platform) platform->SetTextInputActive(active);
}

bool Input::IsTextInputActive() { return textInputActive; }

std::string Input::GetClipboardText() { return platform ? platform->GetClipboardText() : localClipboard; }

void Input::SetClipboardText(const std::string& text) {
    if (platform) platform->SetClipboardText(text);
    else localClipboard = text;
}

void Input::Queue(InputEvent event) {
    if (auto* s = InputSystem::Current()) {
        // Names are folded here as well as in the key queries, so the set lookups match whichever
        // case either side uses.
        if (event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::KeyUp) event.key = Lower(event.key);
        s->Queue(std::move(event));
    }
}

void Input::SetPlatform(InputPlatform* p) {
    platform = p;
    // A platform that arrives after the mode was switched on has to be told now, because a
    // repeated SetTextInputActive(true) returns early without reaching it.
    if (platform) platform->SetTextInputActive(textInputActive);
}

} // namespace engine
