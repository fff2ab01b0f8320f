#pragma once
// The native pointer cursor: its name ("auto", "arrow", "button", "hand", "ibeam") and whether the
// device shows one. A window shows the system's cursor of that shape; headless the name is only
// recorded. Hosts install their backend while they live; without one the cursor is recorded and
// counts as supported.

#include <functional>
#include <string>

namespace platform::ui {

class Mouse {
public:
    struct Backend {
        std::function<bool()> supportsCursor;
        std::function<void(const std::string& name)> showCursor;
    };

    Mouse() = delete;

    static bool supportsNativeCursor();
    static const std::string& cursor();
    // ArgumentError 2008 for a name not listed above.
    static void setCursor(const std::string& name);

    // Returns the backend it replaces (to put back when the installer goes).
    static Backend installBackend(Backend backend);
    static void resetForTests();
};

}  // namespace platform::ui
