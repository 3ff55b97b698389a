/*
 * Saves the event store as JSON and reads it back. Save walks the store into records, serialises
 * them and replaces the file through a temporary one; Load parses the file completely before
 * handing any event on. The two share a set of paths that failed to load: Load adds to it, and the
 * next Save of such a path must first move the old file aside. The set lives in memory, so it
 * lasts only as long as the process.
 */
#include "calendar/EventExport.h"

#include "calendar/EventStore.h"
#include "engine/core/Log.h"
#include "platform/system/Clock.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <set>
#include <sstream>

namespace halden {

using platform::DateTime;

namespace {

// Empty unless a hook has been set; WriteAtomically tests it before calling.
std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}

// Paths whose last load failed: moved aside before the next save writes over them.
std::set<std::filesystem::path>& Unreadable() {
    static std::set<std::filesystem::path> paths;
    return paths;
}

// write may take fewer bytes than asked, so this goes on from where the last call stopped: 100
// bytes of which 60 were taken leave 40 for the next round. An interrupted call is retried; any
// other error ends the save.
bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// The rename is an entry in the folder, so the folder needs its own flush to keep it through a
// power loss. A bare file name has an empty parent, hence ".". Failures here are ignored: the new
// file is already in place.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool WriteAtomically(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path temp = path;
    // The suffix is added to the full path, which keeps the temporary file in the same folder and
    // so on the same file system, as rename needs. The process id lets RemoveStaleTemporaries tell
    // whose file it is.
    temp += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The bytes must be on disk before the rename; otherwise a crash could leave the new name on
    // an incomplete file.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when the write failed.
    ok = ::close(fd) == 0 && ok;
    if (ok && Hook()) Hook()();
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

// Before the first save over a file that could not be read, the file goes aside with the time
// in its name; false when that fails (the save must not destroy it then).
bool MoveAsideIfUnreadable(const std::filesystem::path& path) {
    auto it = Unreadable().find(path);
    if (it == Unreadable().end()) return true;
    std::error_code ec;
    // The file has gone since the failed load, so there is nothing left to keep and the mark is
    // dropped.
    if (!std::filesystem::exists(path, ec)) {
        Unreadable().erase(it);
        return true;
    }
    DateTime now = platform::Clock::Instance().NowTruncatedToSeconds();
    std::string stamp = now.ToIsoString();
    std::replace(stamp.begin(), stamp.end(), ':', '-');
    std::filesystem::path aside = path;
    aside += ".unreadable-" + stamp;
    // rename would replace an existing file, so a name already taken in the same second gets "-2",
    // then "-3" and so on.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = path;
        aside += ".unreadable-" + stamp + "-" + std::to_string(n);
    }
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        engine::LogError("The unreadable events file could not be moved aside: " + ec.message());
        return false;
    }
    engine::LogWarning("The unreadable events file was kept as " + aside.filename().string());
    Unreadable().erase(it);
    return true;
}

// A save stopped between writing its temporary file and renaming it (the app was killed) leaves
// "<file>.tmp-<pid>" behind; the file itself is whole. Those of processes that are gone are
// removed, so that they do not pile up in the data folder.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path().empty() ? "." : path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // Only a plain number counts as a process id; at most nine digits keeps it within a 32-bit
        // pid_t.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        const pid_t pid = pid_t(std::stol(digits));
        // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH means it is
        // gone; a refusal such as EPERM means it still runs, so its file stays.
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code removed;
        std::filesystem::remove(entry.path(), removed);
    }
}

} // namespace

std::vector<EventExport> EventFile::Records() {
    std::vector<EventExport> records;
    EventStore::Walk([&](int y, int m, int d, const EventRef& ev) {
        EventExport r;
        r.alarm = ev->alarm;
        // Second 1 marks "no time". Timed events are written with second 0, so one at midnight
        // stays distinct from one without time; a time of 09:05:30 is saved as 09:05:00.
        r.day = ev->time ? DateTime(y, m, d, ev->time->hours, ev->time->minutes, 0) : DateTime(y, m, d, 0, 0, 1);
        r.name = ev->name;
        r.description = ev->description;
        records.push_back(std::move(r));
    });
    // Stable, so events with an equal day and time keep their walk order from one save to the
    // next.
    std::stable_sort(records.begin(), records.end(), [](const EventExport& a, const EventExport& b) { return a.day < b.day; });
    return records;
}

