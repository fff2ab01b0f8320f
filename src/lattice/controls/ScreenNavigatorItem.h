#pragma once
// How a screen navigator obtains one of its screens and wires it:
// - `screen`: a class of screens (a factory of the registry of screen classes), a function that
//   returns a screen, or a ready display object; anything else is refused when the screen is shown;
// - `events`: per event name of the screen, a callback (added as a listener of that event) or the
//   identifier of another screen to show when the screen dispatches it;
// - `properties`: set by name on the screen each time it is obtained, in the order given (an
//   unknown name is a ReferenceError, see lattice/core/PropertiesByName.h).
// A class or function yields a new screen each time (the navigator disposes it when it leaves); a
// ready object is the same object every time, receives the properties again, and is never
// disposed by the navigator.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/Listener.h"
#include "platform/Value.h"

namespace engine::display { class DisplayObject; }

namespace lattice::controls {

class ScreenNavigatorItem {
public:
    using DisplayObjectPtr = std::shared_ptr<engine::display::DisplayObject>;
    using Factory = std::function<DisplayObjectPtr()>;

    // A class of screens: its name and the factory that makes an instance.
    struct ScreenClass {
        std::string name;
        Factory create;

        template <class T>
        static ScreenClass of(std::string name) {
            return {std::move(name), [] { return DisplayObjectPtr(std::make_shared<T>()); }};
        }
    };

    // The registry of screen classes, filled at start-up: a class is found by its name.
    static void registerScreenClass(ScreenClass screenClass);
    // The registered class of that name, or a class of that name without a factory (refused when
    // a screen is obtained from it).
    static ScreenClass screenClass(const std::string& name);
    static void resetForTests();

    struct ScreenSource {
        enum class Kind { None, Class, Function, Object, Other };
        Kind kind = Kind::None;
        ScreenClass screenClass;
        Factory function;
        DisplayObjectPtr object;
        platform::Value other;

        ScreenSource() = default;
        ScreenSource(ScreenClass value) : kind(Kind::Class), screenClass(std::move(value)) {}  // NOLINT
        template <class T>
        ScreenSource(std::shared_ptr<T> value)  // NOLINT: a display object, taken as it is
            : kind(value ? Kind::Object : Kind::None), object(std::move(value)) {}
        static ScreenSource fromFunction(Factory value);
        // Any other value: a display object held by the value counts as one, the rest is refused.
        static ScreenSource fromValue(platform::Value value);

        // Whether a screen can be obtained from it (a class with a factory, a function, an object).
        bool isValid() const noexcept;
    };

    struct EventAction {
        enum class Kind { Callback, ScreenID, Other };
        Kind kind = Kind::Other;
        engine::events::Listener callback;
        std::string screenID;
        platform::Value other;

        static EventAction call(engine::events::Listener value);
        static EventAction show(std::string screenID);
        // Any other value: refused when the screen is shown.
        static EventAction fromValue(platform::Value value);
        // The action's text form, for error messages.
        std::string toString() const;
    };

    using Events = std::vector<std::pair<std::string, EventAction>>;
    using Properties = std::vector<std::pair<std::string, platform::Value>>;

    ScreenNavigatorItem();
    explicit ScreenNavigatorItem(ScreenSource screen);
    ScreenNavigatorItem(ScreenSource screen, Events events);
    ScreenNavigatorItem(ScreenSource screen, Events events, Properties properties);

    ScreenSource screen;
    Events events;
    Properties properties;

    // Obtains the display object and sets the properties on it. IllegalOperationError
    // "ScreenNavigatorItem \"screen\" must be a Class, a Function, or a Engine display object."
    // for a source of another kind; TypeError when a class or function gives no display object.
    DisplayObjectPtr getScreen();
    // Whether the screen is a ready display object (kept, not disposed, when it leaves).
    bool isReadyObject() const noexcept { return screen.kind == ScreenSource::Kind::Object; }
};

}  // namespace lattice::controls
