// The web page over the game: the sheet and its close button on the native stage, the page's
// rectangle below the bar, one page at a time, the close button, and nothing without an engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/utils/StageWebViewBase.h"
#include "engine/support/RecordingEngine.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "platform/DesktopOpener.h"
#include "platform/StageWebView.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/text/TextField.h"
#include "support/FakeOpener.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;

// The full screen is 800 by 1200 while the stage is 640 by 960, and the two engine scales differ,
// so a rectangle worked out from the wrong size or the wrong axis gives a number the tests can
// tell apart.
struct WebViewTest : testing::Test {
    zavtest::RecordingEngine gpu;
    std::vector<std::string> opened;

    WebViewTest() {
        GlobalData::resetForTests();
        // The deleter does nothing because gpu goes on owning the engine. With the default one,
        // letting go of this pointer would delete the engine a second time.
        GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(gpu.engine.get(), [](engine::core::Engine*) {});
        GlobalData::s_fullScreenWidth = 800;
        GlobalData::s_fullScreenHeight = 1200;
        GlobalData::s_isNotFullScreenX = 20;
        GlobalData::s_mStageWidth = 640;
        GlobalData::s_mStageHeight = 960;
        GlobalData::s_mStage_Engine_w = 1.2;
        GlobalData::s_mStage_Engine_h = 1.25;
        art::SymbolRegistry::registerSymbol(GlobalFunction::WEB_CLOSE_SYMBOL, [] {
            auto button = std::make_shared<platform::display::Sprite>();
            button->graphics().beginFill(0xFFFFFF);
            button->graphics().drawRect(0, 0, 30, 20);
            button->graphics().endFill();
            return art::SymbolRegistry::Instance(std::shared_ptr<platform::display::DisplayObject>(button));
        });
        // Addresses are recorded instead of starting a program, and returning true reports a
        // successful start. The lambda holds this fixture, so the destructor has to take it out of
        // the static opener again.
        platform::DesktopOpener::setLauncher([this](const std::string&, const std::vector<std::string>& arguments) {
            opened.insert(opened.end(), arguments.begin(), arguments.end());
            return true;
        });
    }
    ~WebViewTest() override {
        // The page goes first, while the engine and the symbols it was built from are still
        // registered. The resets after it clear static state that would otherwise reach the next
        // test.
        GlobalFunction::delWebView();
        platform::DesktopOpener::resetForTests();
        art::SymbolRegistry::resetForTests();
        GlobalData::resetForTests();
    }
    platform::display::Sprite& nativeStage() { return gpu.engine->nativeStage()->stageRoot(); }
    // Each comparison adds 0 or 1, so a second sheet stacked on the first shows as 2, which a
    // lookup by name would hide.
    int sheets() {
        int n = 0;
        for (const auto& child : nativeStage().children()) n += child->name == GlobalFunction::WEB_SHEET_NAME;
        return n;
    }
    // Callers use the result without a null check, so a page has to be open when they ask for the
    // sheet.
    std::shared_ptr<platform::display::Sprite> sheet() {
        return std::dynamic_pointer_cast<platform::display::Sprite>(
            nativeStage().getChildByName(GlobalFunction::WEB_SHEET_NAME));
    }
};

TEST_F(WebViewTest, ThePageOpensBelowTheBarWithTheCloseButtonInTheBar) {
    std::vector<std::string> seen;
    GlobalFunction::setWebView("https://example.test/sign-in", [&](const std::string& url) { seen.push_back(url); });
    ASSERT_EQ(sheets(), 1);
    auto view = GlobalData::s_stageWebViewBase;
    // This is an assertion that ends the test, since the lines below go through both pointers.
    ASSERT_TRUE(view && view->mStageWebView);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.test/sign-in"});
    EXPECT_EQ(seen, std::vector<std::string>{"https://example.test/sign-in"});
    // The numbers follow from the fixture: x is the 20 set there, y is the 50-unit bar times 1.25
    // = 62.5, the width is 640 * 1.2 = 768 and the height is what remains of the screen, 1200 -
    // 62.5 = 1137.5.
    EXPECT_EQ(view->mStageWebView->viewPort(), platform::geom::Rectangle(20, 62.5, 768, 1137.5));
    EXPECT_EQ(view->mStageWebView->stage(), gpu.engine->nativeStage()->stageRootPointer());
    // The dimmed sheet covers the screen; the button sits centred in the 50-unit bar.
    EXPECT_EQ(sheet()->getBounds(sheet().get()).width, 800);
    // Bounds are taken in the sheet's own coordinates, so a position or scale on its parent does
    // not enter the result.
    EXPECT_EQ(sheet()->getBounds(sheet().get()).height, 1200);
    // The close button, then the line that says where the page went.
    ASSERT_EQ(sheet()->numChildren(), 2);
    // The order of the children matters to other tests here too: they take the button as child 0
    // and the text line as child 1.
    auto button = sheet()->getChildAt(0);
    EXPECT_EQ(button->x(), 50);
    // Centred: (50 - 20) / 2 = 15.
    EXPECT_EQ(button->y(), 15);
}

