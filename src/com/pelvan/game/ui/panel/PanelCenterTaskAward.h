#pragma once
// The task list screen ("center_task_award"). So far only its task check, reached through the
// installed ITaskCheck: the screen installs its own when it is built, tests install fakes.

#include <memory>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

class ITaskCheck;

class PanelCenterTaskAward {
public:
    PanelCenterTaskAward() = delete;

    // The installed check's answer; without a check, or when the check answers no object, an
    // empty object: nothing counted and not done.
    static platform::Value checkTask(const std::string& _taskType, const platform::Value& _data,
                                     const platform::Value& _cfgData);

    static void setTaskCheck(std::shared_ptr<ITaskCheck> check);
    static bool hasTaskCheck() noexcept { return s_taskCheck != nullptr; }
    static void resetForTests();

private:
    static inline std::shared_ptr<ITaskCheck> s_taskCheck;
};

}  // namespace com::pelvan::game::ui::panel
