#pragma once
// The demo game asks the age-rating client once, in its game scene, for the
// player's age band and logs it. It uses the simulated manager (there is no
// age-signal service behind the demo), answering at once so the line is there
// before the game reports that it runs.

namespace DemoGame {

class AgeBandCheck {
public:
    AgeBandCheck() = delete;

    // Logs "[DemoGame] age band: <band>" (or the error it got).
    static void AskOnce();
};

}  // namespace DemoGame
