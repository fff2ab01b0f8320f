// The countdown bar under the manual clock: the shown seconds, the end text with the warning
// picture in place of the clock, the end callback once and the updates 3, 2, 1, 0; an ended count
// at once; a refresh while counting; one registration per name; the bar following the drawn text;
// and release: leaving the stage or being disposed stops the ticks, frees the name for a new widget
// and disposes every picture, and a tick reaching a released widget does nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "engine/display/Image.h"
#include "lattice/display/Scale3Image.h"
#include "com/pelvan/game/ui/ZAV_TimeStatusFixture.h"

namespace {

using com::pelvan::game::ui::element::ZAV_TimeStatus;

struct ZAV_TimeStatusTest : zavtest::TimeStatusFixture {
    std::vector<std::string> log;

    std::shared_ptr<ZAV_TimeStatus> make(const std::string& name = "count") {
        auto widget = std::make_shared<ZAV_TimeStatus>(name, nullptr, [this, name](int s) {
            log.push_back(name + " update " + std::to_string(s));
        });
        gpu.root().addChild(widget);
        return widget;
    }
    ZAV_TimeStatus::OverFun over(const std::string& name = "count") {
        return [this, name] { log.push_back(name + " over"); };
    }
    static std::string shown(ZAV_TimeStatus& widget) { return widget.textRenderer()->text(); }
};

bool shows(const std::string& html, const std::string& text) { return html.find(text) != std::string::npos; }

TEST_F(ZAV_TimeStatusTest, CountsDownEachSecondThenShowsTheEndOnceAndStops) {
    auto widget = make();
    widget->refresh(3.2, "Done", "", over(), "", true);
    EXPECT_EQ(widget->time(), 4);
    EXPECT_TRUE(shows(shown(*widget), "Left 00:00:04")) << shown(*widget);
    EXPECT_TRUE(registered("count"));

    for (const char* expected : {"Left 00:00:03", "Left 00:00:02", "Left 00:00:01"}) {
        second();
        EXPECT_TRUE(shows(shown(*widget), expected)) << shown(*widget);
    }
    EXPECT_TRUE(widget->contains(widget->icon().get()));
    second();
    EXPECT_TRUE(shows(shown(*widget), "Done")) << shown(*widget);
    EXPECT_FALSE(shows(shown(*widget), "Left"));
    EXPECT_EQ(log, (std::vector<std::string>{"count update 3", "count update 2", "count update 1", "count over",
                                             "count update 0"}));
    EXPECT_FALSE(registered("count"));

    // The warning picture has taken the clock's place.
    ASSERT_TRUE(widget->warnIcon());
    EXPECT_FALSE(widget->contains(widget->icon().get()));
    EXPECT_EQ(widget->getChildIndex(widget->warnIcon().get()), 1);
    EXPECT_EQ(widget->warnIcon()->x(), 2);
    EXPECT_EQ(widget->warnIcon()->y(), 2);

    for (int i = 0; i < 3; ++i) second();
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(widget->time(), 0);
}

TEST_F(ZAV_TimeStatusTest, ACountBelowOneEndsAtOnceWithoutRegistering) {
    for (const double t : {0.0, -5.0, 0.0 / 0.0}) {
        SCOPED_TRACE(t);
        log.clear();
        auto widget = make();
        widget->refresh(t, "Ended", "", over());
        EXPECT_EQ(widget->time(), 0 > t ? static_cast<int>(t) : 0);
        EXPECT_FALSE(registered("count"));
        EXPECT_EQ(log, std::vector<std::string>{"count over"});
        EXPECT_TRUE(shows(shown(*widget), "Ended"));
        second();
        EXPECT_EQ(log.size(), 1u);
        widget->removeFromParent();
    }
}

TEST_F(ZAV_TimeStatusTest, CountingAgainAfterTheEndBringsTheClockBack) {
    auto widget = make();
    widget->refresh(0, "Ended");
    ASSERT_TRUE(widget->warnIcon());
    const auto warn = widget->warnIcon();
    widget->setTime(5);
    EXPECT_TRUE(widget->contains(widget->icon().get()));
    EXPECT_FALSE(widget->contains(warn.get()));
    EXPECT_TRUE(registered("count"));
    widget->setTime(0);
    EXPECT_EQ(widget->warnIcon(), warn);   // one warning picture, shown again
    EXPECT_TRUE(widget->contains(warn.get()));
}

TEST_F(ZAV_TimeStatusTest, ARefreshWhileCountingReplacesTimeTextsAndCallbacks) {
    auto widget = make();
    widget->refresh(10, "First", "", over("first"));
    second();
    widget->refresh(2, "Second", "Wait ", over("second"), " more", true);
    EXPECT_TRUE(shows(shown(*widget), "Wait 00:00:02 more")) << shown(*widget);
    second();
    second();
    EXPECT_EQ(log, (std::vector<std::string>{"count update 9", "count update 1", "second over", "count update 0"}));
    EXPECT_TRUE(shows(shown(*widget), "Second"));
}

TEST_F(ZAV_TimeStatusTest, OnlyTheFirstWidgetOfANameTicksAndEitherEndingStopsBoth) {
    auto a = make("same");
    auto b = make("same");
    a->refresh(5);
    b->refresh(5);
    second();
    EXPECT_EQ(a->time(), 4);
    EXPECT_EQ(b->time(), 5);
    b->refresh(0);
    EXPECT_FALSE(registered("same"));
    second();
    EXPECT_EQ(a->time(), 4);
}

TEST_F(ZAV_TimeStatusTest, ReleaseStopsTheTicksFreesTheNameAndDisposesEveryPicture) {
    for (const bool byDispose : {false, true}) {
        SCOPED_TRACE(byDispose ? "disposed on the stage" : "removed from the stage");
        log.clear();
        auto widget = make();
        widget->refresh(0);   // ended: the warning picture exists too
        widget->refresh(5, "", "", over());
        const auto bg = widget->bg();
        const auto icon = widget->icon();
        const auto warn = widget->warnIcon();
        const auto text = widget->textRenderer();
        if (byDispose) {
            widget->dispose();
        } else {
            widget->removeFromParent();
        }
        EXPECT_TRUE(widget->released());
        EXPECT_FALSE(registered("count"));
        EXPECT_EQ(widget->numChildren(), 0);
        EXPECT_FALSE(widget->bg() || widget->icon() || widget->warnIcon() || widget->textRenderer());
        for (const auto* picture : {static_cast<engine::display::DisplayObject*>(bg.get()),
                                    static_cast<engine::display::DisplayObject*>(icon.get()),
                                    static_cast<engine::display::DisplayObject*>(warn.get())}) {
            EXPECT_EQ(picture->parent(), nullptr);
        }
        EXPECT_EQ(text->parent(), nullptr);

        // A new widget of the same name takes the name and ticks.
        auto next = make();
        next->refresh(3);
        second();
        EXPECT_EQ(next->time(), 2);
        EXPECT_EQ(widget->time(), 5);
        EXPECT_EQ(log, std::vector<std::string>{"count update 2"});

        // A tick still reaching the released widget does nothing, and neither do later calls.
        widget->timer_Tick(0);
        widget->refresh(1, "", "", over());
        widget->setTime(0);
        widget->check();
        EXPECT_EQ(widget->time(), 5);
        EXPECT_EQ(log, std::vector<std::string>{"count update 2"});
        EXPECT_EQ(widget->numChildren(), 0);
        next->removeFromParent();
        widget->removeFromParent();
    }
}

TEST_F(ZAV_TimeStatusTest, AWidgetDroppedWithoutReleaseFreesItsName) {
    {
        ZAV_TimeStatus dropped("count");
        dropped.refresh(5);
        EXPECT_TRUE(registered("count"));
    }
    EXPECT_FALSE(registered("count"));
    second();   // nothing left to reach
}

TEST_F(ZAV_TimeStatusTest, TheBarFollowsTheDrawnTextAndTellsTheOwner) {
    std::vector<double> widths;
    auto widget = std::make_shared<ZAV_TimeStatus>("count", [&](double w) { widths.push_back(w); });
    gpu.root().addChild(widget);
    EXPECT_EQ(widget->bgWidth(), 100);   // the picture's own width before any text
    widget->refresh(65, "", "", nullptr, "", true);
    frames(3);
    ASSERT_EQ(widths.size(), 1u);
    const double drawn = widget->textRenderer()->getTextSnapshotFrame().width;
    EXPECT_GT(drawn, 40);
    EXPECT_EQ(widths[0], drawn);
    EXPECT_EQ(widget->bgWidth(), drawn + 60);
    EXPECT_EQ(widget->bg()->alpha(), 0.5);
    EXPECT_EQ(widget->textRenderer()->x(), 35);
    EXPECT_EQ(widget->icon()->x(), 2);

    second();   // a new text is laid out again
    frames(3);
    EXPECT_EQ(widths.size(), 2u);
}

}  // namespace
