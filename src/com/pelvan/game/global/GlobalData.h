#pragma once
// The game's global state. Static only.
//
// So far the part the request dispatcher reads: the game-wide event bus, whether the application
// is in the background, and the tutorial switch. The start-up code adds the rest of the global
// state here.

#include <memory>
#include <string>

#include "platform/Value.h"

namespace engine::events { class EventDispatcher; }

namespace com::pelvan::game::global {

class GlobalData {
public:
    // The game-wide event bus; made at start-up before any request is sent.
    static inline std::shared_ptr<engine::events::EventDispatcher> s_mEventDispatcher;

    // True while the application is deactivated.
    static inline bool s_gameIsOut = false;

    // The running tutorial's step group ("A" to "D", or a module group); empty when none runs.
    static inline std::string s_currentGuide;

    // The server's message table ("return_msg_config" of the configuration): text id -> text.
    static inline platform::Value s_mConfig_msg;

    // True while the forced tutorial runs: the current guide is "A" or "B".
    static bool s_isForceGuide();

    static void resetForTests();
};

}  // namespace com::pelvan::game::global
