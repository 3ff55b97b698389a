/*
 * Keeps the last awakened diary in one static Ref and, on each enable, parses stored notes only
 * when some exist, hiding the help panel if they parse.
 */
#include "diary/Diary.h"

#include "core/DataSaver.h"
#include "diary/NotesData.h"

namespace halden {

namespace {
engine::Ref<Diary>& Current() {
    static engine::Ref<Diary> current;
    return current;
}
} // namespace

Diary* Diary::Instance() { return Current().Get(); }

void Diary::Awake() { Current() = engine::Ref<Diary>(this); }

void Diary::OnEnable() {
    const bool saved = DataSaver::HasNotesSaved() && NotesData::Parse(DataSaver::LoadNotesJsonData()).has_value();
    if (engine::Object* help = panelHelp.Get()) help->SetActive(!saved);
}

} // namespace halden
