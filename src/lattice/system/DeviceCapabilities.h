#pragma once
// What the UI needs to know of the device it runs on.

namespace lattice::system {

class DeviceCapabilities {
public:
    DeviceCapabilities() = delete;

    // The screen density in dots per inch: the value assigned, else the current engine's native
    // stage's (the display's own in a window, the host's setting headless), else 326.
    static int dpi();
    // A value of 0 or less forgets the assignment.
    static void setDpi(int value);

    static void resetForTests();
};

}  // namespace lattice::system
