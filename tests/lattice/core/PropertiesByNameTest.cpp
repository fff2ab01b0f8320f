/*
 * Checks setting properties by string name on native objects, on plain Value objects and from a
 * PropertyProxy. For a native object the name is looked up in its property table, where a numeric
 * entry converts the value and a value entry takes it unchanged; a plain object accepts a name it
 * did not have. The error cases run through messageOf, so the error's class and its text are
 * compared as one string.
 */
#include "lattice/core/PropertiesByName.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Quad.h"
#include "engine/utils/PropertyHolder.h"
#include "lattice/core/PropertyProxy.h"
#include "platform/errors/ReferenceError.h"
#include "platform/errors/TypeError.h"

namespace {

using lattice::core::PropertyProxy;
using lattice::core::setPropertiesByName;
using lattice::core::setPropertyByName;
using platform::Value;

// A native class that reports its own type name, with one value property.
class Named : public platform::Object, public engine::utils::PropertyHolder {
public:
    // Error texts show this name, as in "on test.things::Named", while a class without its own
    // name is shown by its C++ type name.
    std::string qualifiedTypeName() const override { return "test.things::Named"; }
    const engine::utils::PropertyTable& propertyTable() const override {
        // Built once on the first call and shared by the instances, which is why the setter gets
        // its target as a parameter. Being static, it can be returned by reference.
        static const engine::utils::PropertyTable table = engine::utils::PropertyTable().addValue<Named>(
            "caption", [](Named& n, const Value& v) { n.caption = v; });
        return table;
    }
    Value caption;
};

// A native object without a property table.
class Plain : public platform::Object {};

// Runs f and returns the error's class and message, or "no error" if nothing is thrown. Other
// exception types pass through. The ID check applies to each ReferenceError case that uses this
// helper.
std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::errors::ReferenceError& e) {
        EXPECT_EQ(e.errorID(), 1056);
        return "ReferenceError: " + e.message();
    } catch (const platform::errors::TypeError& e) {
        return "TypeError: " + e.message();
    }
    return "no error";
}

TEST(PropertiesByName, ValuesGoThroughTheClassTableAsTheyAreOrAsNumbers) {
    auto quad = std::make_shared<engine::display::Quad>(10, 10);
    setPropertyByName(*quad, "x", Value("12"));   // numeric: the value's number
    // This call passes the target as a Value that refers to the object, not as the object itself;
    // both forms must reach the same table.
    setPropertyByName(Value(std::static_pointer_cast<platform::Object>(quad)), "alpha", 0.5);
    EXPECT_DOUBLE_EQ(quad->x(), 12);
    EXPECT_DOUBLE_EQ(quad->alpha(), 0.5);

    Named named;
    auto format = std::make_shared<Plain>();
    setPropertyByName(named, "caption", Value(std::static_pointer_cast<platform::Object>(format)));
    EXPECT_EQ(named.caption.ref().get(), format.get());   // a value property takes the value itself

    auto bag = Value::newObject();
    // The member did not exist before. A plain object creates it, where a native class would
    // throw.
    setPropertyByName(bag, "anything", "text");
    EXPECT_EQ(bag["anything"].toString(), "text");
}

TEST(PropertiesByName, AnUnknownNameIsAnErrorNamingTheClassAndTheProperty) {
    auto quad = std::make_shared<engine::display::Quad>(10, 10);
    Named named;
    Plain plain;
    const Value quadRef(std::static_pointer_cast<platform::Object>(quad));
    // Null and undefined targets give a TypeError, as there is no object to look at. A string
    // target does have a class, so it gives the ReferenceError for an unknown name.
    struct Case {
        const char* what;
        std::function<void()> set;
        std::string expected;
    } cases[] = {
        {"missing on a display object", [&] { setPropertyByName(*quad, "colour", 1); },
         "ReferenceError: Cannot create property colour on engine::display::Quad."},
        {"names are case-sensitive", [&] { setPropertyByName(quadRef, "X", 1); },
         "ReferenceError: Cannot create property X on engine::display::Quad."},
        {"a class's own type name", [&] { setPropertyByName(named, "label", "a"); },
         "ReferenceError: Cannot create property label on test.things::Named."},
        {"no property table", [&] { setPropertyByName(plain, "x", 1); },
         "ReferenceError: Cannot create property x on (anonymous namespace)::Plain."},
        {"a string target", [&] { setPropertyByName(Value("text"), "x", 1); },
         "ReferenceError: Cannot create property x on String."},
        {"a null target", [&] { setPropertyByName(Value(nullptr), "x", 1); },
         "TypeError: Cannot access a property or method of a null object reference."},
        {"an undefined target", [&] { setPropertyByName(Value(), "x", 1); },
         "TypeError: Cannot access a property or method of a null object reference."},
    };
    // A failed EXPECT does not stop the loop, so the text in what tells which row went wrong.
    for (const Case& c : cases) EXPECT_EQ(messageOf(c.set), c.expected) << c.what;
}

TEST(PropertiesByName, AProxyAppliesInFirstSetOrderAndStopsAtTheFirstUnknownName) {
    auto quad = std::make_shared<engine::display::Quad>(10, 10);
    PropertyProxy proxy;
    proxy.setProperty("x", 1);
    proxy.setProperty("y", 2);
    proxy.setProperty("x", 5);   // keeps its first place, holds the last value
    setPropertiesByName(*quad, proxy);
    EXPECT_DOUBLE_EQ(quad->x(), 5);
    EXPECT_DOUBLE_EQ(quad->y(), 2);

    proxy.setProperty("nope", 1);
    proxy.setProperty("alpha", 0.5);
    // The proxy now holds x, y, nope, alpha in that order. x and y are written again, nope throws,
    // and alpha is never reached, so the quad keeps its initial alpha of 1.
    EXPECT_EQ(messageOf([&] { proxy.applyTo(Value(std::static_pointer_cast<platform::Object>(quad))); }),
              "ReferenceError: Cannot create property nope on engine::display::Quad.");
    EXPECT_DOUBLE_EQ(quad->alpha(), 1);   // the entries after the unknown name were not applied
}

TEST(PropertiesByName, APlainObjectAppliesItsMembersAndAnythingElseNothing) {
    auto quad = std::make_shared<engine::display::Quad>(10, 10);
    setPropertiesByName(*quad, Value::newObject({{"x", 3}, {"y", 4}}));
    EXPECT_DOUBLE_EQ(quad->x(), 3);
    EXPECT_DOUBLE_EQ(quad->y(), 4);
    // Null and a string have no members to apply. Both calls return without an error, and x is
    // still 3 afterwards.
    setPropertiesByName(*quad, Value(nullptr));
    setPropertiesByName(*quad, Value("x"));
    EXPECT_DOUBLE_EQ(quad->x(), 3);
}

}  // namespace
