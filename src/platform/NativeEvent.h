#pragma once
// One input or window event of the native stage, as every host delivers it: the window host makes
// them from its window system's events, the headless host from injected calls. The engine reads
// them as the runtime's native mouse, touch, keyboard, resize and activation events.

#include <cstdint>
#include <string>

namespace platform {

struct NativeEvent {
    enum class Type : std::uint8_t {
        MouseDown, MouseMove, MouseUp,
        TouchBegin, TouchMove, TouchEnd,
        KeyDown, KeyUp,
        Resize,
        MouseLeave,
        Activate, Deactivate,
        // Sent by the host before the key or mouse press that would move the native stage's focus
        // (Tab or Shift+Tab; any press of the mouse button); preventDefault keeps the focus where
        // it is.
        KeyFocusChange, MouseFocusChange,
        // Text the input method committed, and the composition it shows before committing (an
        // empty composition ends it). They go to the native object that has the focus.
        TextInput, TextComposition,
        // The mouse wheel turned over the stage (stageX, stageY: the pointer; wheelDelta: lines,
        // positive when turned away from the user); the device was turned to another orientation.
        MouseWheel, OrientationChange,
        // The native stage's display state changed (see Host::displayState).
        FullScreen,
    };

    Type type = Type::MouseMove;

    // Mouse and touch: position on the native stage in pixels (origin top left).
    double stageX = 0.0;
    double stageY = 0.0;
    // Touch only.
    int touchPointID = 0;
    bool isPrimaryTouchPoint = false;
    double pressure = 1.0;
    double sizeX = 1.0;
    double sizeY = 1.0;

    // Keys: the runtime's key codes (letters 65-90, digits 48-57, Enter 13, Escape 27, ...), the
    // character of the key (0 when none), location 0 standard / 1 left / 2 right / 3 numeric pad.
    std::uint32_t charCode = 0;
    std::uint32_t keyCode = 0;
    std::uint32_t keyLocation = 0;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    // Set by a listener that suppresses the event's default action (the key's, or the focus move).
    bool defaultPrevented = false;

    // TextInput: the committed text; TextComposition: the text being composed (UTF-8) and the
    // cursor inside it, in characters.
    std::string text;
    int compositionCursor = 0;
    // Mouse wheel: the lines turned.
    int wheelDelta = 0;

    // Resize: the native stage's new size in pixels.
    int stageWidth = 0;
    int stageHeight = 0;

    void preventDefault() { defaultPrevented = true; }

    // The runtime's event type name: "mouseDown", "touchBegin", "keyDown", "resize", "activate"...
    const char* typeName() const;

    // Factories for the common shapes.
    static NativeEvent mouse(Type type, double x, double y);
    static NativeEvent touch(Type type, int id, double x, double y, bool primary = false);
    static NativeEvent key(Type type, std::uint32_t keyCode, std::uint32_t charCode = 0);
    static NativeEvent resize(int width, int height);
    static NativeEvent simple(Type type);  // mouseLeave, activate, deactivate, orientationChange
    static NativeEvent mouseWheel(double x, double y, int delta);
    static NativeEvent textInput(std::string text);
    static NativeEvent composition(std::string text, int cursor);
};

}  // namespace platform
