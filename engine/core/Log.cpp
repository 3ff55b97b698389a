/*
 * Cuts each message to kMaxLogLine, then hands the same line first to the live LogCapture objects
 * and after that to one shared spdlog logger. Captures register themselves while they exist, under
 * captureMutex. The logger starts with a stderr sink, and log files join it as further sinks.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

// Built on first use. The console sink goes in first, and SetConsoleLog relies on that position.
std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("halden", console);
        l->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}

std::mutex captureMutex;
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> c;
    return c;
}

// The longest prefix of `text` of at most `maxBytes` bytes that does not end inside a UTF-8
// sequence.
size_t CutAt(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    // text[cut] is the first byte dropped; while it is a continuation byte, the cut moves back.
    // With "abc€" (6 bytes) and a limit of 4, byte 4 is inside the euro sign, so the cut lands at
    // 3.
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

// The limit covers only the kept text: the ellipsis and the full original size come on top of it.
std::string Capped(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    return fmt::format("{}… ({} bytes)", text.substr(0, CutAt(text, maxBytes)), text.size());
}

} // namespace

std::string LogQuote(std::string_view text, size_t maxBytes) { return Capped(text, maxBytes); }

void Record(LogLevel level, std::string_view message) {
    std::lock_guard lock(captureMutex);
    for (LogCapture* c : Captures()) c->lines_.push_back({level, std::string(message)});
}

void Log(std::string_view message) {
    std::string line = Capped(message, kMaxLogLine);
    Record(LogLevel::Info, line);
    // The line is passed as an argument, not as the format, so braces in a message print as they
    // are.
    Logger()->info("{}", line);
}

void LogWarning(std::string_view message) {
    std::string line = Capped(message, kMaxLogLine);
    Record(LogLevel::Warning, line);
    Logger()->warn("{}", line);
}

void LogError(std::string_view message) {
    std::string line = Capped(message, kMaxLogLine);
    Record(LogLevel::Error, line);
    Logger()->error("{}", line);
}

LogCapture::LogCapture() {
    std::lock_guard lock(captureMutex);
    Captures().push_back(this);
}

// The list holds raw pointers, so the entry must go before the object does.
LogCapture::~LogCapture() {
    std::lock_guard lock(captureMutex);
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.message);
    return out;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == level) out.push_back(l.message);
    return out;
}

bool LogCapture::Contains(std::string_view message) const { return Count(message) > 0; }

// Compares whole lines, so a message that was cut matches only in its cut form.
size_t LogCapture::Count(std::string_view message) const {
    return std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.message == message; });
}

void AddLogFile(const std::string& path) {
    // Created (or made) private before the sink opens it for appending.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        (void)::fchmod(fd, 0600);
        ::close(fd);
    }
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        sink->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        Logger()->sinks().push_back(sink);
        // The logger's own level is info, so every line it lets through is flushed at once.
        Logger()->flush_on(spdlog::level::info);
    } catch (const std::exception& e) {
        Logger()->warn("cannot open the log file {}: {}", path, e.what());
    }
}

void SetConsoleLog(bool on) {
    auto& sinks = Logger()->sinks();
    // Only the console sink changes; log files and captures still get every line.
    if (!sinks.empty()) sinks.front()->set_level(on ? spdlog::level::trace : spdlog::level::off);
}

} // namespace engine
