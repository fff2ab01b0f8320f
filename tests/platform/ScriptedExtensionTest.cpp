// The scripted extension: look-up by name, one instance behind getInstance, "instance" and
// construction, constants, answers per call (the last repeats), events at once and on the clock,
// call-backs handed as arguments, listeners by type, and the call log.
#include "platform/ScriptedExtension.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/utils/Clock.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

namespace {

using platform::asExtension;
using platform::Extension;
using platform::ExtensionEvent;
using platform::ExtensionRegistry;
using platform::ScriptedExtension;
using platform::Value;

// Registers small JSON scripts and then uses the described classes as a client would: look-up,
// instance, calls, listeners. Scripted answers come back from call itself, while events and
// call-backs with a delay wait in the timer queue until advance moves the manual clock past them.
// The registry, the call log and the timing are shared by the whole process, so they are reset
// around each test; otherwise scripts, log lines or timers of one test would show up in the next.
class ScriptedExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::utils::resetTimingForTests();
        platform::utils::setClock(clock);
        ScriptedExtension::clearCallLog();
    }
    void TearDown() override {
        ExtensionRegistry::resetForTests();
        ScriptedExtension::clearCallLog();
        platform::utils::resetTimingForTests();
    }
    // Moving the clock runs nothing by itself; the timers that have become due fire inside
    // runDueTimers, on this thread.
    void advance(double ms) {
        clock->advance(ms);
        platform::utils::runDueTimers();
    }
    std::shared_ptr<platform::utils::ManualClock> clock = std::make_shared<platform::utils::ManualClock>();
};

TEST_F(ScriptedExtensionTest, ClassInstanceConstantsAndLog) {
    // A method's script may be a list of answers, used up one per call, or a single object, which
    // answers each call alike.
    ASSERT_TRUE(ScriptedExtension::registerScript(platform::Json::parse(R"({"classes": {"sdk.pkg::Sdk": {
        "constants": {"LOGIN": "login_event", "SUCCESS": 1},
        "methods": {"isLogined": [{"returns": false}, {"returns": true}], "getSid": {"returns": "sid-1"}}}}})")));
    EXPECT_TRUE(ExtensionRegistry::lookUp("sdk.pkg::Other").isNull());
    auto cls = asExtension(ExtensionRegistry::lookUp("sdk.pkg::Sdk"));
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls, asExtension(ExtensionRegistry::lookUp("sdk.pkg::Sdk")));  // the class is made once
    // The instance is made on first demand. The log below holds one "Sdk:new()" although the
    // instance is asked for in three ways.
    auto instance = asExtension(cls->call("getInstance"));
    ASSERT_TRUE(instance);
    EXPECT_NE(instance, cls);
    EXPECT_EQ(instance, asExtension(cls->member("instance")));
    EXPECT_EQ(instance, cls->construct());
    EXPECT_EQ(cls->member("LOGIN").asString(), "login_event");
    EXPECT_EQ(cls->member("SUCCESS").asInt(), 1);
    EXPECT_TRUE(cls->member("MISSING").isUndefined());

    // Answers per call, the last repeating; unscripted methods answer undefined.
    EXPECT_FALSE(instance->call("isLogined").toBoolean());
    EXPECT_TRUE(instance->call("isLogined").toBoolean());
    EXPECT_TRUE(instance->call("isLogined").toBoolean());
    EXPECT_EQ(instance->call("getSid").asString(), "sid-1");
    // login is not in the script, yet the call is logged. The log uses the last part of the class
    // name, with "::" for calls on the class and ":" for calls on the instance. getInstance leaves
    // no line of its own; an empty string argument shows as nothing between the commas.
    EXPECT_TRUE(cls->call("login", {Value(false), Value(""), Value::null()}).isUndefined());
    EXPECT_EQ(ScriptedExtension::callLog(),
              (std::vector<std::string>{"Sdk:new()", "Sdk:isLogined()", "Sdk:isLogined()", "Sdk:isLogined()",
                                        "Sdk:getSid()", "Sdk::login(false,,null)"}));
}

