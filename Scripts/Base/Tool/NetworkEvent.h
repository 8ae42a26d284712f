#pragma once
// NetworkEvent<Owner, Args...>: the event type of NetworkMonitor's Wi-Fi changes.
// Anyone may add and remove handlers; only the owning class raises or clears.
//
// Handlers are called in the order they were added. The handler list is an
// immutable vector behind an atomic shared pointer: Add and Remove build a new
// list and swap it in with compare-and-swap, retrying until it sticks, so
// handlers added or removed from any thread at the same time are never lost.
// Raise takes one snapshot of the list per event; a handler added or removed
// by a running handler takes effect from the next event on.
//
// std::function has no equality, so Add returns an id and Remove takes it.
// An exception thrown by a handler leaves Raise at once: later handlers of
// that event are not called and the exception reaches the raiser.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using NetworkEventHandlerId = std::uint64_t;

template <class Owner, class... Args>
class NetworkEvent {
public:
    using Handler = std::function<void(Args...)>;

    NetworkEvent() = default;
    NetworkEvent(const NetworkEvent&) = delete;
    NetworkEvent& operator=(const NetworkEvent&) = delete;

    // Thread-safe. An empty handler is ignored and gets id 0.
    NetworkEventHandlerId Add(Handler handler) {
        if (!handler) return 0;
        const NetworkEventHandlerId id = nextId_.fetch_add(1, std::memory_order_relaxed);
        auto entry = std::make_shared<const Entry>(Entry{id, std::move(handler)});
        Update([&](List& list) {
            list.push_back(entry);
            return true;
        });
        return id;
    }

    // Thread-safe. Returns whether a handler with that id was subscribed.
    bool Remove(NetworkEventHandlerId id) {
        bool removed = false;
        Update([&](List& list) {
            removed = std::erase_if(list, [id](const auto& entry) { return entry->id == id; }) > 0;
            return removed;
        });
        return removed;
    }

    bool HasHandlers() const {
        auto list = handlers_.load();
        return list && !list->empty();
    }

    std::size_t HandlerCount() const {
        auto list = handlers_.load();
        return list ? list->size() : 0;
    }

private:
    friend Owner;

    // Calls every handler of one snapshot of the list, in subscription order.
    void Raise(Args... args) const {
        const std::shared_ptr<const List> list = handlers_.load();
        if (!list) return;
        for (const auto& entry : *list) entry->handler(args...);
    }

    // Thread-safe: drops every handler.
    void Clear() { handlers_.store(nullptr); }

    struct Entry {
        NetworkEventHandlerId id;
        Handler handler;
    };
    // Entries are shared between successive lists, so a swap copies pointers only.
    using List = std::vector<std::shared_ptr<const Entry>>;

    // Copy, edit, swap; `edit` returns false when nothing changed.
    template <class Edit>
    void Update(Edit edit) {
        std::shared_ptr<const List> current = handlers_.load();
        while (true) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            if (!edit(*next)) return;
            std::shared_ptr<const List> replacement = std::move(next);
            if (handlers_.compare_exchange_weak(current, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> handlers_;
    std::atomic<NetworkEventHandlerId> nextId_{1};
};
