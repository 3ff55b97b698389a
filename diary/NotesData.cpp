#include "diary/NotesData.h"

#include "core/DataSaver.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace halden {

std::optional<NotesData> NotesData::Parse(const std::string& text) {
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    if (auto notes = json.find("notes"); notes != json.end() && !notes->is_null()) {
        if (!notes->is_array()) return std::nullopt;
        for (const auto& note : *notes) {
            if (!note.is_object()) return std::nullopt;
            for (const char* member : {"title", "location", "note", "dateCreated", "dateModified"})
                if (auto m = note.find(member); m != note.end() && !m->is_string() && !m->is_null()) return std::nullopt;
        }
    }
    return DataWrapper::FromJsonsimple<NotesData>(text);
}

NotesData NotesData::LoadStored() {
    if (!DataSaver::HasNotesSaved()) return {};
    const std::string text = DataSaver::LoadNotesJsonData();
    if (auto data = Parse(text)) return *data;
    engine::LogWarning("El diario guardado no se puede leer");
    DataSaver::KeepUnreadable(DataSaver::NotesKey, DataSaver::NotesKeyUnreadable);
    return {};
}

void NotesData::Store(const NotesData& data) {
    // An unreadable text still under the key (it could not be moved aside when it was read) is
    // not written over: the student's old diary may still be recovered from it.
    if (DataSaver::HasNotesSaved() && !Parse(DataSaver::LoadNotesJsonData()) &&
        !DataSaver::KeepUnreadable(DataSaver::NotesKey, DataSaver::NotesKeyUnreadable)) {
        engine::LogError("El diario no se guarda: el texto guardado antes no se puede leer ni apartar");
        return;
    }
    DataSaver::SaveNotes(DataWrapper::ToJsonSimple(data));
}

} // namespace halden
