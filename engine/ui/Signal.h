#pragma once
// A list of listeners for a widget event (a click, a changed value). Listeners
// may add or remove listeners while the event runs; the change applies to the
// next call.
#include <functional>
#include <utility>
#include <vector>

namespace siphon {

template <class... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (const Entry& e : snapshot)
            if (e.listener) e.listener(args...);
    }

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace siphon
