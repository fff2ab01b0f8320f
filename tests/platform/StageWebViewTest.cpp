// The desktop stand-in of the web view: an address the opener takes loads at once (address, then
// "complete"); one it refuses loads nothing; a disposed view loads nothing more.
#include "platform/StageWebView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DesktopOpener.h"
#include "platform/display/Sprite.h"

namespace {

using platform::DesktopOpener;
using platform::StageWebView;

// Stands in for the desktop with a launcher that records the addresses it is given and reports
// success, so no browser is started. loadURL passes an accepted address to that launcher, and the
// view then sends its events, which the constructor's listeners record. The launcher is
// process-wide and captures the fixture, so the destructor resets it.
struct StageWebViewTest : testing::Test {
    std::vector<std::string> opened;
    std::vector<std::string> events;
    StageWebView view;
    StageWebViewTest() {
        DesktopOpener::setLauncher([this](const std::string&, const std::vector<std::string>& arguments) {
            opened.insert(opened.end(), arguments.begin(), arguments.end());
            return true;
        });
        // Each entry holds the location as read during the event, which shows that it is already
        // set when locationChange is sent.
        for (const char* type : {StageWebView::LOCATION_CHANGE, StageWebView::COMPLETE})
            view.addEventListener(type, [this](platform::events::Event& e) { events.push_back(e.type + " " + view.location()); });
    }
    ~StageWebViewTest() override { DesktopOpener::resetForTests(); }
};

TEST_F(StageWebViewTest, AnOpenedAddressLoadsAtOnce) {
    view.loadURL("https://example.test/notice");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.test/notice"});
    EXPECT_EQ(events, (std::vector<std::string>{"locationChange https://example.test/notice",
                                                 "complete https://example.test/notice"}));
}

TEST_F(StageWebViewTest, ARefusedAddressLoadsNothing) {
    view.loadURL("file:///etc/passwd");
    // Plain http is turned down just like a file address; neither reaches the launcher.
    view.loadURL("http://example.test/");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(view.location(), "");
}

TEST_F(StageWebViewTest, ADisposedViewLoadsNothingAndLeavesItsStage) {
    // The test keeps the stage alive itself, so the empty stage() at the end comes from dispose
    // and not from a stage that has gone.
    auto stage = std::make_shared<platform::display::Sprite>();
    view.setStage(stage);
    view.dispose();
    view.loadURL("https://example.test/");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(view.stage());
}

}  // namespace
