#pragma once
// What the PVE hub needs of the tutorial controller: the module tutorial now due and the check of a
// tutorial step. Both ask the controller, which takes the tutorial's own stage tables when it is
// made, so they stay slots: the tutorial fills them at start-up, tests without it leave them empty
// (no tutorial due, "", and -1: the step is not running) or fill them with fakes.

#include <functional>
#include <string>

namespace com::pelvan::game::ui::screen {

struct PveHubHooks {
    // The module tutorial now due ("2" to "7" point at the hub), or "".
    std::function<std::string()> guideType;
    // Shows the step of that tutorial id when it runs; -1 when it does not.
    std::function<int(const std::string& guideId)> checkGuide;

    static PveHubHooks& get();
    static void resetForTests();

    // The slots' answers, with their defaults.
    static std::string dueGuide();
    static int check(const std::string& guideId);
};

}  // namespace com::pelvan::game::ui::screen
