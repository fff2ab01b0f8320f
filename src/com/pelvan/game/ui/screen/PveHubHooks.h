#pragma once
// What the PVE hub needs of the tutorial, which is built elsewhere: the module tutorial now due, the
// size of the tutorial's team and the check of a tutorial step. The tutorial fills the slots at
// start-up; tests fill them with fakes. Empty slots: no tutorial due (""), a team of 0, and -1
// (the step is not running).

#include <functional>
#include <string>

namespace com::pelvan::game::ui::screen {

struct PveHubHooks {
    // The module tutorial now due ("2" to "7" point at the hub), or "".
    std::function<std::string()> guideType;
    // How many heroes the team has now.
    std::function<int()> teamNowNum;
    // Shows the step of that tutorial id when it runs; -1 when it does not.
    std::function<int(const std::string& guideId)> checkGuide;

    static PveHubHooks& get();
    static void resetForTests();

    // The slots' answers, with their defaults.
    static std::string dueGuide();
    static int teamSize();
    static int check(const std::string& guideId);
};

}  // namespace com::pelvan::game::ui::screen
