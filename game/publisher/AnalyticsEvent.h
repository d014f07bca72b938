#pragma once
// Analytics events: a name and parameters in the order they were added. A
// parameter value is a text or a whole number.
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace siphon {

using ParamValue = std::variant<std::string, int>;

/// The parameter map of an event. Setting a key that exists replaces its value
/// in place, so the order is the order of first insertion.
class ParamMap {
  public:
    struct Entry {
        std::string key;
        ParamValue value;
        bool operator==(const Entry&) const = default;
    };

    ParamMap() = default;
    ParamMap(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) Set(e.key, e.value);
    }

    void Set(std::string_view key, ParamValue value) {
        for (Entry& e : entries_)
            if (e.key == key) {
                e.value = std::move(value);
                return;
            }
        entries_.push_back({std::string(key), std::move(value)});
    }
    const ParamValue* Find(std::string_view key) const {
        for (const Entry& e : entries_)
            if (e.key == key) return &e.value;
        return nullptr;
    }
    const std::vector<Entry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    bool operator==(const ParamMap&) const = default;

  private:
    std::vector<Entry> entries_;
};

struct AnalyticsEvent {
    std::string name;
    ParamMap params;
};

}  // namespace siphon
