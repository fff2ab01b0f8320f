#pragma once
// The panel the screen router shows for an id whose class no feature has registered yet: a dark
// board as wide as the stage with the id and the class name on it. As a pop-up, or as a dialog of
// the root's queue (Game::openPopUp), it closes on a tap.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::screen {

class PanelPlaceholder : public PanelBase {
public:
    PanelPlaceholder(std::string id, std::string className);
    ~PanelPlaceholder() override;

    const std::string& panelId() const noexcept { return mId; }
    const std::string& className() const noexcept { return mClassName; }
    // The text shown: "<id> (<class name>)".
    std::string caption() const;

    void initializeHandler(engine::events::Event* _event) override;

private:
    void onTouchBoard(engine::events::TouchEvent* event);

    std::string mId;
    std::string mClassName;
};

}  // namespace com::pelvan::game::ui::screen
