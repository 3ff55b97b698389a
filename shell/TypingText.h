#pragma once
// TypingText: a label that types its text out character by character (code points, so "ñ" or
// "¿" is one character) and can tell when a run ends. The chats' `TypingAnimator` is this
// component; the guided cinematics of the shell wait for it through this base.
//
// A typing run of a text of n characters, started at time 0 (scaled time):
//
//   time            label shows
//   0               ""               (the first 0 characters)
//   k × speedText   first k chars    (k = 1 … n − 1)
//   n × speedText   the whole text   the run ends; OnComplitedText when invokeActionAtEnd
//
// A run is a task of this component: it stops when the object is hidden. Runs started before an
// earlier one ended run alongside it (the label shows whichever wrote last). StopAnimation stops
// every run; the label keeps what it shows. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Font.h"

#include <string>
#include <vector>

namespace engine {
class Text;
} // namespace engine

namespace halden {

class TypingText : public engine::Component {
public:
    TypingText() = default;
    TypingText(const TypingText&) = default;
    const char* TypeName() const override { return "TypingText"; }

    float speedText = 0.4f;        // seconds per character
    std::string fullString;        // carried; not read
    bool invokeActionAtEnd = false;
    bool starOnAwake = false;      // type the label's own text each time the object is shown
    engine::Event<> OnComplitedText;

    // The label on the same object (taken each time the object is shown).
    engine::Text* textCompo() const;

    // Starts a typing run of `textDialog`; nothing happens while the object is hidden.
    void StartAnimation(std::string textDialog);
    void StopAnimation();
    void SetFont(const engine::Font& font);
    // Kept for the screens that call it; it does nothing.
    void EraseAndSaveText() {}
    // True while a run is typing.
    bool IsTyping() const;

protected:
    void OnEnable() override;

private:
    engine::Task Run(std::string text);
    engine::Ref<engine::Text> label_;
    std::vector<engine::TaskHandle> runs_;
};

} // namespace halden
