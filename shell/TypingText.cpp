/*
 * Each StartAnimation() starts a Run() task and keeps its handle in runs_, which IsTyping() and
 * StopAnimation() go through. Run() decodes the text to code points, writes a growing prefix to
 * the label and ends with the whole text.
 */
#include "shell/TypingText.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace halden {

using namespace engine;

Text* TypingText::textCompo() const { return label_.Get(); }

void TypingText::OnEnable() {
    label_ = GetComponent<Text>();
    if (starOnAwake)
        if (Text* label = label_.Get()) StartAnimation(label->text);
}

void TypingText::StartAnimation(std::string textDialog) {
    if (!GetObject()->ActiveInHierarchy()) return;
    // Drops the handles of ended runs, so the list does not grow with every text typed.
    std::erase_if(runs_, [](const TaskHandle& h) { return !h.IsRunning(); });
    TaskHandle handle = StartTask(Run(std::move(textDialog)));
    // Run() has no wait for an empty text, so its task may already be over here and is then not
    // kept.
    if (handle.IsRunning()) runs_.push_back(handle);
}

void TypingText::StopAnimation() {
    for (TaskHandle& h : runs_) StopTask(h);
    runs_.clear();
}

bool TypingText::IsTyping() const {
    return std::any_of(runs_.begin(), runs_.end(), [](const TaskHandle& h) { return h.IsRunning(); });
}

void TypingText::SetFont(const Font& font) {
    if (Text* label = label_.Get()) label->SetFont(font);
}

Task TypingText::Run(std::string text) {
    const std::u32string characters = utf8::Decode(text);
    if (Text* label = label_.Get()) label->SetText("");
    for (size_t i = 0; i < characters.size(); ++i) {
        // For "año" the label shows "", "a" and "añ", each for speedText seconds; the last
        // character arrives with the whole text after the loop.
        if (Text* label = label_.Get()) label->SetText(utf8::Encode(std::u32string_view(characters).substr(0, i)));
        co_await WaitForSeconds(speedText);
    }
    if (Text* label = label_.Get()) label->SetText(text);
    if (invokeActionAtEnd) OnComplitedText.Invoke();
}

} // namespace halden
