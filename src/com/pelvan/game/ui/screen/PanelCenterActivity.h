#pragma once
// The event hub ("center_activity"). So far its kept object: the activity the hub opens on, set by
// the home screen's shortcut and by the event panels that return to the hub.

#include "platform/Value.h"

namespace com::pelvan::game::ui::screen {

class PanelCenterActivity {
public:
    static inline platform::Value s_activityFunObj = platform::Value::null();

    static void resetForTests() { s_activityFunObj = platform::Value::null(); }
};

}  // namespace com::pelvan::game::ui::screen
