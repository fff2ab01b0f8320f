#pragma once
// A replacement for the task rules of PanelCenterTaskAward::checkTask: tests install one to
// answer chosen progress; with none installed the rules answer.

#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::screen {

class ITaskCheck {
public:
    virtual ~ITaskCheck() = default;

    // {curr, need, ok} for the task `_taskType` of the row's record `_data` and its configuration
    // record `_cfgData`; `ok` is true when the task is done.
    virtual platform::Value checkTask(const std::string& _taskType, const platform::Value& _data,
                                      const platform::Value& _cfgData) = 0;
};

}  // namespace com::pelvan::game::ui::screen
