#pragma once
// Follows every progress call of the update window, as it happens. The window
// is read once per frame for the view, but several stages may report within one
// frame (the chain passes 0.05, 0.1 and 0.3 at once when the service answers
// quickly); this hands each state the window goes through to `onCall`, in order,
// so a log shows the whole sequence. A call that repeats the last state is left out.

#include <functional>
#include <optional>

#include "Apps/Launcher/WindowSnapshot.h"
#include "Apps/Launcher/WindowWidgets.h"

namespace LauncherApp {

class ProgressRecorder {
public:
    using OnCall = std::function<void(const WindowSnapshot&)>;

    ProgressRecorder(const WindowWidgets& widgets, OnCall onCall);
    ~ProgressRecorder();
    ProgressRecorder(const ProgressRecorder&) = delete;
    ProgressRecorder& operator=(const ProgressRecorder&) = delete;

private:
    void Record();

    const WindowWidgets& widgets_;
    OnCall onCall_;
    std::optional<WindowSnapshot> last_;
};

}  // namespace LauncherApp
