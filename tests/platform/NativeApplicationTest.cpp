// The application object's own events: invoke and exiting listeners in the order added, removal,
// a listener added while an event is sent, and leaving through the host's exit handler.
#include "platform/NativeApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::NativeApplication;

class NativeApplicationTest : public ::testing::Test {
protected:
    void TearDown() override { NativeApplication::resetForTests(); }
    std::vector<std::string> heard;
};

TEST_F(NativeApplicationTest, ListenersHearTheirKindInOrder) {
    const auto first = NativeApplication::addInvokeListener([this](const platform::InvokeEvent& e) {
        heard.push_back("1 " + e.reason + (e.arguments.empty() ? "" : " " + e.arguments[0]));
        // Added while the event is sent: hears the next one only.
        NativeApplication::addInvokeListener([this](const platform::InvokeEvent&) { heard.push_back("late"); });
    });
    NativeApplication::addExitingListener([this] { heard.push_back("exiting"); });
    NativeApplication::addInvokeListener([this](const platform::InvokeEvent&) { heard.push_back("2"); });
    NativeApplication::dispatchInvoke({"openUrl", {"zav://x"}});
    EXPECT_EQ(heard, (std::vector<std::string>{"1 openUrl zav://x", "2"}));
    heard.clear();
    NativeApplication::removeEventListener(first);
    NativeApplication::removeEventListener(9999);   // unknown: nothing
    NativeApplication::dispatchInvoke({});
    NativeApplication::dispatchExiting();
    EXPECT_EQ(heard, (std::vector<std::string>{"2", "late", "exiting"}));
}

TEST_F(NativeApplicationTest, ExitGoesToTheHostOrIsOnlyLogged) {
    testing::internal::CaptureStderr();
    NativeApplication::exit(0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("exit 0 requested"), std::string::npos);
    int code = -1;
    NativeApplication::setExitHandler([&code](int c) { code = c; });
    NativeApplication::exit(3);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(NativeApplication::exitCount(), 2);
}

}  // namespace
