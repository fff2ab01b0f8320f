#pragma once
// The base of the stage layers that the root screen (Game) stacks on its display list: the status
// bar, the screens, the navigation bar, the pop-ups and the sign-in screens. A layer builds its
// content in `init`, which runs once, on the layer's first arrival on the stage; removing the layer
// and adding it again does not build it twice.

#include <limits>
#include <string>

#include "engine/display/Sprite.h"
#include "platform/Value.h"

namespace engine::events { class Event; }

namespace com::pelvan::game::ui::stage {

class LayoutUI : public engine::display::Sprite {
public:
    LayoutUI();
    ~LayoutUI() override;

    // A number no behaviour reads.
    double mTimerNum = std::numeric_limits<double>::quiet_NaN();

    // Stops listening for "addedToStage", then runs `init`.
    virtual void addedToStageHandler(engine::events::Event* _event);
    // Builds the layer's content; nothing in the base.
    virtual void init();
    // Places the layer at the numbers of the object's "x" and "y".
    virtual void layoutSelf(const platform::Value& _configObj);
    // Removes every child, disposing none.
    virtual void clear();
    // Removes every child above index 0, disposing none.
    virtual void clearMore();
    // Shows the panel of the id; nothing in the base. The bars and the sign-in layer read `_id`
    // only; the screen layer reads all five.
    virtual void showPanel(const std::string& _id, bool _isF = false, bool _noSave = false,
                           const platform::Value& _data = platform::Value::null(), bool closePopAll = false);
};

}  // namespace com::pelvan::game::ui::stage