TEST_F(ScriptedExtensionTest, EventsAtOnceAndOnTheClock) {
    // The first event has no type and reaches the "status" listeners with its code and level. The
    // second names its type, carries uid as an extra field and waits 500 ms. For show, "arg" is
    // the position of the argument that holds the call-back.
    ASSERT_TRUE(ScriptedExtension::registerScript(platform::Json::parse(R"({"classes": {"sdk::Sdk": {"methods": {
        "login": {"events": [{"code": "now", "level": "1"},
                             {"type": "LOGIN_CALLBACK", "data": "{\"a\":1}", "fields": {"uid": "u7"}, "afterMs": 500}]},
        "show": {"callback": {"arg": 0, "values": ["token-9"], "afterMs": 20}}}}}})")));
    auto instance = asExtension(asExtension(ExtensionRegistry::lookUp("sdk::Sdk"))->call("getInstance"));
    std::vector<std::string> heard;
    auto status = platform::makeExtensionListener([&](const ExtensionEvent& e) { heard.push_back(e.code + "/" + e.level); });
    auto login = platform::makeExtensionListener(
        [&](const ExtensionEvent& e) { heard.push_back(e.type + " " + e.get("data").asString() + " " + e.get("uid").asString()); });
    instance->addEventListener("status", status);
    // Were the same listener kept twice, the login below would record "now/1" two times.
    instance->addEventListener("status", status);  // once only
    instance->addEventListener("LOGIN_CALLBACK", login);
    EXPECT_TRUE(instance->hasEventListener("status"));

    instance->call("login");
    EXPECT_EQ(heard, std::vector<std::string>{"now/1"});
    // 499 ms is one short of the delay, so nothing may come yet; the next millisecond makes the
    // event due.
    advance(499);
    EXPECT_EQ(heard.size(), 1u);
    advance(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"now/1", R"(LOGIN_CALLBACK {"a":1} u7)"}));

    // A call-back handed as an argument gets the scripted values.
    std::vector<std::string> got;
    auto fn = std::make_shared<platform::ExtensionCallback>(
        [&](const std::vector<Value>& values) { got.push_back(values.at(0).asString()); });
    // Nothing is called back during the call itself, since the script gives the call-back a delay
    // of 20 ms.
    instance->call("show", {Value(fn)});
    EXPECT_TRUE(got.empty());
    advance(20);
    EXPECT_EQ(got, std::vector<std::string>{"token-9"});
    EXPECT_EQ(ScriptedExtension::callLog().back(), "Sdk:show(<function>)");

    // Removed listeners hear nothing; an event due after the object is gone is dropped.
    instance->removeEventListener("status", status);
    EXPECT_FALSE(instance->hasEventListener("status"));
    // The event sent at once finds no status listener any more, and the delayed one is queued
    // again for the steps below.
    instance->call("login");
    EXPECT_EQ(heard.size(), 2u);
    // The registry and this test both hold the instance, so both have to let go before the timer
    // comes due. A timer that kept the object alive would add a third entry to heard.
    ExtensionRegistry::resetForTests();
    instance.reset();
    advance(500);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ScriptedExtensionTest, ChannelScriptFiles) {
    EXPECT_TRUE(ScriptedExtension::registerScriptFile(zavtest::sourceDir() + "/tests/data/channels/qihoo.json"));
    auto cls = asExtension(ExtensionRegistry::lookUp("com.pelvan.ext.qh360.main::MainExtension"));
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls->member("QH360_FUNCTION_LOGIN").asString(), "qh360_login");

    testing::internal::CaptureStderr();
    // Both kinds of bad script answer false without throwing: a file that is not there, and JSON
    // without the "classes" member.
    EXPECT_FALSE(ScriptedExtension::registerScriptFile(zavtest::sourceDir() + "/tests/data/channels/none.json"));
    EXPECT_FALSE(ScriptedExtension::registerScript(platform::Json::parse(R"({"class": {}})")));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be read"), std::string::npos);
}

}  // namespace