TEST_F(WebViewTest, ASecondPageReplacesTheFirst) {
    GlobalFunction::setWebView("https://example.test/1", nullptr);
    // Holding the first view keeps it alive after the replacement, so its disposed state can still
    // be read.
    auto first = GlobalData::s_stageWebViewBase->mStageWebView;
    GlobalFunction::setWebView("https://example.test/2", nullptr);
    EXPECT_EQ(sheets(), 1);
    EXPECT_TRUE(first->disposed());
    EXPECT_EQ(GlobalData::s_stageWebViewBase->mStageWebView->location(), "https://example.test/2");
}

TEST_F(WebViewTest, TheCloseButtonRemovesBothThenCallsTheCloseCallbackOnce) {
    int closed = 0;
    GlobalFunction::setWebView("https://example.test/pay", nullptr, [&] { ++closed; });
    auto view = GlobalData::s_stageWebViewBase->mStageWebView;
    // View and button are both held here because the click takes them off the stage and out of the
    // holder, and they are examined afterwards.
    auto button = sheet()->getChildAt(0);
    platform::events::Event down("mouseDown");
    button->dispatchEvent(down);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(sheets(), 0);
    EXPECT_FALSE(GlobalData::s_stageWebViewBase);
    EXPECT_TRUE(view->disposed());
    EXPECT_FALSE(button->hasEventListener("mouseDown")) << "the button let go of its listeners when it left";
}

TEST_F(WebViewTest, RemovingWithNothingOpenOnlyEmptiesTheHolderAndNothingOpensWithoutAnEngine) {
    const int children = nativeStage().numChildren();
    GlobalFunction::delWebView();
    EXPECT_FALSE(GlobalData::s_stageWebViewBase);
    EXPECT_EQ(nativeStage().numChildren(), children);

    // From here the holder, the sheet count and the recorded addresses must all stay empty:
    // without an engine the page is not handed to the browser either.
    GlobalData::s_mEngine.reset();
    GlobalFunction::setWebView("https://example.test/", nullptr);
    EXPECT_FALSE(GlobalData::s_stageWebViewBase);
    EXPECT_EQ(sheets(), 0);
    EXPECT_TRUE(opened.empty());
    GlobalFunction::webCallBack("https://example.test/anything");   // no effect
}

// The sheet's line says what became of the page: where the desktop's opener started and then
// found no browser to start, the line says the page could not be opened, with its address to open
// it elsewhere; an address the opener refuses is not offered at all.
TEST_F(WebViewTest, TheLineSaysWhatBecameOfThePage) {
    using com::pelvan::game::global::GlobalLanguageStr;
    GlobalLanguageStr::setText("99701", "The page is being opened in a browser.");
    GlobalLanguageStr::setText("99702", "The page could not be opened in a browser.");
    GlobalLanguageStr::setText("99703", "Its address, to open it elsewhere: @0");
    const auto text = [](int id) { return GlobalLanguageStr::getLanguageStr(platform::Value(id)); };
    // The line is looked up anew at each call, because every setWebView builds another sheet. The
    // odd fallback text makes a missing field plain in a failure message.
    const auto line = [this] {
        auto field = std::dynamic_pointer_cast<platform::text::TextField>(sheet()->getChildAt(1));
        return field ? field->text() : std::string("(no line)");
    };
    platform::DesktopOpener::setLauncher(nullptr);   // the system's opener: this test's own
    platform::DesktopOpener::setDesktopAvailable(true);
    zavtest::FakeOpener noBrowser(3);
    const std::string page = "https://example.test/pay?order=7";
    GlobalFunction::setWebView(page, nullptr);
    EXPECT_EQ(line().find(text(99702)), std::string::npos) << "the opener has not ended yet";
    // Whether a browser was found is known only once the opener process has ended and been
    // collected, so the line is read before and after this call.
    platform::DesktopOpener::reapChildren(true);
    EXPECT_FALSE(GlobalData::s_stageWebViewBase->mStageWebView->openedInBrowser());
    // A result of 0 from rfind with start 0 means the line begins with the failure text; the
    // address follows it.
    EXPECT_EQ(line().rfind(text(99702), 0), 0u) << line();
    EXPECT_NE(line().find(page), std::string::npos) << "where the page is";

    // The refusal shows at once, with no child process to collect. Equality, not a prefix match,
    // proves that no address was appended.
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,hi", "http://example.test/pay"}) {
        SCOPED_TRACE(refused);
        GlobalFunction::setWebView(refused, nullptr);
        EXPECT_EQ(line(), text(99702)) << "not offered to open elsewhere";
    }
    // The fixture's destructor does not clear the language texts, so this test removes its own.
    GlobalLanguageStr::resetForTests();
}

}  // namespace
