#pragma once
// Single key presses from a terminal on standard input, without waiting: the
// terminal is put into non-canonical mode without echo while this object lives
// and restored when it ends (signals keep working, so Ctrl-C still interrupts).
// When standard input is no terminal, Active() is false and no key ever comes.

#include <optional>

#include <termios.h>

namespace LauncherApp {

class KeyboardInput {
public:
    KeyboardInput();
    ~KeyboardInput();
    KeyboardInput(const KeyboardInput&) = delete;
    KeyboardInput& operator=(const KeyboardInput&) = delete;

    bool Active() const { return active_; }
    // The next key pressed, if any; never blocks.
    std::optional<char> Poll();

private:
    bool active_ = false;
    termios saved_{};
};

}  // namespace LauncherApp
