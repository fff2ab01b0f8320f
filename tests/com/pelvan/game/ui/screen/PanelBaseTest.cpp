// The panel base: building once, clean-up at every removal, the slide-out of list rows, closing a
// pop-up by its handle, page turning by swipe, list filling and the list's visible rows, the
// overlay and backdrop, and the tab and radio bars.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "lattice/controls/ToggleButton.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "lattice/core/PropertyProxy.h"
#include "lattice/data/ListCollection.h"
#include "platform/Boxed.h"
#include "platform/text/TextFormat.h"
#include "platform/utils/Random.h"

namespace {

using namespace paneltest;
using com::pelvan::display::TabBarLattice;
using engine::events::Event;

using PanelBaseTest = PanelFixture;

// The panel is initialized once in its life, but leaving the stage takes away its bars, juggler
// and message box. Coming back doesn't build them again, so whoever shows the panel a second time
// has to set them up anew.
TEST_F(PanelBaseTest, BuildsOnceButLosesItsPartsAtEveryRemoval) {
    showPanel();
    auto items = platform::Value::newArray();
    items.push(platform::Value::newObject({{"label", "A"}, {"indexID", 0}}));
    panel->setTabBar(items);
    panel->setRadioBar(items);
    panel->setJuggler();
    panel->setTips("nothing to list");
    // The test keeps its own pointers because the panel clears its fields on removal. Through them
    // it can still see that the parts really left the display tree.
    auto box = panel->mJugglerBox;
    auto tips = panel->mTips;
    EXPECT_EQ(panel->builds, 1);

    panel->removeFromParent();
    EXPECT_EQ(panel->mTabBar, nullptr);
    EXPECT_EQ(panel->mRadioBar, nullptr);
    EXPECT_EQ(panel->mJuggler, nullptr);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(panel->mTips, nullptr);
    EXPECT_EQ(tips->parent(), nullptr);
    EXPECT_EQ(panel->numChildren(), 1) << "only the panel's own quad is left";

    show(panel);
    EXPECT_EQ(panel->builds, 1);
    EXPECT_FALSE(panel->isDisposed());
}

// The box sits 40 below the centre of the area: with a height of 50 it would be at (850 - 50) / 2
// + 40 = 440. Its text spans the 640 that the fixture sets as the stage width in GlobalData, not
// the 400 of the engine's stage.
TEST_F(PanelBaseTest, TheMessageBoxIsCentredBelowTheMiddleOfTheCentreArea) {
    GlobalData::s_center_height = 850;
    panel->setTips("first");
    auto first = panel->mTips;
    panel->setTips("no heroes yet");
    EXPECT_EQ(first->parent(), nullptr) << "a new message replaces the old one";
    ASSERT_EQ(panel->mTips->numChildren(), 1);
    auto text = std::dynamic_pointer_cast<engine::text::TextField>(panel->mTips->getChildAt(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "no heroes yet");
    EXPECT_DOUBLE_EQ(text->width(), 640);
    EXPECT_DOUBLE_EQ(panel->mTips->y(), (850 - panel->mTips->height()) / 2 + 40);
    EXPECT_DOUBLE_EQ(panel->mTips->x(), 0);
    panel->delTips();
    // The second call finds no box and must do nothing, so callers needn't ask first whether a
    // message is showing.
    panel->delTips();
    EXPECT_EQ(panel->mTips, nullptr);
}

// Both ways of closing hand mPop_currID to the host. The first comes before a handle was given and
// passes the default of -1; the second passes 1003.
TEST_F(PanelBaseTest, ClosingGoesThroughTheHostWithThePanelsHandle) {
    panel->onTRIGGERED_closePanel(nullptr);
    panel->mPop_currID = 1003;
    panel->onCLOSE_PANEL_SELF();
    EXPECT_EQ(closed, (std::vector<int>{-1, 1003}));
}

TEST_F(PanelBaseTest, WithoutHostSlotsPopUpsGoThroughTheRoot) {
    // Takes out the slot that the fixture installed, which leaves PanelPopHost with its fallback
    // to the game's root object.
    PanelPopHost::resetForTests();
    EXPECT_EQ(PanelPopHost::open(panel), -1) << "no slot and no root";
    PanelPopHost::close(-1);  // nothing to close, no failure
    auto game = std::make_shared<com::pelvan::game::Game>();
    GlobalData::s_mGameClassObject = game;
    EXPECT_EQ(PanelPopHost::open(panel), game->openPopForPanel(panel)) << "the root's answer";
    PanelPopHost::close(-1);  // the root closes every pop-up it hosts (none here)
    GlobalData::s_mGameClassObject.reset();
}

// The call switches touches off for the children present at that moment and sets no lasting rule.
// Children added later take touches again, so it belongs after the panel's content is in place.
TEST_F(PanelBaseTest, MouseChildrenTouchesOnlyTheChildrenThere) {
    auto before = std::make_shared<engine::display::Sprite>();
    panel->addChild(before);
    panel->mouseChildren();
    auto after = std::make_shared<engine::display::Sprite>();
    panel->addChild(after);
    EXPECT_FALSE(before->touchable());
    EXPECT_TRUE(after->touchable());
}

// clear() resets the fields but removes nothing from the display. A caller that also wants the
// header gone has to remove it before the call, while the panel still knows it.
TEST_F(PanelBaseTest, ClearForgetsReferencesButLeavesTheTree) {
    auto header = std::make_shared<engine::display::Sprite>();
    panel->addChild(header);
    panel->mDis_header = header;
    panel->mStatus_back = "status_normal";
    panel->clear();
    EXPECT_EQ(panel->mDis_header, nullptr);
    EXPECT_EQ(panel->mStatus_back, "");
    EXPECT_EQ(header->parent(), panel.get());
}

// A swipe turns the page when it goes more than 150 sideways and not more than 50 down. So (-151,
// 50) gives -1 and (151, 0) gives 1, while 150 is too short and (151, 51) is too steep. The sign
// follows the finger: left is -1, right is 1.
TEST_F(PanelBaseTest, SwipesTurnPagesOnlyPastTheThreshold) {
    showPanel();
    std::vector<int> pages;
    panel->open_PageNext([&pages](int p) { pages.push_back(p); });
    struct Case {
        double dx, dy;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {-151, 50, {-1}}, {-150, 0, {}}, {151, 0, {1}}, {151, 51, {}}, {150, -20, {}},
    };
    for (const auto& c : cases) {
        pages.clear();
        down(200, 100);
        move(200 + c.dx / 2, 100 + c.dy / 2);
        up(200 + c.dx, 100 + c.dy);
        EXPECT_EQ(pages, c.expected) << "dx " << c.dx << " dy " << c.dy;
    }
    panel->removeFromParent();  // page turning stops at the removal
    show(panel);
    pages.clear();
    // This swipe covers 180 to the left, well past the threshold, so the empty list shows that the
    // handler is gone and not that the swipe was too short.
    down(200, 100);
    up(20, 100);
    EXPECT_TRUE(pages.empty());
}

// ---- Slide-out ----

struct OutUITest : PanelFixture {
    std::shared_ptr<lattice::controls::List> list = std::make_shared<lattice::controls::List>();
    int calls = 0;
    // Makes the continuation given to outUI(). The tests count its runs because a caller's next
    // step must happen once, neither lost nor repeated.
    PanelBase::Callback counter() {
        return [this] { ++calls; };
    }
    // Puts a list of sliding rows on the shown panel and sets the two flags outUI() starts from.
    // Rows are 40 high in a list of 200, so three rows take 120 and all have a renderer that can
    // slide.
    void showList(int rows) {
        zavtest::TestItemRenderer::rowHeight = 40;
        list->setItemRendererType(SlidingRow::type());
        list->setDataProvider(zavtest::records(rows));
        list->setSize(100, 200);
        panel->mList = list;
        panel->addChild(list);
        show(panel);
        panel->isReady = true;
        panel->isOut = true;
    }
};

// In these three cases outUI() calls the continuation before it returns, and no row slides. isOut
// is cleared in each of them. isReady is cleared by the running tutorial but kept with an empty
// list.
TEST_F(OutUITest, ContinuesAtOnceWithoutRowsToSlide) {
    struct Case {
        const char* what;
        std::string guide;
        bool ready;
        int rows;
        bool readyAfter;
    };
    for (const auto& c : {Case{"a tutorial runs", "A", true, 3, false}, Case{"not ready", "", false, 3, false},
                          Case{"an empty list", "", true, 0, true}}) {
        GlobalData::s_currentGuide = c.guide;
        showList(c.rows);
        // showList() has just set the flag to true, so the case's own value has to be put in after
        // it.
        panel->isReady = c.ready;
        calls = 0;
        panel->outUI(counter());
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_EQ(SlidingRow::slides, 0) << c.what;
        EXPECT_FALSE(panel->isOut) << c.what;
        EXPECT_EQ(panel->isReady, c.readyAfter) << c.what;
        // Waits longer than a slide takes, to catch a continuation that would be called a second
        // time by a late tween.
        frame(300);
        EXPECT_EQ(calls, 1) << c.what;
        panel->removeFromParent();
    }
    // The guide is static text, and a value left in it would make outUI() skip the slide in a
    // later test.
    GlobalData::s_currentGuide.clear();
}

// The rows start sliding inside the call, and the continuation waits for the tween. The second
// call comes at 100 ms. At 250 ms nothing has run, since the new wait is 150 ms old; at 350 ms the
// second continuation has run once and the first not at all.
TEST_F(OutUITest, SlidesEachRowOutThenContinuesOnceAfterTheTween) {
    showList(3);
    panel->outUI(counter());
    EXPECT_EQ(SlidingRow::slides, 3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(panel->isOut);
    int second = 0;
    frame(100);
    panel->outUI([&second] { ++second; });  // replaces the pending continuation
    frame(150);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(second, 0);
    frame(100);
    EXPECT_EQ(calls, 0) << "the first continuation was dropped";
    EXPECT_EQ(second, 1);
}

// ---- List filling ----

struct ListFillTest : PanelFixture {
    std::shared_ptr<lattice::controls::List> list = std::make_shared<lattice::controls::List>();
    // An empty list of 200 with rows of 40, so five rows fill it. The renderer counts are static
    // and are reset here, because one of the tests below checks how many were built.
    ListFillTest() {
        zavtest::TestItemRenderer::resetCounts();
        zavtest::TestItemRenderer::rowHeight = 40;
        list->setDataProvider(std::make_shared<lattice::data::ListCollection>(platform::Value::newArray()));
        list->setSize(100, 200);
        panel->mList = list;
        panel->addChild(list);
        show(panel);
    }
    platform::Value rows(int count) {
        auto a = platform::Value::newArray();
        for (int i = 0; i < count; ++i) a.push(platform::Value::newObject({{"id", i}}));
        return a;
    }
};

// A null list makes setListTimer() fill the panel's own mList. A step of 12 scrolls and is then
// used up, leaving mListStep at 0. A step of -1 doesn't scroll and stays in the field, and 0
// doesn't scroll either.
TEST_F(ListFillTest, SetListTimerScrollsOnlyToAPositiveStep) {
    struct Case {
        double step;
        int listStep;
        bool scrolls;
    };
    for (const auto& c : {Case{12, 0, true}, Case{-1, -1, false}, Case{0, 0, false}}) {
        // Goes back to the top and lets a frame apply it. Otherwise the position reached with step
        // 12 would look like a scroll in the cases after it.
        list->setVerticalScrollPosition(0);
        frame();
        panel->setListTimer(nullptr, rows(30), zavtest::TestItemRenderer::type(), false, c.step);
        frame();
        EXPECT_EQ(panel->mListStep, c.listStep) << c.step;
        EXPECT_EQ(list->verticalScrollPosition() > 0, c.scrolls) << c.step;
        EXPECT_EQ(list->dataProvider()->length(), 30);
    }
}

TEST_F(ListFillTest, SetListHDataScrollsToTheTopForStepZero) {
    panel->setListHData(list, rows(30), zavtest::TestItemRenderer::type(), true, 12);
    frame();
    // The list has to be away from the top here, or ending at 0 below would prove nothing.
    ASSERT_GT(list->verticalScrollPosition(), 0);
    panel->setListHData(list, rows(30), zavtest::TestItemRenderer::type(), true, 0);
    frame();
    EXPECT_EQ(list->verticalScrollPosition(), 0);
    EXPECT_EQ(panel->mPageNum, nullptr) << "the direct filler shows no count";
    // The call with no list has to return without failing. Nothing is checked after it.
    panel->setListHData(nullptr, rows(3), zavtest::TestItemRenderer::type());
}

// Five rows of 40 fill the 200, and a sixth may be partly in view. The count of renderers built is
// checked beside the active ones, so building a renderer per record and dropping most of them
// would fail too.
TEST_F(ListFillTest, AThousandRecordsGetRenderersOnlyForTheVisibleRows) {
    panel->setListTimer(list, rows(1000), zavtest::TestItemRenderer::type(), false);
    frame();
    EXPECT_EQ(list->dataProvider()->length(), 1000);
    EXPECT_LE(list->dataViewPort()->activeRenderers().size(), 6u);
    EXPECT_LE(zavtest::TestItemRenderer::built, 6);
}

// The step is called by hand, without its timer. Of 12 records it adds 5, 5 and 2. Reaching the
// last record doesn't end the batch yet: the fourth step finds nothing left, and it is the one
// that clears the array and the index.
TEST_F(ListFillTest, TheBatchStepAddsFiveItemsAtATimeThenFinishes) {
    panel->mTimerArr = rows(12);
    std::vector<int> lengths;
    for (int i = 0; i < 4; ++i) {
        panel->processNext();
        lengths.push_back(list->dataProvider()->length());
    }
    EXPECT_EQ(lengths, (std::vector<int>{5, 10, 12, 12}));
    EXPECT_TRUE(panel->mTimerArr.isNull()) << "the fourth step finished the batch";
    EXPECT_EQ(panel->mTimerArrIndex, 0u);
}

// ---- Pop-up frames ----

// A title whose text measures a chosen width.
class MeasuredTitle : public com::pelvan::game::ui::element::ZAV_TextField {
public:
    explicit MeasuredTitle(double w) : ZAV_TextField("t", 640, 46), w(w) {}
    // The title bar takes its width from these bounds. A fixed answer keeps the expected positions
    // free of the font's real measurements.
    platform::geom::Rectangle textBounds() override { return platform::geom::Rectangle(0, 0, w, 30); }
    double w;
};

struct FrameTest : PanelFixture {
    // The frame looks up its parts by these names, so the pictures must be there before
    // setPopPanelBg() runs. Their sizes enter the results: the 40 of the button picture is part of
    // the close button's expected position.
    FrameTest() {
        addPicture("UI_bg_9slice_1_0000", 300, 300);
        addPicture("UI_bg_9slice_0_0000", 300, 200);
        addPicture("UI_bg_9slice_3_0000", 200, 50);
        addPicture("UI_bg_9slice_2_0000", 30, 30);
        addPicture("UI_btn_9slice_0000", 40, 40);
        addPicture("UI_regist_btn_3_0000", 50, 50);
        show(panel);
    }
    // Puts a title of the given text width in place of the frame's own.
    void measuredTitle(double w) {
        // Works only after setPopPanelBg(), since the frame's own title must exist to be replaced.
        // The bar keeps its old size until layoutPopPanelBaseUI() runs.
        panel->mTxt_titile->removeFromParent(true);
        panel->mTxt_titile = std::make_shared<MeasuredTitle>(w);
        panel->addChild(panel->mTxt_titile);
    }
};

// The bar is the text's width plus 90, but at least 100, and is centred in 640. A text of 50 gives
// 140 at (640 - 140) / 2 = 250. A text of 5 would give 95, so the minimum of 100 applies, at 270.
TEST_F(FrameTest, TheTitleBarFollowsTheTitleWithAMinimumAndTheCloseButtonGrowsItsHitArea) {
    panel->setPopPanelBg();
    EXPECT_DOUBLE_EQ(panel->mImg9_baseBg->width(), 640);
    EXPECT_DOUBLE_EQ(panel->mImg9_baseBg->height(), 730);
    EXPECT_DOUBLE_EQ(panel->_width, 640);
    EXPECT_DOUBLE_EQ(panel->_height, 730);
    // An empty title leaves every part where it was made until the panel lays the frame out.
    using Part = std::shared_ptr<engine::display::DisplayObject>;
    for (const Part& part : std::vector<Part>{panel->mImg3_title, panel->mImg_titleGrainR, panel->mBtn_close}) {
        EXPECT_DOUBLE_EQ(part->x(), 0);
        EXPECT_DOUBLE_EQ(part->y(), 0);
    }
    struct Case {
        double textW, barW, barX;
    };
    for (const auto& c : {Case{50, 140, 250}, Case{5, 100, 270}}) {
        measuredTitle(c.textW);
        panel->layoutPopPanelBaseUI();
        EXPECT_DOUBLE_EQ(panel->mImg3_title->width(), c.barW) << c.textW;
        EXPECT_DOUBLE_EQ(panel->mImg3_title->x(), c.barX) << c.textW;
        EXPECT_DOUBLE_EQ(panel->mImg3_title->y(), 12);
        EXPECT_DOUBLE_EQ(panel->mTxt_titile->y(), 12);
    }
    EXPECT_DOUBLE_EQ(panel->mImg_titleGrainL->x(), 15);
    EXPECT_DOUBLE_EQ(panel->mImg_titleGrainR->x(), 625);
    // The right ornament is mirrored around its own x. It therefore stands at its outer edge, 640
    // - 15 = 625, and reaches inwards as the left one does from 15.
    EXPECT_DOUBLE_EQ(panel->mImg_titleGrainR->scaleX(), -1);
    auto& close = panel->mBtn_close;
    EXPECT_DOUBLE_EQ(close->x(), 640 - 40 - 15);  // the button's picture is 40 x 40
    EXPECT_DOUBLE_EQ(close->y(), 10);
    // The hit area reaches 100 beyond the button on each side, and 25 above and below.
    struct Probe {
        double x, y;
        bool hits;
    };
    // The button covers x 585 to 625 and y 10 to 50, so its hit area runs from 485 to 725 and from
    // -15 to 75. The probes lie one unit inside these edges, and one outside at the left and at
    // the bottom.
    for (const auto& p : {Probe{585 - 99, 30, true}, Probe{625 + 99, 30, true}, Probe{600, 10 - 24, true},
                          Probe{600, 50 + 24, true}, Probe{585 - 101, 30, false}, Probe{600, 50 + 26, false}}) {
        // Asks the panel directly and doesn't send a touch, since some of these points lie outside
        // the 400 x 300 stage.
        auto* hit = panel->hitTest(platform::geom::Point(p.x, p.y), true);
        // The hit may be the button or a part directly inside it, and both count as the button.
        const bool onButton = hit && (hit == close.get() || hit->parent() == close.get());
        EXPECT_EQ(onButton, p.hits) << p.x << ", " << p.y;
    }
    close->dispatchEventWith(Event::TRIGGERED, true);
    EXPECT_EQ(closed, std::vector<int>{-1}) << "the close button closes the pop-up";
}

// A frame wider than the 640 stage is still centred, so its x is (640 - 730) / 2 = -45 and it
// sticks out by 45 on both sides. The hidden close button is made and placed all the same, 20 in
// from the board's right edge. No title bar is made, although a text is passed.
TEST_F(FrameTest, TheInformationFrameIsWideAndAHiddenCloseButtonStays) {
    panel->setPopInforBg("ignored", 730, 640, false);
    EXPECT_DOUBLE_EQ(panel->mImg9_baseBg->width(), 730);
    EXPECT_DOUBLE_EQ(panel->mImg9_baseBg->height(), 640);
    EXPECT_DOUBLE_EQ(panel->mImg9_baseBg->x(), -45);
    ASSERT_NE(panel->mBtn_close, nullptr);
    EXPECT_FALSE(panel->mBtn_close->visible());
    EXPECT_DOUBLE_EQ(panel->mBtn_close->x(), -45 + 730 - panel->mBtn_close->width() - 20);
    EXPECT_DOUBLE_EQ(panel->mBtn_close->y(), 20);
    EXPECT_EQ(panel->mImg3_title, nullptr);

    auto board = panel->mImg9_baseBg;
    panel->delPopPanelBg();
    EXPECT_EQ(board->parent(), nullptr);
    EXPECT_EQ(panel->mImg9_baseBg, nullptr);
    EXPECT_EQ(panel->mBtn_close, nullptr);
    EXPECT_EQ(panel->numChildren(), 0);
}

// The frame goes with the removal from the stage, just as the bars and the message box do. A panel
// that is shown again has to call setPopPanelBg() again.
TEST_F(FrameTest, AFramedPanelLosesItsFrameWhenItLeavesTheStage) {
    panel->setPopPanelBg("Title", 400, 500);
    EXPECT_NE(panel->mTxt_titile, nullptr);
    panel->removeFromParent();
    EXPECT_EQ(panel->mImg9_baseBg, nullptr);
    EXPECT_EQ(panel->mTxt_titile, nullptr);
    EXPECT_EQ(panel->numChildren(), 0);
}

// ---- Count widget ----

struct CountTest : PanelFixture {
    CountTest() {
        addPicture("UI_tag_warn_0_0000", 24, 24);
        addPicture("UI_bg_time_bar_0000", 100, 30);
        com::pelvan::game::global::GlobalLanguageStr::setText("90525", "Heroes @0/@1");
    }
    ~CountTest() override { com::pelvan::game::global::GlobalLanguageStr::resetForTests(); }
    // A player with `heroes` heroes and room for `capacity`.
    void player(int heroes, int capacity) {
        auto avatars = platform::Value::newObject();
        // The hero count is the number of entries in "avatars" and the capacity is "avatar_len",
        // so empty objects under different names are enough.
        for (int i = 0; i < heroes; ++i) avatars.set("h" + std::to_string(i), platform::Value::newObject());
        GlobalData::s_userData(platform::Value::newObject(
            {{"avatars", avatars}, {"attrs", platform::Value::newObject({{"avatar_len", capacity}})}}));
    }
};

TEST_F(CountTest, TheCountShowsHeroesOverCapacityUnlessTheCallerGivesBoth) {
    player(7, 60);
    GlobalData::s_center_height_curr = 850;
    panel->setPageNumXY("x");  // no widget yet: nothing
    EXPECT_EQ(panel->mPageNum, nullptr);
    // Filling a list also creates the count widget. That step doesn't depend on having a list,
    // since the widget reads its numbers from the player record.
    panel->setListTimer(nullptr, platform::Value::newArray(), nullptr);  // no list: still the count
    ASSERT_NE(panel->mPageNum, nullptr);
    auto widget = panel->mPageNum;
    EXPECT_EQ(widget->textRenderer()->text(), "7/60");
    // Showing the count also stores the number of heroes in GlobalData, where other code can read
    // it.
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 7);
    EXPECT_DOUBLE_EQ(widget->x(), 10);
    // The sum comes to 731 less the widget's height, cut to a whole pixel. A height of 30 would
    // put the widget at 701.
    EXPECT_DOUBLE_EQ(widget->y(), std::trunc(850 - 121 - widget->height() + 10 - 8));

    struct Case {
        platform::Value cfg;
        int x, y;
        const char* text;
        double placedY;
    };
    // "m" is the number shown and "d" the capacity. A "d" of 0 means none was given, so the
    // player's 60 is used and the text is 3/60; with 5 it is 3/5. The x of 200 has no effect,
    // while y is taken as given.
    const std::vector<Case> cases = {
        {platform::Value::newObject({{"m", 3}, {"d", 0}}), 0, 40, "Heroes 3/60", 40},
        {platform::Value::newObject({{"m", 3}, {"d", 5}}), 200, 41, "Heroes 3/5", 41},
    };
    for (const auto& c : cases) {
        panel->setPageNum();
        EXPECT_EQ(panel->mPageNum, widget) << "an existing widget stays";
        panel->setPageNumXY("Heroes ", c.cfg, c.x, c.y);
        EXPECT_EQ(widget->textRenderer()->text(), c.text);
        EXPECT_DOUBLE_EQ(widget->x(), 10) << "x never moves";
        EXPECT_DOUBLE_EQ(widget->y(), c.placedY);
        // Placing the widget also brings it to the front, so content added to the panel since then
        // doesn't cover it.
        EXPECT_EQ(panel->getChildAt(panel->numChildren() - 1), widget);
    }
}

// The count turns red when it exceeds the capacity, not when it reaches it: 61/60 is red and 60/60
// is not. The coloured numbers need their own HTML field, _txt_num, while the widget itself is
// left with the bare label.
TEST_F(CountTest, TheColouredCountTurnsRedOverCapacity) {
    struct Case {
        int heroes;
        bool red;
    };
    for (const auto& c : {Case{61, true}, Case{60, false}}) {
        player(c.heroes, 60);
        panel->setPageNum();
        panel->setPageColorNumXY("Heroes", platform::Value::null(), 0, 100);
        ASSERT_NE(panel->_txt_num, nullptr);
        const std::string html = panel->_txt_num->text();
        EXPECT_EQ(html.find("#d23939") != std::string::npos, c.red) << html;
        EXPECT_NE(html.find("Heroes " + std::to_string(c.heroes) + "/60"), std::string::npos) << html;
        EXPECT_EQ(panel->mPageNum->textRenderer()->text(), "Heroes");
        EXPECT_DOUBLE_EQ(panel->_txt_num->x(), 145);
        EXPECT_DOUBLE_EQ(panel->_txt_num->y(), 100);
        EXPECT_EQ(panel->_txt_num->parent(), panel.get());
    }
    auto count = panel->_txt_num;
    // Removing the widget must take the coloured field along. That field is a child of the panel
    // and not of the widget, so it would otherwise stay on the screen.
    panel->delPageNum();
    EXPECT_EQ(panel->mPageNum, nullptr);
    EXPECT_EQ(count->parent(), nullptr);
}

// ---- Overlay and backdrop ----

TEST_F(PanelBaseTest, TheBackdropIsReplacedAndTheOverlayDisposed) {
    // A child that is there first, so that finding the backdrop at index 0 shows it was put behind
    // existing content. It also makes the count of 2 below mean one child and a single backdrop.
    panel->addChild(std::make_shared<engine::display::Sprite>());
    panel->setPopBg(640, 960);
    auto first = panel->mPopBg;
    panel->setPopBg(300, 200);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(panel->getChildAt(0), panel->mPopBg);
    EXPECT_EQ(panel->numChildren(), 2);
    EXPECT_DOUBLE_EQ(panel->mPopBg->width(), 300);
    EXPECT_DOUBLE_EQ(panel->mPopBg->alpha(), 0.75);

    panel->closePop();  // no overlay: only the field
    auto header = std::make_shared<engine::display::Sprite>();
    panel->addChild(header);
    panel->mDis_header = header;
    auto overlay = std::make_shared<engine::display::Sprite>();
    // The inner sprite is there to show disposal later: an overlay that was merely taken off the
    // panel would still have it.
    overlay->addChild(std::make_shared<engine::display::Sprite>());
    // With the flag set, openPop() adds the overlay and keeps the header above it, so the header
    // stays visible and usable while the overlay is open.
    panel->openPop(overlay, true);
    EXPECT_EQ(panel->getChildAt(panel->numChildren() - 1), header);
    EXPECT_EQ(panel->getChildAt(panel->numChildren() - 2), overlay);
    // Opening a second overlay disposes of the first one, children included, so an overlay that
    // was replaced can't be shown again.
    panel->openPop(std::make_shared<engine::display::Sprite>());
    EXPECT_EQ(overlay->parent(), nullptr);
    EXPECT_EQ(overlay->numChildren(), 0);
    EXPECT_EQ(panel->mPop->parent(), nullptr) << "without the header flag the caller places it";
}

// ---- Clip decoration ----

TEST_F(PanelBaseTest, TheClipDecorationReplacesTheEarlierOne) {
    // Two frames for each of the two clips, since a clip collects its pictures by the start of
    // their names.
    for (const char* name : {"UI_movieClip_fire_0000", "UI_movieClip_fire_0001", "UI_movieClip_gem_0000",
                             "UI_movieClip_gem_0001"})
        addPicture(name, 20, 20);
    // Random values are pinned while the clips are made, so both builds come out the same. The
    // real source is put back right after the second build.
    platform::utils::setRandomSourceForTests([] { return 0.75; });
    auto rulers = std::make_shared<engine::display::Sprite>();
    rulers->setY(500);  // no height: the frame's top is 500 - 480
    show(panel);
    panel->setJuggler_clipA(rulers.get());
    auto firstBox = panel->mJugglerBox;
    panel->setJuggler_clipA(rulers.get());
    platform::utils::setRandomSourceForTests(nullptr);

    EXPECT_EQ(firstBox->parent(), nullptr);
    ASSERT_EQ(panel->mJugglerBox->numChildren(), 6);
    int clips = 0, tweened = 0;
    for (const auto& child : panel->mJugglerBox->children()) {
        // Adds 1 for each child that the juggler plays as a clip. The line after it counts the
        // children that a tween acts on, which is a separate entry in the juggler.
        clips += panel->mJuggler->contains(dynamic_cast<engine::display::MovieClip*>(child.get()));
        tweened += panel->mJuggler->containsTweens(platform::Value(child));
    }
    EXPECT_EQ(clips, 6) << "every clip plays on the panel's juggler";
    EXPECT_EQ(tweened, 4) << "only the fires grow in";
    struct Place {
        double x, y, scaleX, scaleY;
    };
    // The state right after building, before a frame has run. The frame's top is at 20, so the
    // first fire at 532 is 512 below it. The four fires start at scale 0, and the two gems have
    // their full size at once, the right one mirrored by its scale of -2.
    const Place before[] = {{171, 532, 0, 0}, {472, 532, 0, 0}, {222, 517, 0, 0},
                            {421, 517, 0, 0}, {108, 519, 2, 2}, {532, 519, -2, 2}};
    for (int i = 0; i < 6; ++i) {
        auto clip = panel->mJugglerBox->getChildAt(i);
        EXPECT_DOUBLE_EQ(clip->x(), before[i].x) << i;
        EXPECT_DOUBLE_EQ(clip->y(), before[i].y) << i;
        EXPECT_DOUBLE_EQ(clip->scaleX(), before[i].scaleX) << i;
        EXPECT_DOUBLE_EQ(clip->scaleY(), before[i].scaleY) << i;
    }
    // One second is longer than the fires need to grow, so they must have reached their final
    // scales: 2 for the first pair and 1.7 for the second.
    frame(1000);  // the panel's juggler runs on its own enter-frame events
    const double grown[] = {2, 2, 1.7, 1.7};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(panel->mJugglerBox->getChildAt(i)->scaleX(), grown[i], 1e-9) << i;
        EXPECT_NEAR(panel->mJugglerBox->getChildAt(i)->scaleY(), grown[i], 1e-9) << i;
    }
    panel->removeFromParent();
    EXPECT_EQ(panel->mJuggler, nullptr) << "the clips stop with the removal";
}

// ---- Tab and radio bars ----

struct TabBarTest : PanelFixture {
    platform::Value items = platform::Value::newArray();
    std::vector<std::string> calls;
    TabBarTest() {
        for (int i = 0; i < 3; ++i)
            items.push(platform::Value::newObject({{"label", std::string(1, char('A' + i))}, {"indexID", i}}));
        // Every style takes its skins from these names, so all of them are registered. They
        // measure 120 x 60, which differs from the tab widths that the tests ask for.
        for (const char* name : {"UI_tab_defaultSkin_0_0000", "UI_tab_selectedSkin_0_0000", "UI_tab_disabledSkin_0_0000",
                                 "UI_small_tab_defaultSkin_0_0000", "UI_small_tab_selectedSkin_0_0000",
                                 "UI_small_tab_disabledSkin_0_0000", "UI_elite_btn_0000", "UI_elite_btn_0001",
                                 "UI_elite_btn_0002", "UI_elite_btn_0003", "UI_tab_radio_0000", "UI_tab_radio_0001",
                                 "UI_tab_radio_0002"})
            addPicture(name, 120, 60);
        // Has to be set before a bar is made, because the tabs create their labels through it.
        // FormatLabel accepts any value as "textFormat", so the formats can be set without a real
        // text renderer.
        lattice::core::LatticeControl::defaultTextRendererFactory = [] { return std::make_shared<FormatLabel>(); };
        show(panel);
    }
    // Writes down the recorded index and the bar's index at the moment of the call. The panel
    // updates tabBarSelectedIndex after the callback, so a callback can still see which tab was
    // left: moving from 0 to 2 gives "0->2".
    PanelBase::EventCallback recorder() {
        return [this](Event*) {
            calls.push_back(std::to_string(panel->tabBarSelectedIndex) + "->" +
                            std::to_string(panel->mTabBar->selectedIndex()));
        };
    }
    // Selects through the tab itself, so the bar notices the change as it would after a tap. The
    // frame lets the bar take it in.
    void select(const std::shared_ptr<TabBarLattice>& bar, int index) {
        bar->getActiveTabs(index)->setIsSelected(true);
        frame();
    }
    // The format travels boxed inside a Value. Null comes back when the property holds no such
    // box.
    static std::shared_ptr<platform::text::TextFormat> format(const std::shared_ptr<lattice::core::PropertyProxy>& p) {
        auto box = p->getProperty("textFormat").refAs<platform::Boxed<std::shared_ptr<platform::text::TextFormat>>>();
        return box ? box->value : nullptr;
    }
};

TEST_F(TabBarTest, AChangeIsReportedOnlyWhenTheIndexMoves) {
    panel->tabBarSelectedIndex = 0;
    panel->setTabBar(items, recorder());
    frame();
    // Drops whatever was reported while the bar was being set up, so the list holds the test's own
    // selection alone.
    calls.clear();
    select(panel->mTabBar, 2);
    EXPECT_EQ(calls, std::vector<std::string>{"0->2"});
    EXPECT_EQ(panel->tabBarSelectedIndex, 2);
    // A CHANGE event with the index still at 2 isn't passed on, so a caller doesn't load the same
    // page twice.
    panel->mTabBar->dispatchEventWith(Event::CHANGE);
    EXPECT_EQ(calls.size(), 1u);

    // The recorded index survives clearing: a new bar's change to it is not reported.
    panel->clearTabBarBaseFun();
    // A caller that rebuilds the bar and wants a report for the same tab has to reset this index
    // first. Otherwise choosing tab 2 on the new bar looks like no change.
    EXPECT_EQ(panel->tabBarSelectedIndex, 2);
    panel->setTabBar(items, recorder());
    frame();
    calls.clear();
    select(panel->mTabBar, 2);
    EXPECT_TRUE(calls.empty());
}

// The index is recorded as part of reporting a change, so a bar without that callback leaves it at
// -1. Code that uses such a bar must ask the bar itself which tab is selected.
TEST_F(TabBarTest, WithoutAChangeCallbackNothingIsRecorded) {
    int created = 0;
    panel->setTabBar(items, nullptr, [&created](Event*) { ++created; });
    frame();
    select(panel->mTabBar, 1);
    EXPECT_EQ(panel->tabBarSelectedIndex, -1);
    // Makes the bar go through its update again, which must not count as a second creation.
    panel->mTabBar->invalidate();
    frame();
    EXPECT_EQ(created, 1) << "creation is reported once";
}

// The width asked for is 117 while the pictures are 120 wide, so the result shows that the tabs
// are fitted to the argument and not to their skins.
TEST_F(TabBarTest, TabsAreExactlyTheirWidth) {
    panel->setTabBar(items, nullptr, nullptr, 117, 60);
    frame();
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(panel->mTabBar->getActiveTabs(i)->width(), 117) << i;
    EXPECT_DOUBLE_EQ(panel->mTabBar->getActiveTabs(0)->height(), 60);
}

// English text lowers the standard size from 25 to 20 and the radio size from 22 to 17, but the
// radio's selected and disabled label stays at 22. The small and elite bars use the size they are
// given, 18 here, and keep the normal colour when disabled.
TEST_F(TabBarTest, LabelFormatsOfTheFourStyles) {
    struct Case {
        bool english;
        int style;  // 0 standard, 1 small, 2 elite, 3 radio
        double size, selectedDisabledSize;
        std::uint32_t normal, disabled;
    };
    const std::vector<Case> cases = {
        {false, 0, 25, 25, 0x171717, 0x666666}, {true, 0, 20, 20, 0x171717, 0x666666},
        {true, 1, 18, 18, 0x171717, 0x171717},  {false, 2, 18, 18, 0x171717, 0x171717},
        {false, 3, 22, 22, 0xFFFFFF, 0x999999}, {true, 3, 17, 22, 0xFFFFFF, 0x999999},
    };
    for (const auto& c : cases) {
        // The language is read while the bar is being made, so the flag has to be set before the
        // switch below.
        com::pelvan::global::MainConfig::s_isEnglish = c.english;
        std::shared_ptr<TabBarLattice> bar;
        switch (c.style) {
            case 0: panel->setTabBar(items); bar = panel->mTabBar; break;
            case 1: panel->setSmallTabBar(items, nullptr, nullptr, 115, 55, 18); bar = panel->mTabBar; break;
            case 2: panel->setEliteTabBar(items, nullptr, nullptr, 115, 55, 18); bar = panel->mTabBar; break;
            default: panel->setRadioBar(items); bar = panel->mRadioBar; break;
        }
        frame();
        auto tab = bar->getActiveTabs(0);
        const std::string what = "style " + std::to_string(c.style) + (c.english ? " english" : "");
        EXPECT_DOUBLE_EQ(format(tab->defaultLabelProperties())->size, c.size) << what;
        EXPECT_EQ(format(tab->defaultLabelProperties())->color, c.normal) << what;
        EXPECT_EQ(format(tab->disabledLabelProperties())->color, c.disabled) << what;
        EXPECT_DOUBLE_EQ(format(tab->selectedDisabledLabelProperties())->size, c.selectedDisabledSize) << what;
        // Compares two yes-or-no answers, so it checks both directions: the small and elite bars
        // have a gap of 2, and the standard and radio bars have some other gap.
        EXPECT_EQ(bar->gap() == 2, c.style == 1 || c.style == 2) << what;
        // A case makes either a tab bar or a radio bar. Both are cleared, so the next case starts
        // with neither, and clearing one that isn't there does no harm.
        panel->clearTabBarBaseFun();
        panel->clearRadioBarBaseFun();
    }
}

// The last argument gives the final tab its own look. With three items that is index 2, whose
// selected skin is a plain image of UI_elite_btn_0002. The first tab keeps the stretched skin,
// which isn't an Image, so the same cast gives null there.
TEST_F(TabBarTest, TheEliteLastTabHasItsOwnPictures) {
    panel->setEliteTabBar(items, nullptr, nullptr, 115, 55, 20, true);
    frame();
    auto last = panel->mTabBar->getActiveTabs(2);
    auto first = panel->mTabBar->getActiveTabs(0);
    auto image = std::dynamic_pointer_cast<engine::display::Image>(last->defaultSelectedSkin());
    ASSERT_NE(image, nullptr) << "the last tab's skins are plain pictures";
    EXPECT_EQ(image->texture(), assets->getTexture("UI_elite_btn_0002"));
    EXPECT_EQ(std::dynamic_pointer_cast<engine::display::Image>(first->defaultSelectedSkin()), nullptr)
        << "the other tabs are sliced";
}

}  // namespace
