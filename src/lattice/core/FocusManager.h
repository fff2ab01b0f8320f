#pragma once
// The focus switch and the per-stage stacks of focus managers. The switch is off by default: no
// manager exists and no component ever gets focus. Turning it on pushes a manager for the current
// engine's stage; turning it off pops and disables every manager of every stage and forgets the
// stacks. On each stack only the top manager is enabled; a modal pop-up pushes one of its own.
//
// The stacks are keyed by stage identity and hold no stage alive: a stage's entry goes when the
// stage does, or when the switch goes off.

#include <functional>
#include <memory>
#include <string_view>

namespace engine::display { class DisplayObjectContainer; }

namespace lattice::core {

class IFocusManager;

class FocusManager {
public:
    static constexpr std::string_view FOCUS_MANAGER_NOT_ENABLED_ERROR =
        "The specified action is not permitted when the focus manager is not enabled.";

    using Factory = std::function<std::shared_ptr<IFocusManager>(engine::display::DisplayObjectContainer* root)>;

    FocusManager() = delete;

    static bool isEnabled() noexcept;
    static void setIsEnabled(bool value);

    static const Factory& focusManagerFactory() noexcept;
    static void setFocusManagerFactory(Factory value);
    // A new DefaultFocusManager on the root.
    static std::shared_ptr<IFocusManager> defaultFocusManagerFactory(engine::display::DisplayObjectContainer* root);

    // Makes a manager for the root with the factory, disables the top of the root's stage stack and
    // pushes the new one, enabled. IllegalOperationError with FOCUS_MANAGER_NOT_ENABLED_ERROR while
    // the switch is off, and ArgumentError for a root that is not on a stage.
    static std::shared_ptr<IFocusManager> pushFocusManager(engine::display::DisplayObjectContainer* root);
    // Disables the manager and takes it off its stack; when it was the top, the new top is enabled.
    // Nothing for a manager that is on no stack; the same error as push while the switch is off.
    static void removeFocusManager(const std::shared_ptr<IFocusManager>& manager);

    // The number of managers on the stage's stack (tests and diagnostics).
    static int stackSize(const engine::display::DisplayObjectContainer* stage);
    static void resetForTests();
};

}  // namespace lattice::core
