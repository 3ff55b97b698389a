/*
 * Holds one note's texts and dates and redraws the card after each change. Both CreateNote and
 * LoadNote fill the private fields first and then call ShowTexts, which reads them.
 */
#include "diary/Note.h"

#include "engine/core/Object.h"
#include "platform/system/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/TextUtil.h"

namespace halden {

using platform::TextUtil;

void Note::Awake() { btnEdit_ = engine::Ref<engine::Button>(GetComponent<engine::Button>()); }

std::string Note::CurrentDate() {
    return platform::Culture::Invariant().FormatDateTime(platform::Clock::Instance().Now(), "dd/MM/yyyy 'a las 'hh:mm:ss tt");
}

std::string Note::Preview(const std::string& text, int limit) {
    if (limit < 0) limit = 0;
    // The test is strict, so a text of exactly `limit` characters also gets the dots. With limit
    // 5, "Hola mundo" is cut to "Hola " and shown as "Hola...".
    if (TextUtil::Length(text) < size_t(limit)) return text;
    std::string cut = TextUtil::Substring(text, 0, size_t(limit));
    if (!cut.empty() && cut.back() == ' ') cut.pop_back();
    return cut + "...";
}

void Note::CreateNote(const std::string& note, const std::string& location, const std::string& title) {
    // A card loaded with a creation date counts as created, so saving it again keeps that date and
    // only renews the change line.
    if (!Created()) {
        dateCreated_ = CreatedPrefix + CurrentDate();
        dateModified_.clear();
    } else {
        dateModified_ = ModifiedPrefix + CurrentDate();
    }
    note_ = note;
    location_ = location;
    title_ = title;
    ShowTexts();
}

void Note::LoadNote(const NoteData& data) {
    title_ = data.title;
    location_ = data.location;
    note_ = data.note;
    dateCreated_ = data.dateCreated;
    dateModified_ = data.dateModified;
    ShowTexts();
}

NoteData Note::GetNoteData() const { return {title_, location_, note_, dateCreated_, dateModified_}; }

void Note::ShowTexts() {
    if (engine::Text* t = txtDate.Get()) t->text = Date();
    if (engine::Text* t = txtNote.Get()) t->text = Preview(note_, maxCharsInNotePreview);
}

} // namespace halden
