/*
 * Registers a callback on the widgets that snapshots the window at each progress call and forwards
 * it if its progress differs from the last one forwarded.
 */
#include "Apps/Launcher/ProgressRecorder.h"

#include <utility>

namespace LauncherApp {
namespace {

// Only these four members count; a change elsewhere in the snapshot is not reported by itself.
bool SameProgress(const WindowSnapshot& a, const WindowSnapshot& b) {
    return a.progress == b.progress && a.upText == b.upText && a.valueText == b.valueText && a.downText == b.downText;
}

}  // namespace

ProgressRecorder::ProgressRecorder(const WindowWidgets& widgets, OnCall onCall)
    : widgets_(widgets), onCall_(std::move(onCall)) {
    widgets_.ObserveProgressCalls([this] { Record(); });
}

// The callback holds `this`, so it must be cleared here; the widgets must outlive the recorder.
ProgressRecorder::~ProgressRecorder() { widgets_.ObserveProgressCalls({}); }

void ProgressRecorder::Record() {
    WindowSnapshot state = widgets_.Snapshot();
    if (last_ && SameProgress(*last_, state)) return;
    last_ = state;
    onCall_(*last_);
}

}  // namespace LauncherApp
