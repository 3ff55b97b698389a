// The stored diary (PP_NOTES_KEY): any text is read or refused, never a crash; a diary read is
// written back and read again to the same notes, and every note's card preview is cut without
// splitting a character.
#include "diary/Note.h"
#include "diary/NotesData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
bool ValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += n;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto notes = halden::NotesData::Parse(text);
    if (!notes) return 0;
    const std::string written = halden::DataWrapper::ToJsonSimple(*notes);
    auto again = halden::NotesData::Parse(written);
    if (!again || again->notes != notes->notes) std::abort(); // what the diary writes, it reads back
    for (const auto& note : notes->notes) {
        const std::string preview = halden::Note::Preview(note.note, 70);
        if (ValidUtf8(note.note) && !ValidUtf8(preview)) std::abort();
    }
    return 0;
}
