// The listeners of one event (a click, a value change, a death step). Calling is safe
// against the list changing under it: the listeners present when the call
// starts are called in order, except any removed meanwhile; listeners added
// meanwhile wait for the next call. A listener that throws is logged (once per
// owner) and the rest still run.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/objects/component.h"

namespace engine {

using ListenerId = unsigned;

namespace detail {
// Runs one listener the way the loop runs a hook: errors are logged, not thrown.
void callGuarded(Component* owner, const std::function<void()>& fn);
}  // namespace detail

template <class... Args>
class ListenerList {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId add(Listener fn) {
        entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(fn))});
        return lastId_;
    }
    bool remove(ListenerId id) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // `owner` is the component whose event it is, named in the log line if a listener fails.
    void call(Component* owner, Args... args) const {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!contains(e.id)) continue;
            detail::callGuarded(owner, [&] { (*e.fn)(args...); });
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> fn;
    };
    bool contains(ListenerId id) const {
        return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
