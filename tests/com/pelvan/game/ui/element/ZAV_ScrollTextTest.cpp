// The scrolling ticker: lines built on the first arrival on the stage below the window, rising
// half a unit a frame with their fades, recycled to the bottom in turn with waiting lines, texts
// added through data, the backdrop, and the teardown when it leaves the stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/element/ZAV_ScrollText.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/support/RecordingEngine.h"
#include "platform/Value.h"

namespace {

using com::pelvan::game::ui::element::ZAV_HtmlText;
using com::pelvan::game::ui::element::ZAV_ScrollText;
using platform::Value;

struct TickerTest : testing::Test {
    zavtest::RecordingEngine gpu;

    // Adding the ticker to the stage is what builds its lines, so a test can read them as soon as
    // this returns. The defaults give a window 5 * 20 = 100 high.
    std::shared_ptr<ZAV_ScrollText> show(const Value& texts, int w = 300, int lineH = 20, int col = 5,
                                         bool background = false) {
        auto ticker = std::make_shared<ZAV_ScrollText>(texts, w, lineH, col, 0xFFFFFF, 15, background);
        gpu.stage->addChild(ticker);
        return ticker;
    }
    static void frames(ZAV_ScrollText& ticker, int n) {
        // The event goes straight to the ticker, so each round is exactly one step of 0.5 and
        // nothing else on the stage moves.
        for (int i = 0; i < n; ++i) ticker.dispatchEventWith(engine::events::Event::ENTER_FRAME);
    }
    static std::vector<double> ys(const std::vector<std::shared_ptr<ZAV_HtmlText>>& lines) {
        std::vector<double> result;
        for (const auto& line : lines) result.push_back(line->y());
        return result;
    }
    static Value texts(std::initializer_list<const char*> items) {
        Value a = Value::newArray();
        for (const char* s : items) a.push(Value(s));
        return a;
    }
};

TEST_F(TickerTest, NothingIsBuiltBeforeTheStage) {
    // Built without show, so it has no stage and must hold its text without making a line.
    ZAV_ScrollText ticker(texts({"a"}), 300);
    EXPECT_EQ(ticker.numChildren(), 0);
    EXPECT_TRUE(ticker.texts().empty());
}

TEST_F(TickerTest, ThreeTextsGiveSixLinesBelowTheWindowThatRiseAndFadeIn) {
    auto ticker = show(texts({"one", "two", "three"}));
    const auto& lines = ticker->texts();
    // One line more than the window's five rows, so a new line can enter at the bottom while
    // another leaves at the top. The three texts fill the first lines and the rest stay empty to
    // keep the spacing.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(ys(lines), (std::vector<double>{100, 120, 140, 160, 180, 200}));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->text().empty(), i >= 3) << "line " << i;
        EXPECT_DOUBLE_EQ(lines[i]->x(), 10);
        EXPECT_DOUBLE_EQ(lines[i]->width(), 300);
        EXPECT_EQ(lines[i]->parent(), ticker.get());
        EXPECT_EQ(lines[i]->size(), 15);
        EXPECT_EQ(lines[i]->color(), 0xFFFFFFu);
    }
    ASSERT_NE(ticker->clipRect(), nullptr);
    // The lines start at y 100 and below, so this clip is what keeps them out of sight until they
    // rise.
    EXPECT_EQ(*ticker->clipRect(), platform::geom::Rectangle(0, 0, 300, 100));
    EXPECT_EQ(ticker->background(), nullptr);

    frames(*ticker, 2);
    EXPECT_DOUBLE_EQ(lines[0]->y(), 99);
    // The fade covers one line height at the bottom edge: at y 99 the line is 1 of 20 units
    // inside, so alpha is 0.05. The next line, at 119, is still outside and keeps alpha 1.
    EXPECT_DOUBLE_EQ(lines[0]->alpha(), 0.05);
    EXPECT_DOUBLE_EQ(lines[1]->y(), 119);
    EXPECT_DOUBLE_EQ(lines[1]->alpha(), 1);  // still below the window
}

struct FadeCase {
    const char* name;
    double before;  // y before the step
    double alpha;
};

class TickerFade : public TickerTest, public testing::WithParamInterface<FadeCase> {};

TEST_P(TickerFade, AlphaByPlaceAfterTheStep) {
    auto ticker = show(texts({"a"}));
    auto line = ticker->texts()[0];
    // The line is put in place by hand, which avoids stepping through the many frames needed to
    // get there.
    line->setY(GetParam().before);
    frames(*ticker, 1);
    EXPECT_DOUBLE_EQ(line->y(), GetParam().before - 0.5);
    EXPECT_DOUBLE_EQ(line->alpha(), GetParam().alpha);
}

