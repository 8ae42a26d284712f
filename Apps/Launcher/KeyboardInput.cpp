#include "Apps/Launcher/KeyboardInput.h"

#include <poll.h>
#include <unistd.h>

namespace LauncherApp {

KeyboardInput::KeyboardInput() {
    if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios raw = saved_;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    active_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
}

KeyboardInput::~KeyboardInput() {
    if (active_) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
}

std::optional<char> KeyboardInput::Poll() {
    if (!active_) return std::nullopt;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, 0) <= 0 || (input.revents & POLLIN) == 0) return std::nullopt;
    char key = 0;
    if (::read(STDIN_FILENO, &key, 1) != 1) return std::nullopt;
    return key;
}

}  // namespace LauncherApp
