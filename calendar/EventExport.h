#pragma once
// EventExport: one record of the events file, and the file itself (events.json in the app's data
// folder): a compact JSON array of {"alarm","day","name","description"} objects, sorted by day.
//
// - `day` is the event's date at its hours and minutes with seconds 00; an event without time
//   is written at 00:00:01, and a record at exactly 00:00:01 reads back without time.
// - The file is the mood history and is never lost: a save writes a temporary file in the same
//   folder, flushes it and renames it over the old one, so a crash halfway leaves the previous
//   file whole; a file that could not be read is moved aside ("events.json.unreadable-<date>")
//   before the first save replaces it. A temporary file left by a save that was stopped halfway
//   is removed when the file is next loaded.
// Log lines: "File Saved", "File invalid path", "File invalid format".

#include "calendar/EventObj.h"
#include "platform/system/DateTime.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halden {

struct EventExport {
    bool alarm = false;
    platform::DateTime day;
    std::optional<std::string> name;
    std::optional<std::string> description;
};

// The form the store's records take together (the file itself holds the bare list).
struct EventExportList {
    std::vector<EventExport> calendar;
};

class EventFile {
public:
    // The store's records in file order: walk order, then stably sorted by day.
    static std::vector<EventExport> Records();
    static std::string Serialize(const std::vector<EventExport>& records);
    // nullopt when the text is not such an array.
    static std::optional<std::vector<EventExport>> Parse(std::string_view text);

    // Writes the whole store to `path` (see above); logs "File Saved" or "File invalid path".
    static bool Save(const std::filesystem::path& path);

    // Hands each record's event to `add` in file order: a record at exactly 00:00:01 is an event
    // without time, any other keeps the record's hours, minutes and seconds.
    static void AddRecords(const std::vector<EventExport>& records, const std::function<void(int year, int month, int day, EventRef)>& add);

    enum class LoadResult { Loaded, Missing, Unreadable };
    // Reads `path` and hands each record's event to `add` in file order. A missing file is
    // logged ("File invalid path") unless it is the default path; an unreadable one is logged
    // ("File invalid format"), adds nothing and is remembered for the move aside.
    static LoadResult Load(const std::filesystem::path& path, const std::filesystem::path& defaultPath,
                           const std::function<void(int year, int month, int day, EventRef)>& add);

    // Called after the temporary file is written and before it replaces the old one (tests
    // stop the process there).
    static void SetBeforeReplaceHook(std::function<void()> hook);
};

} // namespace halden
