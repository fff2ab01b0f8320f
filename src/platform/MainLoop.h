#pragma once
// The single loop of the client. One turn does, in this order:
//   1. host events   - the host delivers the native input and window events that arrived;
//   2. network       - every registered poller runs (the network layer completes its transfers);
//   3. due timers    - setTimeout calls and Timer periods that are due on the current clock;
//   4. frame         - the frame handler (the engine's frame step: input, enter-frame, jugglers,
//                      render, present);
// and then the host ends the turn (Host::endTurn).
// So a reply or a timer seen in a turn is drawn in the same turn's frame, and input always comes
// before the callbacks that may react to it.

#include <cstdint>
#include <functional>

namespace platform {

class Host;

class MainLoop {
public:
    using PollerId = std::uint64_t;  // 0 is never an id

    MainLoop() = delete;

    // Adds a function run once per turn in the network slot, in the order added. Pollers may add
    // or remove pollers while they run; a poller added during the slot first runs in the next turn.
    static PollerId addPoller(std::function<void()> poller);
    static void removePoller(PollerId id);

    // The frame slot's handler (one at a time; an empty function clears it).
    static void setFrameHandler(std::function<void()> handler);

    // One turn of the loop, as above. `host` may be null (no host-event slot).
    static void step(Host* host);

    // Runs turns until the host asks to quit or `frames` turns ran (frames < 0: no limit), moving
    // to the next frame with host.waitNextFrame(frameMs) between turns. Returns the turns run.
    static int run(Host& host, int frames, double frameMs = 1000.0 / 60.0);

    static void resetForTests();
};

}  // namespace platform
