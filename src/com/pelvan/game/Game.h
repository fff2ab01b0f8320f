#pragma once
// The engine's root display object. The loading screen, the configuration fetch, the stage layers
// and the dialog queue are built on it; until then it stays empty.

#include "engine/display/Sprite.h"

namespace com::pelvan::game {

class Game : public engine::display::Sprite {
public:
    Game();
    ~Game() override;
};

}  // namespace com::pelvan::game
