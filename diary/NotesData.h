#pragma once
// NotesData: the whole diary, the notes in list order (oldest first), stored as one JSON text
// under "PP_NOTES_KEY": {"notes":[{"title":..,"location":..,"note":..,"dateCreated":..,
// "dateModified":..}, ...]}.

#include "diary/NoteData.h"

#include <optional>
#include <string>
#include <vector>

namespace halden {

struct NotesData {
    std::vector<NoteData> notes;

    static constexpr auto fields = std::make_tuple(Field("notes", &NotesData::notes));

    // The diary's stored text; nullopt when it is not a diary this app can read (not JSON, not
    // an object, "notes" not a list of notes, a member that is not a text). Missing members
    // read as empty texts.
    static std::optional<NotesData> Parse(const std::string& text);

    // The stored diary (empty when nothing is saved). A stored text that cannot be read is kept
    // aside under "PP_NOTES_KEY_UNREADABLE", never overwritten, and the diary starts empty.
    static NotesData LoadStored();
    static void Store(const NotesData& data);
};

} // namespace halden
