/*
 * Checks that a PropertyProxy keeps names in the order they were first set, reports each
 * assignment to its callbacks, and can be filled from a plain object or applied to a target. The
 * callbacks write to one shared log, so a single comparison covers who was called and in what
 * order.
 */
#include "lattice/core/PropertyProxy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"

namespace {

using lattice::core::PropertyProxy;
using platform::Value;

// Names in iteration order, so comparing the result checks the order as well as the content.
std::vector<std::string> names(const PropertyProxy& p) {
    std::vector<std::string> out;
    for (const auto& [name, value] : p.entries()) out.push_back(name);
    return out;
}

TEST(PropertyProxy, NamesKeepFirstSetOrderAndEveryAssignmentCallsEveryCallback) {
    std::vector<std::string> calls;
    PropertyProxy* seen = nullptr;
    // The constructor's callback is registered before any other and is therefore called first on
    // each assignment.
    PropertyProxy proxy([&](PropertyProxy* p, const std::string& name) {
        seen = p;
        calls.push_back("first:" + name);
    });
    // The returned value is needed later to remove this callback.
    const auto second = proxy.addOnChangeCallback([&](PropertyProxy*, const std::string& name) {
        calls.push_back("second:" + name);
    });
    proxy.setProperty("b", 1);
    proxy.setProperty("a", "text");
    proxy.setProperty("b", 2);
    proxy.setProperty("b", 2);  // the same value still counts
    EXPECT_EQ(names(proxy), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(proxy.getProperty("b").toNumber(), 2);
    EXPECT_TRUE(proxy.getProperty("missing").isUndefined());
    EXPECT_EQ(seen, &proxy);
    // Four assignments times two callbacks give eight entries, including the repeated b = 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:b", "second:b", "first:a", "second:a", "first:b", "second:b",
                                               "first:b", "second:b"}));
    proxy.removeOnChangeCallback(second);
    proxy.removeOnChangeCallback(second);   // absent: nothing
    proxy.removeOnChangeCallback(12345);
    calls.clear();
    proxy.setProperty("c", true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:c"}));
}

TEST(PropertyProxy, FromObjectCopiesMembersAndNullIsEmpty) {
    auto source = Value::newObject({{"x", 3}, {"label", "go"}});
    auto proxy = PropertyProxy::fromObject(source);
    EXPECT_EQ(names(*proxy), (std::vector<std::string>{"x", "label"}));
    // Changes the source after the copy was made; the proxy must still hold 3.
    source.set("x", 9);
    EXPECT_EQ(proxy->getProperty("x").toNumber(), 3);
    // Input without members gives an empty proxy, not a null pointer, so the result can be used at
    // once.
    EXPECT_TRUE(PropertyProxy::fromObject(nullptr)->empty());
    EXPECT_TRUE(PropertyProxy::fromObject(Value("text"))->empty());
}

TEST(PropertyProxy, AppliesValuesThroughTheTargetsPropertyTable) {
    auto quad = std::make_shared<engine::display::Quad>(10, 10);
    PropertyProxy proxy;
    proxy.setProperty("alpha", 0.25);
    proxy.setProperty("x", "12");   // a numeric property takes the value's number
    proxy.applyTo(Value(std::static_pointer_cast<platform::Object>(quad)));
    EXPECT_DOUBLE_EQ(quad->alpha(), 0.25);
    EXPECT_DOUBLE_EQ(quad->x(), 12);

    auto bag = Value::newObject();
    // Conversion belongs to the target, not to the proxy: the same "12" became the number 12 on
    // the quad and stays a string here.
    proxy.applyTo(bag);
    EXPECT_TRUE(bag["x"].isString());
}

}  // namespace
