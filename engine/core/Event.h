#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

using ListenerId = std::uint64_t;

// Multicast callback. Listeners run in the order they were added. A listener
// added while the event is being raised first hears the next raise; one removed
// while it is being raised is not called again. A copy starts with no listeners:
// listeners belong to the object that registered them, not to its clones.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    ListenerId Add(Handler handler) {
        ListenerId id = nextId_++;
        (depth_ > 0 ? pending_ : slots_).push_back({id, std::move(handler)});
        return id;
    }

    void Remove(ListenerId id) {
        for (auto* list : {&slots_, &pending_}) {
            for (Slot& slot : *list) {
                if (slot.id == id && slot.handler) {
                    slot.handler = nullptr;
                    dirty_ = true;
                }
            }
        }
        Compact();
    }

    // Replaces every listener by this one.
    ListenerId Set(Handler handler) {
        Clear();
        return Add(std::move(handler));
    }

    void Clear() {
        for (Slot& slot : slots_) slot.handler = nullptr;
        pending_.clear();
        dirty_ = true;
        Compact();
    }

    bool Empty() const {
        for (const Slot& slot : slots_)
            if (slot.handler) return false;
        for (const Slot& slot : pending_)
            if (slot.handler) return false;
        return true;
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const Slot& slot : slots_) n += static_cast<bool>(slot.handler);
        for (const Slot& slot : pending_) n += static_cast<bool>(slot.handler);
        return n;
    }

    // A listener that throws is logged and the others still run.
    void Invoke(Args... args) {
        // Most events raised every frame have no listener: that case stays inline.
        if (slots_.empty()) return;
        Raise(args...);
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Slot {
        ListenerId id;
        Handler handler;
    };

    void Raise(Args&... args) {
        ++depth_;
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!slots_[i].handler) continue;
            try {
                slots_[i].handler(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("event listener failed: ") + e.what());
            }
        }
        --depth_;
        Compact();
    }

    void Compact() {
        if (depth_ > 0) return;
        if (dirty_) {
            std::erase_if(slots_, [](const Slot& s) { return !s.handler; });
            dirty_ = false;
        }
        for (Slot& slot : pending_)
            if (slot.handler) slots_.push_back(std::move(slot));
        pending_.clear();
    }

    std::vector<Slot> slots_;
    std::vector<Slot> pending_;
    ListenerId nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