std::string EventFile::Serialize(const std::vector<EventExport>& records) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const EventExport& r : records) {
        nlohmann::ordered_json o;
        o["alarm"] = r.alarm;
        o["day"] = r.day.ToIsoString();
        o["name"] = r.name ? nlohmann::ordered_json(*r.name) : nlohmann::ordered_json(nullptr);
        o["description"] = r.description ? nlohmann::ordered_json(*r.description) : nlohmann::ordered_json(nullptr);
        array.push_back(std::move(o));
    }
    // Text that is not valid UTF-8 (a damaged name) is written with replacement characters
    // rather than failing the whole save.
    return array.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<std::vector<EventExport>> EventFile::Parse(std::string_view text) {
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested on the next line.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return std::nullopt;
    std::vector<EventExport> records;
    for (const auto& item : doc) {
        // One bad item rejects the whole text. Skipping it would let the next save write the file
        // without that record.
        if (!item.is_object()) return std::nullopt;
        EventExport r;
        if (auto it = item.find("alarm"); it != item.end() && !it->is_null()) {
            if (!it->is_boolean()) return std::nullopt;
            r.alarm = it->get<bool>();
        }
        if (auto it = item.find("day"); it != item.end() && !it->is_null()) {
            if (!it->is_string()) return std::nullopt;
            auto day = DateTime::ParseIso(it->get<std::string>());
            if (!day) return std::nullopt;
            r.day = *day;
        }
        // An absent or null text stays nullopt; any other type than a string rejects the whole
        // text.
        for (auto [member, field] : {std::pair{"name", &r.name}, std::pair{"description", &r.description}}) {
            auto it = item.find(member);
            if (it == item.end() || it->is_null()) continue;
            if (!it->is_string()) return std::nullopt;
            *field = it->get<std::string>();
        }
        records.push_back(std::move(r));
    }
    return records;
}

bool EventFile::Save(const std::filesystem::path& path) {
    // The order matters: when the move aside fails, && stops before anything is written over the
    // old file.
    bool ok = !path.empty() && MoveAsideIfUnreadable(path) && WriteAtomically(path, Serialize(Records()));
    engine::Log(ok ? "File Saved" : "File invalid path");
    return ok;
}

EventFile::LoadResult EventFile::Load(const std::filesystem::path& path, const std::filesystem::path& defaultPath,
                                      const std::function<void(int, int, int, EventRef)>& add) {
    std::error_code ec;
    RemoveStaleTemporaries(path);
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (path != defaultPath) engine::Log("File invalid path");
        return LoadResult::Missing;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // An empty file is not valid JSON, so it counts as unreadable, not as an empty history; so
    // does one that cannot be opened.
    auto records = in ? Parse(text.str()) : std::nullopt;
    if (!records) {
        engine::Log("File invalid format");
        Unreadable().insert(path);
        return LoadResult::Unreadable;
    }
    // A good load clears the mark of an earlier failure, so the next save replaces the file
    // directly.
    Unreadable().erase(path);
    AddRecords(*records, add);
    return LoadResult::Loaded;
}

void EventFile::AddRecords(const std::vector<EventExport>& records, const std::function<void(int, int, int, EventRef)>& add) {
    for (const EventExport& r : records) {
        std::optional<EventTime> time;
        if (r.day.TimeOfDaySeconds() != 1 || r.day.Nanosecond() != 0) time = EventTime{r.day.Hour(), r.day.Minute(), r.day.Second()};
        auto ev = MakeEvent(r.name.value_or(""), r.description.value_or(""), time);
        // A new event starts with its alarm on, so the record's value must be copied; a record
        // without "alarm" gives false.
        ev->alarm = r.alarm;
        add(r.day.Year(), r.day.Month(), r.day.Day(), std::move(ev));
    }
}

// An empty function removes the hook.
void EventFile::SetBeforeReplaceHook(std::function<void()> hook) { Hook() = std::move(hook); }

} // namespace halden
