/*
 * Filters log lines by level and sends those that pass to stderr, to an optional file and to the
 * registered hooks. The settings, the open file and the hooks sit in one shared LogState. Write
 * prints while holding its mutex, then releases it before calling the hooks. LogCapture is itself
 * a client of the hooks: it lowers the level if needed, stores what arrives and puts the old level
 * back at the end.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>

namespace siphon {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel level = LogLevel::Info;
    LogLevel consoleLevel = LogLevel::Info;
    std::FILE* file = nullptr;
    std::map<int, Log::Hook> hooks;
    int nextHook = 1;
};

LogState& State() {
    // Built on the first call, so constructors of other static objects can log already.
    static LogState state;
    return state;
}

}  // namespace

bool ParseLogLevel(std::string_view text, LogLevel& out) {
    static const std::pair<const char*, LogLevel> names[] = {
        {"trace", LogLevel::Trace}, {"debug", LogLevel::Debug}, {"info", LogLevel::Info},
        {"warn", LogLevel::Warn},   {"error", LogLevel::Error}, {"off", LogLevel::Off}};
    // The match is exact and case-sensitive: "Warn" fails, and out then keeps the caller's value.
    for (const auto& [name, level] : names) {
        if (text == name) {
            out = level;
            return true;
        }
    }
    return false;
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Trace:
            return "trace";
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
        case LogLevel::Off:
            return "off";
    }
    return "?";
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

LogLevel Log::Level() {
    return State().level;
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

bool Log::Enabled(LogLevel level) {
    // Levels rise with severity: at Warn, an Error line passes and an Info line does not. Off is
    // the highest value and would pass each threshold, so it is refused as the level of a line.
    return level >= State().level && level != LogLevel::Off;
}

void Log::SetFile(const std::filesystem::path& path) {
    std::lock_guard lock(State().mutex);
    if (State().file) {
        std::fclose(State().file);
        State().file = nullptr;
    }
    if (!path.empty()) {
        State().file = std::fopen(path.c_str(), "a");
        // Printed directly, because Log::Warn would lock the mutex already held here, and
        // std::mutex is not recursive.
        if (!State().file) std::fprintf(stderr, "[warn] cannot open log file %s\n", path.c_str());
    }
}

int Log::AddHook(Hook hook) {
    std::lock_guard lock(State().mutex);
    // Ids count up from 1, so the ordered map also runs hooks in the order they were added.
    int id = State().nextHook++;
    State().hooks[id] = std::move(hook);
    return id;
}

void Log::RemoveHook(int id) {
    std::lock_guard lock(State().mutex);
    State().hooks.erase(id);
}

void Log::Write(LogLevel level, std::string_view message) {
    if (!Enabled(level)) return;
    std::vector<Hook> hooks;
    {
        std::lock_guard lock(State().mutex);
        const char* name = LogLevelName(level);
        if (level >= State().consoleLevel) {
            // The length is passed along because a string_view need not end in a null character.
            std::fprintf(stderr, "[%s] %.*s\n", name, static_cast<int>(message.size()),
                         message.data());
        }
        if (State().file) {
            std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
            std::fprintf(State().file, "%s [%s] %.*s\n", stamp, name,
                         static_cast<int>(message.size()), message.data());
            std::fflush(State().file);
        }
        // Copied so that the hooks can run without the lock; a hook that adds or removes hooks or
        // sets a level would otherwise block on it.
        for (auto& [id, hook] : State().hooks) hooks.push_back(hook);
    }
    for (auto& hook : hooks) hook(level, message);
}

LogCapture::LogCapture() : previous_(Log::Level()) {
    // A capture sees debug lines too, so tests can check quiet messages.
    if (previous_ > LogLevel::Debug) Log::SetLevel(LogLevel::Debug);
    // The hook keeps a pointer to this capture, so the capture cannot be copied and must remove
    // the hook before it goes.
    hook_ = Log::AddHook([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveHook(hook_);
    // Overlapping captures need to end in reverse order. If the first saved Info and the second
    // Debug, ending the first one first leaves the level at Debug.
    Log::SetLevel(previous_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace siphon
