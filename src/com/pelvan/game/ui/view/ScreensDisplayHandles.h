#pragma once
// The rules' display handles as the screens make them: GlobalFunction's hero card, the fragment's
// own picture, and the root screen's dialog queue (GameRoot). The start-up installs it beside the
// player's view (MainQZAV::installSubsystems).

#include "com/pelvan/game/global/DisplayHandles.h"

namespace com::pelvan::game::ui::view {

class ScreensDisplayHandles : public global::DisplayHandles {
public:
    static ScreensDisplayHandles& instance();

    Picture heroCard(const std::string& _id) override;
    Picture fragmentPicture(const std::string& _id, int _fragIndex) override;
    Picture lastPopUp() override;
    void dropPopUp(const engine::display::DisplayObject* _dialog) override;
};

}  // namespace com::pelvan::game::ui::view
