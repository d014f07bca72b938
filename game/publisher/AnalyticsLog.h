#pragma once
// Where the kit's analytics go: one JSON object per line in a file of the data
// folder ({"event": NAME, "params": {...}}, parameters in their order), and a
// bounded in-memory record that tests and the developer overlay read.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/publisher/AnalyticsEvent.h"

namespace siphon {

class AnalyticsLog {
  public:
    static constexpr std::size_t kKeptEvents = 4096;  ///< the oldest are dropped beyond this

    /// `file` empty: events are only kept in memory.
    void SetFile(std::filesystem::path file) { file_ = std::move(file); }
    const std::filesystem::path& file() const { return file_; }

    void Record(std::string_view name, const ParamMap& params);

    const std::deque<AnalyticsEvent>& events() const { return events_; }
    /// The most recent event of that name, or null.
    const AnalyticsEvent* Last(std::string_view name) const;
    int Count(std::string_view name) const;
    void Clear() { events_.clear(); }

    /// The line written for an event, without the line break.
    static std::string ToLine(const AnalyticsEvent& event);

  private:
    std::filesystem::path file_;
    std::deque<AnalyticsEvent> events_;
    bool writeFailed_ = false;
};

}  // namespace siphon