// Alpha follows the place after the step. From -4.5 the line goes to -5, a quarter of its height
// out, so 0.75; from 90.5 to 90 it is 10 of 20 units in, so 0.5. At 0 and at 80 it is just fully
// inside.
INSTANTIATE_TEST_SUITE_P(ZAV_ScrollText, TickerFade,
                         testing::Values(FadeCase{"Inside", 10.5, 1}, FadeCase{"LeavingAtTheTop", -4.5, 0.75},
                                         FadeCase{"AtTheTop", 0.5, 1}, FadeCase{"EnteringHalfWay", 90.5, 0.5},
                                         FadeCase{"LastInsidePlace", 80.5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickerTest, ALineThatLeftComesBackAtTheBottomAndMovesInTheSameFrame) {
    auto ticker = show(texts({"a", "b"}));
    auto first = ticker->texts()[0];
    auto second = ticker->texts()[1];
    // One whole line height above the window, so the line is out of sight and due to be recycled.
    first->setY(-20);
    frames(*ticker, 1);
    ASSERT_EQ(ticker->texts().size(), 6u);
    EXPECT_EQ(ticker->texts().back(), first);
    // It is put back at 100 and then moved with the others, hence 99.5.
    EXPECT_DOUBLE_EQ(first->y(), 99.5);
    EXPECT_EQ(ticker->texts()[0], second);
    // Taking the first line out shifts the list by one, so the step passes over the line that slid
    // into its place. The third line moves as usual, from 140 to 139.5.
    EXPECT_DOUBLE_EQ(second->y(), 120);  // the line after the one that left is not moved this frame
    EXPECT_DOUBLE_EQ(ticker->texts()[1]->y(), 139.5);
    EXPECT_TRUE(ticker->waiting().empty());
}

TEST_F(TickerTest, OnlyTheFirstColPlusOneTextsAreShown) {
    auto ticker = show(texts({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(ticker->texts().size(), 6u);
    // Texts beyond the sixth are dropped, not queued: only setData fills the waiting list.
    EXPECT_TRUE(ticker->waiting().empty());
    EXPECT_EQ(ticker->numChildren(), 6);
}

TEST_F(TickerTest, DataAddsWaitingLinesThatTakeTurnsWithTheCycle) {
    // Six texts leave no empty line, so neither new text can match a line that is already there.
    auto ticker = show(texts({"a", "b", "c", "d", "e", "f"}));
    ticker->setData(texts({"new one", "new two"}));
    ASSERT_EQ(ticker->waiting().size(), 2u);
    const auto newOne = ticker->waiting()[0];
    EXPECT_FALSE(newOne->text().empty());
    EXPECT_DOUBLE_EQ(newOne->y(), 100);
    EXPECT_DOUBLE_EQ(newOne->x(), 10);
    // Waiting lines are already children of the ticker, parked at y 100 just under the clip, so 6
    // + 2 makes 8.
    EXPECT_EQ(ticker->numChildren(), 8);

    auto first = ticker->texts()[0];
    first->setY(-20);
    frames(*ticker, 1);
    // The waiting line enters the cycle; the one that left waits behind the other new line.
    EXPECT_EQ(ticker->texts().size(), 6u);
    EXPECT_EQ(ticker->texts().back(), newOne);
    EXPECT_DOUBLE_EQ(newOne->y(), 99.5);
    // One line left the queue and one joined it, so the count stays at 2. The recycled line goes
    // to the end, which lets "new two" enter before it.
    ASSERT_EQ(ticker->waiting().size(), 2u);
    EXPECT_EQ(ticker->waiting()[1], first);
    EXPECT_DOUBLE_EQ(first->y(), 100);
}

TEST_F(TickerTest, DataStopsAddingAtTheFirstTextALineShows) {
    auto ticker = show(texts({"a"}));  // lines 2 to 6 are empty
    // A match ends the whole loop and does not merely skip that text, so the order of the data
    // decides what gets in.
    ticker->setData(texts({"x", "", "y"}));
    ASSERT_EQ(ticker->waiting().size(), 1u);  // "x" only: "" matches an empty line, "y" is not added
}

TEST_F(TickerTest, TheBackdropIsBehindTheLines) {
    auto ticker = show(texts({"a"}), 300, 20, 5, true);
    auto quad = ticker->background();
    ASSERT_NE(quad, nullptr);
    // Index 0 matters because children are drawn in order: a later place would lay the dark quad
    // over the lines.
    EXPECT_EQ(ticker->getChildIndex(quad.get()), 0);
    EXPECT_DOUBLE_EQ(quad->width(), 300);
    EXPECT_DOUBLE_EQ(quad->height(), 100);
    EXPECT_DOUBLE_EQ(quad->alpha(), 0.3);
    EXPECT_EQ(quad->color(), 0u);
}

TEST_F(TickerTest, TextHeightIsTheLineHeight) {
    ZAV_ScrollText ticker(texts({}), 200, 29, 5);
    // The value is the line height passed in; there is no line to measure, since the list is empty
    // and the ticker is not on the stage.
    EXPECT_DOUBLE_EQ(ticker.textHeight(), 29);
}

TEST_F(TickerTest, LeavingTheStageEmptiesItForGood) {
    auto ticker = show(texts({"a", "b"}), 300, 20, 5, true);
    ticker->removeFromParent();
    EXPECT_EQ(ticker->numChildren(), 0);
    // A second arrival must not build the lines again: the ticker can't be reused once it has left
    // the stage.
    gpu.stage->addChild(ticker);
    EXPECT_EQ(ticker->numChildren(), 0);
    frames(*ticker, 3);  // steps on the released lines do no harm
    ticker->removeFromParent();
}

}  // namespace
