// The calendar's events file (events.json): any text is read or refused, never a crash. A file
// that is read goes into the store the way the calendar loads it, and the file the calendar
// writes from that store is valid UTF-8 and reads back to the very same file: one save is all it
// takes for what is stored and what is written to agree.
#include "calendar/EventExport.h"
#include "calendar/EventStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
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

// The text the calendar writes after loading `text` into a fresh store; nullopt when the text
// is refused.
std::optional<std::string> LoadAndSave(const std::string& text) {
    auto records = halden::EventFile::Parse(text);
    if (!records) return std::nullopt;
    halden::EventStore::Reset();
    halden::EventFile::AddRecords(*records, [](int y, int m, int d, halden::EventRef ev) { halden::EventStore::Add(y, m, d, std::move(ev)); });
    return halden::EventFile::Serialize(halden::EventFile::Records());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto written = LoadAndSave(text);
    if (!written) return 0;
    if (!ValidUtf8(*written)) std::abort();
    auto again = LoadAndSave(*written);
    if (!again) std::abort();            // what the calendar writes, it reads
    if (*again != *written) std::abort();  // and writes back unchanged
    return 0;
}
