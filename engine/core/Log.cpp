#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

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

} // namespace

void Record(LogLevel level, std::string_view message) {
    std::lock_guard lock(captureMutex);
    for (LogCapture* c : Captures()) c->lines_.push_back({level, std::string(message)});
}

void Log(std::string_view message) {
    Record(LogLevel::Info, message);
    Logger()->info("{}", message);
}

void LogWarning(std::string_view message) {
    Record(LogLevel::Warning, message);
    Logger()->warn("{}", message);
}

void LogError(std::string_view message) {
    Record(LogLevel::Error, message);
    Logger()->error("{}", message);
}

LogCapture::LogCapture() {
    std::lock_guard lock(captureMutex);
    Captures().push_back(this);
}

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

size_t LogCapture::Count(std::string_view message) const {
    return std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.message == message; });
}

void AddLogFile(const std::string& path) {
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, false);
        sink->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        Logger()->sinks().push_back(sink);
        Logger()->flush_on(spdlog::level::info);
    } catch (const std::exception& e) {
        Logger()->warn("cannot open the log file {}: {}", path, e.what());
    }
}

void SetConsoleLog(bool on) {
    auto& sinks = Logger()->sinks();
    if (!sinks.empty()) sinks.front()->set_level(on ? spdlog::level::trace : spdlog::level::off);
}

} // namespace engine
