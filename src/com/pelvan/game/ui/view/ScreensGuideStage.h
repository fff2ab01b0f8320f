#pragma once
// The tutorial's stage as the screens show it: the game's root screen (GameRoot) and its layers.
// The start-up installs it beside the player's view (MainQZAV::installSubsystems).

#include "com/pelvan/game/module/guide/GuideStage.h"

namespace com::pelvan::game::ui::view {

class ScreensGuideStage : public module::guide::GuideStage {
public:
    static ScreensGuideStage& instance();

    bool up() override;
    int layers() override;
    void clearFrom(int first, const engine::display::DisplayObject* kept) override;
    void layOver(std::shared_ptr<engine::display::DisplayObject> picture) override;
    bool centreLayerUp() override;
    void layOutUI() override;
    void openNext() override;
    void setBackdrop(const std::string& name) override;
};

}  // namespace com::pelvan::game::ui::view
