#include "lattice/controls/popups/VerticalCenteredPopUpContentManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/ResizeEvent.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/core/LatticeControl.h"
#include "lattice/core/PopUpManager.h"
#include "lattice/support/RecordingPopUpManager.h"
#include "platform/NativeEvent.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"

namespace {

using engine::display::Quad;
using lattice::controls::popups::VerticalCenteredPopUpContentManager;
using lattice::core::PopUpManager;
using platform::NativeEvent;
using Type = platform::NativeEvent::Type;

class SizedControl : public lattice::core::LatticeControl {
public:
    // The size the control measures for itself when no explicit size is set.
    double measuredWidth = 100, measuredHeight = 100;

protected:
    void draw() override { setSizeInternal(measuredWidth, measuredHeight, false); }
};

struct CentredPopUpTest : testing::Test {
    zavtest::RecordingEngine rec;
    std::shared_ptr<zavtest::RecordingPopUpManager> popUps = std::make_shared<zavtest::RecordingPopUpManager>();
    std::shared_ptr<VerticalCenteredPopUpContentManager> manager =
        std::make_shared<VerticalCenteredPopUpContentManager>();
    int closes = 0;
    engine::events::Listener onClose = engine::events::listen([this] { ++closes; });

    void SetUp() override {
        rec.setBackBufferSize(640, 960);
        rec.stage->setStageWidth(640);
        rec.stage->setStageHeight(960);
        rec.engine->start();
        rec.engine->makeCurrent();
        PopUpManager::setPopUpManagerFactory([this] { return popUps; });
        manager->addEventListener(engine::events::Event::CLOSE, onClose);
    }
    void TearDown() override { PopUpManager::resetForTests(); }

    void frame() { rec.engine->advanceTime(1.0 / 60); }
    void press(double x, double y) {
        rec.host.push(NativeEvent::mouse(Type::MouseDown, x, y));
        frame();
    }
    void release(double x, double y) {
        rec.host.push(NativeEvent::mouse(Type::MouseUp, x, y));
        frame();
    }
    NativeEvent key(std::uint32_t code) { return rec.host.push(NativeEvent::key(Type::KeyDown, code)); }
    void resizeStage(int width, int height) {
        rec.stage->setStageWidth(width);
        rec.stage->setStageHeight(height);
        engine::events::ResizeEvent event(engine::events::Event::RESIZE, width, height);
        rec.stage->dispatchEvent(&event);
    }
    std::shared_ptr<Quad> openQuad(double w = 300, double h = 200) {
        auto quad = std::make_shared<Quad>(w, h);
        manager->open(quad);
        return quad;
    }
};

TEST_F(CentredPopUpTest, ContentIsSizedWithinTheLimitsAndCentredInWholeUnits) {
    struct Case {
        const char* name;
        double margin;
        double width, height;            // a quad's size, or an explicit size of a component (NaN: none)
        bool component;
        double x, y, finalWidth, finalHeight;
    };
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"quad", 0, 300, 200, false, 170, 380, 300, 200},
        {"odd quad rounds half up", 0, 301, 201, false, 170, 380, 301, 201},
        {"large quad shrinks", 0, 900, 1200, false, 0, 0, 640, 960},
        {"margins", 20, 700, 100, false, 20, 430, 600, 100},
        {"explicit component", 0, 300, 200, true, 170, 380, 300, 200},
        {"measuring component takes the width", 0, NaN, NaN, true, 0, 430, 640, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->setMargin(c.margin);
        std::shared_ptr<engine::display::DisplayObject> content;
        if (c.component) {
            auto control = std::make_shared<SizedControl>();
            control->setSize(c.width, c.height);
            content = control;
        } else {
            content = std::make_shared<Quad>(c.width, c.height);
        }
        manager->open(content);
        EXPECT_EQ(content->x(), c.x);
        EXPECT_EQ(content->y(), c.y);
        EXPECT_EQ(content->width(), c.finalWidth);
        EXPECT_EQ(content->height(), c.finalHeight);
        manager->close();
    }
}

TEST_F(CentredPopUpTest, OpenAddsAModalUncentredPopUpAndCloseTakesItOffWithoutDisposing) {
    auto quad = openQuad();
    ASSERT_EQ(popUps->added.size(), 1u);
    EXPECT_TRUE(popUps->added[0].isModal);
    EXPECT_FALSE(popUps->added[0].isCentered);
    EXPECT_TRUE(manager->isOpen());
    EXPECT_EQ(manager->content(), quad);
    EXPECT_EQ(quad->stage(), rec.stage.get());

    manager->close();
    EXPECT_FALSE(manager->isOpen());
    EXPECT_EQ(manager->content(), nullptr);
    EXPECT_EQ(quad->parent(), nullptr);
    EXPECT_FALSE(popUps->isPopUp(quad.get()));
    EXPECT_EQ(closes, 1);
    quad->setX(1);  // not disposed: still usable
}

