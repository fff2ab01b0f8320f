#pragma once
// The game's side of the request dispatcher (net/SendAndSelect), which stands beneath the game:
// its traffic lines go to the game's debug console (DebugManager) and its record trace writes the
// player record. The start-up installs it (MainQZAV::installSubsystems), and so do the tests that
// read those lines.

namespace com::pelvan::game::global {

class DispatcherHooks {
public:
    DispatcherHooks() = delete;
    // Fills SendAndSelect::s_consoleLine and s_playerRecord.
    static void install();
};

}  // namespace com::pelvan::game::global
