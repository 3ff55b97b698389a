#pragma once
// The app's log. Everything goes through spdlog (console, and a file sink the app adds);
// LogCapture collects the lines for tests, because some log lines are behaviour that the
// tests check word for word.
//
// Never pass a secret (password, code, token) to these functions.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// A line longer than kMaxLogLine bytes is cut there (at a character boundary) and ends with
// "… (N bytes)", so one outside value cannot fill the log.
constexpr size_t kMaxLogLine = 2048;

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

// An outside value for a log line: at most `maxBytes` bytes of it (cut at a character
// boundary), followed by "… (N bytes)" when it was longer. Use it wherever a line quotes text
// that came from a file, the network or the user.
std::string LogQuote(std::string_view text, size_t maxBytes = 64);

template <class... Args>
void Logf(fmt::format_string<Args...> f, Args&&... args) {
    Log(fmt::format(f, std::forward<Args>(args)...));
}

struct LogLine {
    LogLevel level;
    std::string message;
};

// While a capture exists, every logged line is also recorded in it (captures nest; each sees
// the lines logged during its own lifetime). Main thread only.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(std::string_view message) const;
    size_t Count(std::string_view message) const;
    void Clear() { lines_.clear(); }

private:
    friend void Record(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
};

// Adds a file sink that writes the log to `path` (the app does this at start-up). The file is
// private to the user (mode 0600): the log names files and states of the student's data.
void AddLogFile(const std::string& path);
// Console output on or off (tests keep it quiet unless HALDEN_LOG is set).
void SetConsoleLog(bool on);

} // namespace engine
