/*
 * Passes task checks on to one checker shared by the whole program and turns any answer that is
 * not an object into an empty one, so callers can read fields without testing first.
 */
#include "com/pelvan/game/ui/panel/PanelCenterTaskAward.h"

#include <utility>

#include "com/pelvan/game/ui/panel/ITaskCheck.h"

namespace com::pelvan::game::ui::panel {

platform::Value PanelCenterTaskAward::checkTask(const std::string& _taskType, const platform::Value& _data,
                                                const platform::Value& _cfgData) {
    if (!s_taskCheck) return platform::Value::newObject();
    platform::Value result = s_taskCheck->checkTask(_taskType, _data, _cfgData);
    return result.isObject() ? result : platform::Value::newObject();
}

// Replaces the earlier check; a null pointer uninstalls it, and checkTask then answers empty
// objects.
void PanelCenterTaskAward::setTaskCheck(std::shared_ptr<ITaskCheck> check) { s_taskCheck = std::move(check); }

void PanelCenterTaskAward::resetForTests() { s_taskCheck.reset(); }

}  // namespace com::pelvan::game::ui::panel