TEST_F(CentredPopUpTest, OpeningTwiceIsRefusedAndClosingWhenClosedSendsNothing) {
    openQuad();
    try {
        openQuad();
        FAIL() << "no error";
    } catch (const platform::errors::IllegalOperationError& e) {
        EXPECT_EQ(e.message(), "Pop-up content is already open. Close the previous content before opening new content.");
    }
    EXPECT_EQ(popUps->added.size(), 1u);
    manager->close();
    manager->close();
    EXPECT_EQ(closes, 1);
}

TEST(CentredPopUp, OpeningWithoutAnEngineIsRefusedAndLeavesItClosed) {
    ASSERT_EQ(engine::core::Engine::current(), nullptr);
    VerticalCenteredPopUpContentManager manager;
    EXPECT_THROW(manager.open(std::make_shared<Quad>(10, 10)), platform::errors::ArgumentError);
    EXPECT_FALSE(manager.isOpen());
}

TEST_F(CentredPopUpTest, ATouchClosesOnlyWhenItBeginsAndEndsOutside) {
    struct Case {
        const char* name;
        double beginX, beginY, endX, endY;
        bool closes;
    };
    // The content spans x 170-470, y 380-580.
    const Case cases[] = {
        {"outside to outside", 10, 10, 600, 900, true},
        {"inside to outside", 200, 400, 10, 10, false},
        {"outside to inside", 10, 10, 200, 400, false},
        {"inside to inside", 200, 400, 210, 410, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closes = 0;
        auto quad = openQuad();
        press(c.beginX, c.beginY);
        EXPECT_TRUE(manager->isOpen());
        release(c.endX, c.endY);
        EXPECT_EQ(closes, c.closes ? 1 : 0);
        EXPECT_EQ(manager->isOpen(), !c.closes);
        EXPECT_EQ(manager->touchPointID, -1);
        manager->close();
    }
}

TEST_F(CentredPopUpTest, ATouchThatBeganOutsideAndEndedInsideDoesNotArmTheNextOne) {
    openQuad();
    press(10, 10);
    release(200, 400);
    press(200, 400);
    release(10, 10);
    EXPECT_TRUE(manager->isOpen());

    // Nor does one that began outside earlier content closed meanwhile by a key.
    press(10, 10);
    key(27);
    openQuad();
    release(10, 10);
    EXPECT_TRUE(manager->isOpen());
}

TEST_F(CentredPopUpTest, TouchesDoNotCloseContentBelowAnotherModalPopUp) {
    openQuad();
    auto above = std::make_shared<Quad>(10, 10);
    popUps->addPopUp(above, true, false, nullptr);
    press(600, 900);
    release(600, 900);
    EXPECT_TRUE(manager->isOpen());
    popUps->removePopUp(above, false);
    press(600, 900);
    release(600, 900);
    EXPECT_FALSE(manager->isOpen());
}

TEST_F(CentredPopUpTest, BackAndEscapeCloseAndPreventTheDefaultUnlessPreventedAlready) {
    for (std::uint32_t code : {16777238u, 27u}) {
        SCOPED_TRACE(code);
        closes = 0;
        openQuad();
        bool sawPrevented = false;
        // Hears the key after the manager (priorities below its own).
        const auto probe = rec.host.addEventListener(
            [&](NativeEvent& e) { sawPrevented = e.defaultPrevented; }, -1000);
        key(code);
        rec.host.removeEventListener(probe);
        EXPECT_TRUE(sawPrevented);
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(manager->isOpen());
    }

    openQuad();
    key(13);  // another key
    EXPECT_TRUE(manager->isOpen());
    const auto preventer =
        rec.host.addEventListener([](NativeEvent& e) { e.preventDefault(); }, 1000);  // hears it first
    key(27);
    EXPECT_TRUE(manager->isOpen());
    rec.host.removeEventListener(preventer);
    key(27);
    EXPECT_FALSE(manager->isOpen());
    key(27);  // closed: the listener is gone
    EXPECT_EQ(closes, 2);
}

TEST_F(CentredPopUpTest, AStageOrContentResizeLaysTheContentOutAgain) {
    auto quad = openQuad();
    resizeStage(960, 640);
    EXPECT_EQ(quad->x(), 330);  // (960 - 300) / 2
    EXPECT_EQ(quad->y(), 220);  // (640 - 200) / 2
    manager->close();

    auto control = std::make_shared<SizedControl>();
    control->setSize(300, 200);
    manager->open(control);
    control->setHeight(400);
    EXPECT_EQ(control->y(), 120);  // (640 - 400) / 2
    manager->close();
    resizeStage(640, 960);
    EXPECT_EQ(control->y(), 120);  // closed: no more layouts
}

TEST_F(CentredPopUpTest, AManagerDisposedOrDroppedWhileOpenIsNeverCalledAgain) {
    for (bool disposeFirst : {true, false}) {
        SCOPED_TRACE(disposeFirst ? "disposed" : "dropped");
        auto quad = openQuad();
        if (disposeFirst) {
            manager->dispose();
            EXPECT_FALSE(manager->isOpen());
        }
        manager.reset();
        // Each of these reached the manager while it was open.
        press(10, 10);
        release(10, 10);
        key(27);
        resizeStage(960, 640);
        resizeStage(640, 960);
        manager = std::make_shared<VerticalCenteredPopUpContentManager>();
        popUps->removePopUp(quad, false);
    }
}

}  // namespace
