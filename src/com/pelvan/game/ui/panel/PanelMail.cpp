#include "com/pelvan/game/ui/panel/PanelMail.h"

namespace com::pelvan::game::ui::panel {

void PanelMail::resetForTests() {
    mType.clear();
    mCfg = platform::Value::null();
}

}  // namespace com::pelvan::game::ui::panel
