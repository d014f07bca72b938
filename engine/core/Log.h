#pragma once
// The engine log: levelled lines to stderr and to a log file in the data
// folder, plus hooks so tests can read what was logged.
#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace siphon {

enum class LogLevel { Trace = 0, Debug, Info, Warn, Error, Off };

/// Parses "trace", "debug", "info", "warn", "error", "off"; false for anything else.
bool ParseLogLevel(std::string_view text, LogLevel& out);
const char* LogLevelName(LogLevel level);

class Log {
  public:
    using Hook = std::function<void(LogLevel, std::string_view)>;

    static void SetLevel(LogLevel level);
    static LogLevel Level();
    /// Lines below this level are not echoed to stderr (they still reach the file and hooks).
    static void SetConsoleLevel(LogLevel level);
    /// Appends every line from now on to this file; an empty path closes it.
    static void SetFile(const std::filesystem::path& path);
    static int AddHook(Hook hook);
    static void RemoveHook(int id);

    static void Write(LogLevel level, std::string_view message);

    template <class... A>
    static void Debug(fmt::format_string<A...> f, A&&... a) {
        if (Enabled(LogLevel::Debug)) Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        if (Enabled(LogLevel::Info)) Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warn(fmt::format_string<A...> f, A&&... a) {
        if (Enabled(LogLevel::Warn)) Write(LogLevel::Warn, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        if (Enabled(LogLevel::Error)) Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
    static bool Enabled(LogLevel level);
};

/// Collects every line logged while it lives (at any level, also below the
/// console level). For tests.
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

  private:
    int hook_ = 0;
    LogLevel previous_;
    std::vector<Line> lines_;
};

}  // namespace siphon
