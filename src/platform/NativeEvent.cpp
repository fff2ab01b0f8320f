/*
 * Maps event types to their names and builds events for the common shapes. Each factory starts
 * from a default NativeEvent and fills in only the fields its shape needs, so the rest keep the
 * defaults of the struct; none checks that the given type fits the shape.
 */
#include "platform/NativeEvent.h"

namespace platform {

const char* NativeEvent::typeName() const {
    switch (type) {
        case Type::MouseDown: return "mouseDown";
        case Type::MouseMove: return "mouseMove";
        case Type::MouseUp: return "mouseUp";
        case Type::TouchBegin: return "touchBegin";
        case Type::TouchMove: return "touchMove";
        case Type::TouchEnd: return "touchEnd";
        case Type::KeyDown: return "keyDown";
        case Type::KeyUp: return "keyUp";
        case Type::Resize: return "resize";
        case Type::MouseLeave: return "mouseLeave";
        case Type::Activate: return "activate";
        case Type::Deactivate: return "deactivate";
        case Type::KeyFocusChange: return "keyFocusChange";
        case Type::MouseFocusChange: return "mouseFocusChange";
        case Type::TextInput: return "textInput";
        case Type::TextComposition: return "textComposition";
        case Type::MouseWheel: return "mouseWheel";
        case Type::OrientationChange: return "orientationChange";
        case Type::FullScreen: return "fullScreen";
    }
    // The switch covers each enumerator, so this is reached only by a value cast from outside the
    // enum.
    return "";
}

NativeEvent NativeEvent::mouse(Type type, double x, double y) {
    NativeEvent e;
    e.type = type;
    e.stageX = x;
    e.stageY = y;
    return e;
}

// Pressure and contact size stay at 1.0; a host that knows the real values sets them on the
// returned event.
NativeEvent NativeEvent::touch(Type type, int id, double x, double y, bool primary) {
    NativeEvent e = mouse(type, x, y);
    e.touchPointID = id;
    e.isPrimaryTouchPoint = primary;
    return e;
}

// Modifier flags and keyLocation stay false and 0, so a Ctrl or keypad press needs them set
// afterwards.
NativeEvent NativeEvent::key(Type type, std::uint32_t keyCode, std::uint32_t charCode) {
    NativeEvent e;
    e.type = type;
    e.keyCode = keyCode;
    e.charCode = charCode;
    return e;
}

NativeEvent NativeEvent::resize(int width, int height) {
    NativeEvent e;
    e.type = Type::Resize;
    e.stageWidth = width;
    e.stageHeight = height;
    return e;
}

NativeEvent NativeEvent::mouseWheel(double x, double y, int delta) {
    NativeEvent e = mouse(Type::MouseWheel, x, y);
    e.wheelDelta = delta;
    return e;
}

NativeEvent NativeEvent::simple(Type type) {
    NativeEvent e;
    e.type = type;
    return e;
}

NativeEvent NativeEvent::textInput(std::string text) {
    NativeEvent e;
    e.type = Type::TextInput;
    e.text = std::move(text);
    return e;
}

// The cursor counts characters, not bytes: after a single two-byte UTF-8 letter it is 1. It is
// stored without a check against the text.
NativeEvent NativeEvent::composition(std::string text, int cursor) {
    NativeEvent e;
    e.type = Type::TextComposition;
    e.text = std::move(text);
    e.compositionCursor = cursor;
    return e;
}

}  // namespace platform
