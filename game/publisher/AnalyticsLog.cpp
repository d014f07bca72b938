/*
 * Keeps events in a capped deque, which Last and Count search, and appends each as a JSON line
 * once SetFile has given a path. Record stores in memory first, so a failed write costs the line
 * but not the kept event.
 */
#include "game/publisher/AnalyticsLog.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace siphon {

void AnalyticsLog::Record(std::string_view name, const ParamMap& params) {
    events_.push_back({std::string(name), params});
    // One event enters per call, so removing one holds the cap: the 4097th pushes out the first.
    if (events_.size() > kKeptEvents) events_.pop_front();
    if (file_.empty()) return;

    std::ofstream out(file_, std::ios::app | std::ios::binary);
    if (out) out << ToLine(events_.back()) << '\n';
    if (out) out.flush();
    // Opening, writing and flushing all leave a failure in the stream state, so this one test
    // covers the three.
    if (!out) {
        // Said once: a full disk would otherwise repeat it for every event.
        if (!writeFailed_)
            Log::Error("Failed to write to {} with exception {}", file_.string(),
                       std::strerror(errno));
        writeFailed_ = true;
        return;
    }
    // A success re-arms the message, so the next failure is logged again.
    writeFailed_ = false;
}

const AnalyticsEvent* AnalyticsLog::Last(std::string_view name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

int AnalyticsLog::Count(std::string_view name) const {
    int n = 0;
    for (const AnalyticsEvent& e : events_)
        if (e.name == name) ++n;
    return n;
}

std::string AnalyticsLog::ToLine(const AnalyticsEvent& event) {
    Json params = Json::object();
    for (const ParamMap::Entry& entry : event.params.entries()) {
        if (const int* number = std::get_if<int>(&entry.value))
            params[entry.key] = *number;
        else
            params[entry.key] = std::get<std::string>(entry.value);
    }
    Json line = Json::object();
    line["event"] = event.name;
    line["params"] = std::move(params);
    return JsonDump(line);
}

}  // namespace siphon
