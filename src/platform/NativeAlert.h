#pragma once
// The device's own alert: a title, a message and one or two buttons, shown as the desktop's modal
// message box. Pressing a button calls that button's callback (no arguments) and nothing else;
// closing the box without a button calls neither.
//
// While no desktop is available (DesktopOpener::desktopAvailable, which the window host sets)
// nothing is shown: the alert is only logged and no callback runs. Tests install a shower of their
// own, which answers the button pressed.

#include <functional>
#include <optional>
#include <string>

namespace platform {

class NativeAlert {
public:
    struct Request {
        std::string title;
        std::string message;
        std::string button1;
        std::optional<std::string> button2;   // none: a one-button alert
    };
    // Shows the alert and answers the button pressed: 0 the first, 1 the second, -1 none.
    using Shower = std::function<int(const Request&)>;

    NativeAlert() = delete;

    static void showAlert(const std::string& title, const std::string& message, const std::string& button1,
                          std::function<void()> callback1, std::optional<std::string> button2,
                          std::function<void()> callback2);

    // Replaces how the alert is shown; an empty shower restores the desktop's message box.
    static void setShower(Shower shower);
    static void resetForTests();
};

}  // namespace platform
