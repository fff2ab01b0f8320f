#pragma once
// Fills the root screen's slots that the stage layers serve (GameHooks): the busy indicator
// (GlobalFunction::setLoading and delLoading), closing every pop-up (Game::closePopForPanel with
// -1) and the first screen (Game::initUILayout). Called once at start-up; a slot already filled
// (a test's fake) is kept.

namespace com::pelvan::game::ui::stage {

class StageHooks {
public:
    StageHooks() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::stage
