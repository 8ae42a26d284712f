#pragma once
// Base of the UI widgets. A widget counts its visible changes so a view (the
// terminal renderer, a test) can tell cheaply whether to redraw: Revision()
// grows by one on every change of what the widget shows, and the process-wide
// AnyRevision() on a change of any widget. One observer per widget may also be
// told of each change, right after it happened (SetChangeObserver; an empty
// function removes it), and one of every write, also a write that changes
// nothing (SetWriteObserver): a view that follows a sequence of updates, each
// ending in a write to the same widget, sees every one of them. Showing and hiding a widget is its object's SetActive,
// which the view reads itself.

#include <atomic>
#include <cstdint>
#include <functional>

#include "Platform/Engine/Component.h"

namespace Platform::UI {

class Widget : public Engine::Component {
public:
    std::uint64_t Revision() const { return revision_; }
    static std::uint64_t AnyRevision() { return anyRevision_.load(std::memory_order_relaxed); }
    void SetChangeObserver(std::function<void()> observer) { observer_ = std::move(observer); }
    void SetWriteObserver(std::function<void()> observer) { writeObserver_ = std::move(observer); }

protected:
    void MarkChanged() {
        ++revision_;
        anyRevision_.fetch_add(1, std::memory_order_relaxed);
        if (observer_) observer_();
    }
    // After every write, changed or not (after MarkChanged when it changed).
    void MarkWritten() {
        if (writeObserver_) writeObserver_();
    }

private:
    std::uint64_t revision_ = 0;
    std::function<void()> observer_;
    std::function<void()> writeObserver_;
    inline static std::atomic<std::uint64_t> anyRevision_{0};
};

}  // namespace Platform::UI
