#pragma once
// The ranking-list pop-up of the ranking events ("center_activity_rank_list"). So far only its
// hand-over static: the ranking the event hub asks it to show, set before the pop-up opens.

#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

class PanelActivityRankList {
public:
    static inline platform::Value s_rankDataInfo = platform::Value::null();

    static void resetForTests() { s_rankDataInfo = platform::Value::null(); }
};

}  // namespace com::pelvan::game::ui::panel
