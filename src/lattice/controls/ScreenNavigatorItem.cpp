/*
 * Turns the different ways of describing a screen into a display object with its properties set.
 * The static builders sort a class, function, object or loose value into a kind, and keep unusable
 * input as None or Other instead of throwing. ScreenNavigator asks isValid and looks at the action
 * kinds before it calls getScreen, which makes or fetches the screen and throws if there is none.
 */
#include "lattice/controls/ScreenNavigatorItem.h"

#include <map>

#include "engine/display/DisplayObject.h"
#include "lattice/core/PropertiesByName.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/errors/TypeError.h"

namespace lattice::controls {

namespace {

std::map<std::string, ScreenNavigatorItem::Factory>& registry() {
    // Built on first use, so classes can be registered from static initialisers in other source
    // files whatever their order.
    static std::map<std::string, ScreenNavigatorItem::Factory> classes;
    return classes;
}

}  // namespace

void ScreenNavigatorItem::registerScreenClass(ScreenClass screenClass) {
    // Registering a name again replaces its factory. Just the factory is moved from, so the name
    // is still intact as the key.
    registry()[screenClass.name] = std::move(screenClass.create);
}

ScreenNavigatorItem::ScreenClass ScreenNavigatorItem::screenClass(const std::string& name) {
    const auto it = registry().find(name);
    // The result holds its own copy of the factory, so later registrations or a cleared registry
    // do not affect it.
    return {name, it == registry().end() ? Factory() : it->second};
}

void ScreenNavigatorItem::resetForTests() { registry().clear(); }

ScreenNavigatorItem::ScreenSource ScreenNavigatorItem::ScreenSource::fromFunction(Factory value) {
    ScreenSource source;
    // An empty function leaves the kind at None, so isValid turns it down and it is never called.
    if (value) {
        source.kind = Kind::Function;
        source.function = std::move(value);
    }
    return source;
}

ScreenNavigatorItem::ScreenSource ScreenNavigatorItem::ScreenSource::fromValue(platform::Value value) {
    // A held display object takes the Object kind, so the navigator treats it as a ready object
    // and does not dispose it.
    if (auto object = value.refAs<engine::display::DisplayObject>()) return ScreenSource(std::move(object));
    ScreenSource source;
    if (!value.isNullish()) {
        source.kind = Kind::Other;
        source.other = std::move(value);
    }
    return source;
}

bool ScreenNavigatorItem::ScreenSource::isValid() const noexcept {
    switch (kind) {
        case Kind::Class: return static_cast<bool>(screenClass.create);
        case Kind::Function: return static_cast<bool>(function);
        case Kind::Object: return object != nullptr;
        default: return false;
    }
}

ScreenNavigatorItem::EventAction ScreenNavigatorItem::EventAction::call(engine::events::Listener value) {
    EventAction action;
    if (value) {
        action.kind = Kind::Callback;
        action.callback = std::move(value);
    } else {
        // An empty listener keeps the default kind Other with a null value, so showScreen refuses
        // the item instead of adding a listener that cannot be called.
        action.other = platform::Value::null();
    }
    return action;
}

ScreenNavigatorItem::EventAction ScreenNavigatorItem::EventAction::show(std::string screenID) {
    EventAction action;
    action.kind = Kind::ScreenID;
    action.screenID = std::move(screenID);
    return action;
}

ScreenNavigatorItem::EventAction ScreenNavigatorItem::EventAction::fromValue(platform::Value value) {
    // A string is taken as a screen identifier without checking that such a screen exists.
    // Everything else stays Other.
    if (value.isString()) return show(value.asString());
    EventAction action;
    action.other = std::move(value);
    return action;
}

std::string ScreenNavigatorItem::EventAction::toString() const {
    switch (kind) {
        case Kind::Callback: return "function Function() {}";
        case Kind::ScreenID: return screenID;
        default: return other.toString();
    }
}

ScreenNavigatorItem::ScreenNavigatorItem() = default;
ScreenNavigatorItem::ScreenNavigatorItem(ScreenSource screen) : screen(std::move(screen)) {}
ScreenNavigatorItem::ScreenNavigatorItem(ScreenSource screen, Events events)
    : screen(std::move(screen)), events(std::move(events)) {}
ScreenNavigatorItem::ScreenNavigatorItem(ScreenSource screen, Events events, Properties properties)
    : screen(std::move(screen)), events(std::move(events)), properties(std::move(properties)) {}

ScreenNavigatorItem::DisplayObjectPtr ScreenNavigatorItem::getScreen() {
    DisplayObjectPtr result;
    switch (screen.kind) {
        case ScreenSource::Kind::Class:
            // A class without a factory leaves result null and gets the IllegalOperationError
            // below, whereas a factory that ran and returned null is a TypeError.
            if (!screen.screenClass.create) break;
            result = screen.screenClass.create();
            if (!result) throw platform::errors::TypeError("Error #1034: Type Coercion failed: class " + screen.screenClass.name + " made no display object.", 1034);
            break;
        case ScreenSource::Kind::Function:
            result = screen.function();
            if (!result) throw platform::errors::TypeError("Error #1034: Type Coercion failed: the screen function returned no display object.", 1034);
            break;
        case ScreenSource::Kind::Object: result = screen.object; break;
        default: break;
    }
    if (!result) {
        throw platform::errors::IllegalOperationError(
            "ScreenNavigatorItem \"screen\" must be a Class, a Function, or a Engine display object.");
    }
    // If setting one property throws, those before it stay set, which matters for a ready object
    // because it is reused.
    for (const auto& [name, value] : properties) core::setPropertyByName(*result, name, value);
    return result;
}

}  // namespace lattice::controls
