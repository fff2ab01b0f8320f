// The device's alert: what reaches the shower, only the pressed button's callback runs, and
// without a desktop nothing is shown and nothing runs.
#include "platform/NativeAlert.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/DesktopOpener.h"
#include "platform/utils/Trace.h"

namespace {

using platform::NativeAlert;

// Runs each alert against a shower that records the request and returns a chosen number as the
// pressed button. answer installs that shower, show then raises the alert, and shown and ran tell
// what was asked for and which callback ran. The shower and the trace handler outlive a single
// test and hold references to the fixture or to a test's locals, so the destructor drops both
// before those objects are gone.
struct NativeAlertTest : testing::Test {
    std::vector<NativeAlert::Request> shown;
    std::vector<std::string> ran;
    ~NativeAlertTest() override {
        NativeAlert::resetForTests();
        platform::utils::setTraceHandler({});
    }
    void answer(int pressed) {
        NativeAlert::setShower([this, pressed](const NativeAlert::Request& r) {
            shown.push_back(r);
            return pressed;
        });
    }
    void show(std::optional<std::string> button2) {
        NativeAlert::showAlert("T", "M", "Yes", [this] { ran.push_back("first"); }, std::move(button2),
                               [this] { ran.push_back("second"); });
    }
};

TEST_F(NativeAlertTest, OnlyThePressedButtonsCallbackRuns) {
    struct Case {
        std::optional<std::string> button2;
        int pressed;
        std::vector<std::string> ran;
    };
    // 0 presses the first button, 1 the second and -1 neither. The last case answers 1 with no
    // second button given: its callback was passed to showAlert but must not run.
    const Case cases[] = {{std::nullopt, 0, {"first"}}, {"No", 0, {"first"}}, {"No", 1, {"second"}},
                          {"No", -1, {}},               {std::nullopt, 1, {}}};
    for (const Case& c : cases) {
        shown.clear();
        ran.clear();
        answer(c.pressed);
        show(c.button2);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, "T");
        EXPECT_EQ(shown[0].message, "M");
        EXPECT_EQ(shown[0].button1, "Yes");
        EXPECT_EQ(shown[0].button2, c.button2);
        EXPECT_EQ(ran, c.ran) << c.pressed;
    }
}

TEST_F(NativeAlertTest, WithoutADesktopItIsOnlyLogged) {
    std::vector<std::string> log;
    platform::utils::setTraceHandler([&](std::string_view line) { log.emplace_back(line); });
    // Checked first, since no shower is set here and with a desktop the call would take another
    // path.
    ASSERT_FALSE(platform::DesktopOpener::desktopAvailable());
    show("No");
    EXPECT_TRUE(ran.empty());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "[Alert] no desktop; not shown: T / M");
}

}  // namespace
