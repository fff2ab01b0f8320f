#pragma once
// The pop-up content manager of the root screen until the game's own manager exists: shows one
// dialog at a time as the root's top child, centred on the stage, over a translucent veil that
// takes the touches when the dialog is modal.

#include <memory>

#include "com/pelvan/game/GameHooks.h"

namespace engine::display {
class DisplayObjectContainer;
class Quad;
}

namespace com::pelvan::game {

class StandInPopUpManager : public GameHooks::PopUpContentManager {
public:
    // `root` outlives the manager (the root owns it).
    explicit StandInPopUpManager(engine::display::DisplayObjectContainer* root);
    ~StandInPopUpManager() override;

    std::shared_ptr<engine::display::DisplayObject> getContent() const override { return mContent; }
    void close() override;
    void openOne(const std::shared_ptr<engine::display::DisplayObject>& content, bool isModel) override;

private:
    engine::display::DisplayObjectContainer* mRoot;
    std::shared_ptr<engine::display::DisplayObject> mContent;
    std::shared_ptr<engine::display::Quad> mVeil;
};

}  // namespace com::pelvan::game
