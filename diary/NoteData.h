#pragma once
// NoteData: one note of the diary, as it is stored.

#include "core/DataWrapper.h"

#include <string>
#include <tuple>

namespace halden {

struct NoteData {
    std::string title;        // may be empty
    std::string location;     // required for a new note
    std::string note;         // the full text
    std::string dateCreated;  // "Creado el dd/MM/yyyy a las hh:mm:ss tt"
    std::string dateModified; // empty until the text is changed

    bool operator==(const NoteData&) const = default;

    static constexpr auto fields = std::make_tuple(Field("title", &NoteData::title), Field("location", &NoteData::location),
                                                   Field("note", &NoteData::note), Field("dateCreated", &NoteData::dateCreated),
                                                   Field("dateModified", &NoteData::dateModified));
};

} // namespace halden
