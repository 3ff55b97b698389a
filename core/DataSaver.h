#pragma once
// DataSaver: the diary and the support contacts kept as JSON texts in the key store.

#include <string>

namespace halden {

class DataSaver {
public:
    static inline const std::string NotesKey = "PP_NOTES_KEY";
    static inline const std::string Numbers = "NUMBERS";

    // "PP_NOTES_KEY" is present and not empty.
    static bool HasNotesSaved();
    // "NUMBERS" is present (an empty text counts as saved).
    static bool HasNumbersSaved();
    static void SaveNotes(const std::string& jsonData);
    static void SaveNumbers(const std::string& jsonData);
    // The stored text, "" when missing.
    static std::string LoadNotesJsonData();
    static std::string LoadNumbersJsonData();
};

} // namespace halden
