/*
 * Shows an alert, waits for the answer and runs the callback of the pressed button. showAlert
 * packs its arguments into a Request and hands it to the installed shower or, when that is empty,
 * to the SDL message box; both answer with a button index, so the callback choice is the same for
 * either.
 */
#include "platform/NativeAlert.h"

#include <SDL.h>

#include <utility>

#include "platform/DesktopOpener.h"
#include "platform/utils/Trace.h"

namespace platform {

namespace {

NativeAlert::Shower& shower() {
    static NativeAlert::Shower s;
    return s;
}

int showMessageBox(const NativeAlert::Request& request) {
    if (!DesktopOpener::desktopAvailable()) {
        utils::trace("[Alert] no desktop; not shown: " + request.title + " / " + request.message);
        return -1;
    }
    SDL_MessageBoxButtonData buttons[2] = {};
    int count = 0;
    buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, request.button1.c_str()};
    // The ids 0 and 1 are what SDL reports back as the pressed button. Return picks the first,
    // Escape the second. The c_str pointers stay valid because request outlives the modal call.
    if (request.button2) buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, request.button2->c_str()};
    SDL_MessageBoxData data = {};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = request.title.c_str();
    data.message = request.message.c_str();
    data.numbuttons = count;
    data.buttons = buttons;
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        utils::trace(std::string("[Alert] could not be shown: ") + SDL_GetError());
        return -1;
    }
    return pressed;
}

}  // namespace

void NativeAlert::showAlert(const std::string& title, const std::string& message, const std::string& button1,
                            std::function<void()> callback1, std::optional<std::string> button2,
                            std::function<void()> callback2) {
    const Request request{title, message, button1, std::move(button2)};
    const int pressed = shower() ? shower()(request) : showMessageBox(request);
    if (pressed == 0 && callback1) callback1();
    // A shower may answer 1 even for a one-button alert; testing button2 keeps callback2 from
    // running then.
    if (pressed == 1 && request.button2 && callback2) callback2();
}

void NativeAlert::setShower(Shower s) { shower() = std::move(s); }

void NativeAlert::resetForTests() { shower() = nullptr; }

}  // namespace platform
