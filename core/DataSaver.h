#pragma once
// DataSaver: the diary and the support contacts kept as JSON texts in the key store.

#include <string>

namespace halden {

class DataSaver {
public:
    static inline const std::string NotesKey = "PP_NOTES_KEY";
    static inline const std::string Numbers = "NUMBERS";
    // Where a stored diary or contacts text that cannot be read is kept, untouched, so that a
    // damaged text or one from another version of the app is never lost.
    static inline const std::string NotesKeyUnreadable = "PP_NOTES_KEY_UNREADABLE";
    static inline const std::string NumbersUnreadable = "NUMBERS_UNREADABLE";

    // "PP_NOTES_KEY" is present and not empty.
    static bool HasNotesSaved();
    // "NUMBERS" is present (an empty text counts as saved).
    static bool HasNumbersSaved();
    static void SaveNotes(const std::string& jsonData);
    static void SaveNumbers(const std::string& jsonData);
    // The stored text, "" when missing.
    static std::string LoadNotesJsonData();
    static std::string LoadNumbersJsonData();

    // Moves the unreadable text stored under `key` aside to `asideKey` (or, when that already
    // holds another text, to the first free "<asideKey>_2", "_3", ...) and then removes `key`, so
    // the screen can start empty. The text is never overwritten: when it cannot be copied, `key`
    // stays as it is and false is returned. Logged either way.
    static bool KeepUnreadable(const std::string& key, const std::string& asideKey);
};

} // namespace halden
