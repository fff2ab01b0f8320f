#pragma once
// The task check of the task list screen: how far the player is with a task. The task list screen
// provides it; the task rows ask it through PanelCenterTaskAward::checkTask.

#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

class ITaskCheck {
public:
    virtual ~ITaskCheck() = default;

    // {curr, need, ok} for the task `_taskType` of the row's record `_data` and its configuration
    // record `_cfgData`; `ok` is true when the task is done.
    virtual platform::Value checkTask(const std::string& _taskType, const platform::Value& _data,
                                      const platform::Value& _cfgData) = 0;
};

}  // namespace com::pelvan::game::ui::panel
