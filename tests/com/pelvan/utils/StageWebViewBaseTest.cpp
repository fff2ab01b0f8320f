// The web page wrapper: shown on its stage in its rectangle only once a page has loaded, every new
// address to the owner's callback, and clear before and after loading.
#include "com/pelvan/utils/StageWebViewBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/DesktopOpener.h"
#include "platform/StageWebView.h"
#include "platform/display/Sprite.h"

namespace {

using com::pelvan::utils::StageWebViewBase;
using platform::DesktopOpener;

// The launcher is process-wide and captures this fixture, so the destructor resets it before the
// next test builds its own.
struct StageWebViewBaseTest : testing::Test {
    std::vector<std::string> opened;
    std::vector<std::string> seen;
    std::shared_ptr<platform::display::Sprite> stage = std::make_shared<platform::display::Sprite>();
    const platform::geom::Rectangle rect{10, 50, 640, 910};

    StageWebViewBaseTest() {
        // Stands in for starting a program: it keeps the arguments and reports success, so no
        // browser opens during the tests.
        DesktopOpener::setLauncher([this](const std::string&, const std::vector<std::string>& arguments) {
            opened.insert(opened.end(), arguments.begin(), arguments.end());
            return true;
        });
    }
    ~StageWebViewBaseTest() override { DesktopOpener::resetForTests(); }
    StageWebViewBase::CallBack record() {
        return [this](const std::string& location) { seen.push_back(location); };
    }
};

TEST_F(StageWebViewBaseTest, ALoadedPageIsShownInItsRectangleAndItsAddressesGoToTheOwner) {
    StageWebViewBase web(stage, "https://example.test/a", rect, record());
    ASSERT_TRUE(web.mStageWebView);
    // The address reaches the launcher during construction, and the page already counts as loaded
    // when the constructor returns; the stage, rectangle and callback checks need no waiting.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.test/a"});
    EXPECT_EQ(web.mStageWebView->stage(), stage);
    EXPECT_EQ(web.mStageWebView->viewPort(), rect);
    EXPECT_EQ(seen, std::vector<std::string>{"https://example.test/a"});

    web.mStageWebView->loadURL("https://example.test/b");   // a link followed inside the page
    EXPECT_EQ(seen, (std::vector<std::string>{"https://example.test/a", "https://example.test/b"}));
}

TEST_F(StageWebViewBaseTest, APageThatNeverLoadsIsNeverShown) {
    StageWebViewBase web(stage, "http://example.test/pay", rect, record());
    ASSERT_TRUE(web.mStageWebView);
    // The view itself exists, but this http address reached neither the launcher nor the callback,
    // so it was never given a stage.
    EXPECT_FALSE(web.mStageWebView->stage());
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(StageWebViewBaseTest, WithoutACallbackAddressChangesAreIgnored) {
    StageWebViewBase web(stage, "https://example.test/a", rect);
    // The address changes while no callback is set; this must pass quietly and leave the page on
    // its stage.
    web.mStageWebView->loadURL("https://example.test/b");
    EXPECT_EQ(web.mStageWebView->stage(), stage);
}

TEST_F(StageWebViewBaseTest, ClearDisposesTheViewOnceAndKeepsStageAndRectangle) {
    StageWebViewBase web(stage, "https://example.test/a", rect, record());
    // A second reference keeps the view alive, so it can still be examined after clear has dropped
    // the wrapper's own.
    auto view = web.mStageWebView;
    web.clear();
    EXPECT_TRUE(view->disposed());
    EXPECT_FALSE(view->hasEventListener(platform::StageWebView::LOCATION_CHANGE));
    EXPECT_FALSE(view->hasEventListener(platform::StageWebView::COMPLETE));
    EXPECT_FALSE(web.mStageWebView);
    EXPECT_FALSE(web.mCallBack);
    // The wrapper holds the stage weakly, so lock succeeds here because the fixture still owns it.
    EXPECT_EQ(web.mStage.lock(), stage);
    EXPECT_EQ(web.mRec, rect);
    web.clear();   // nothing more
    EXPECT_FALSE(web.mStageWebView);
}

}  // namespace
