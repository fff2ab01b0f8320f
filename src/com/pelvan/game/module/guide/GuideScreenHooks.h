#pragma once
// What the tutorial controller needs of the screens it leads: the battle scene's root (the intro
// battle puts it on the root screen, and clearing the root screen after a group keeps it), the
// module tutorials' progress on the device (kept by the screens' tutorial tools), the draw screen's
// tab and the title layer's panels. The screens fill the slots at start-up
// (ui::stage::GuideScreens::install); while a slot is empty the controller goes on without it: no
// battle scene, no module tutorial done and none recorded, the draw screen on the tab it shows,
// no title panel.

#include <functional>
#include <memory>
#include <string>

namespace engine::display { class DisplayObject; }

namespace com::pelvan::game::module::guide {

struct GuideScreenHooks {
    // The battle scene's root, or null while no battle scene is made.
    std::function<std::shared_ptr<engine::display::DisplayObject>()> battleRoot;
    // Whether the module tutorial group is done; records it done.
    std::function<bool(const std::string& group)> hasDoneGuideType;
    std::function<void(const std::string& group)> finishModuleGuide;
    // The draw screen opens on its draw tab the next time it is shown.
    std::function<void()> selectDrawTab;
    // Shows a panel of the title layer ("service_masterName").
    std::function<void(const std::string& id)> showServicePanel;

    static GuideScreenHooks& get();
    static void resetForTests();
};

}  // namespace com::pelvan::game::module::guide
