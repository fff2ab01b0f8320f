// The widget sheet drawn headless from a small generated atlas and compared with its reference
// picture (small differences between drivers are tolerated): a shadowed label, a star row, a health
// bar with its flash, an animated progress bar with its icon, a nine-slice button up, pressed (by an
// injected touch) and greyed, a countdown two seconds into its count under the manual clock, an
// icon text and a text bubble. With ZAV_WRITE_REFERENCE=1 in the environment the test writes the
// reference anew instead.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/WidgetSheetAtlas.h"
#include "com/pelvan/game/ui/ZAV_TimeStatusFixture.h"
#include "com/pelvan/game/ui/element/ProgressBar.h"
#include "com/pelvan/game/ui/element/WidgetHooks.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_ProgressBar.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_StarLevel.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/element/ZAV_TextPop.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "platform/text/TextField.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

namespace {

using namespace com::pelvan::game::ui::element;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::manager::TimeManager;
using com::pelvan::global::GlobalConfig;

struct WidgetSheet : testing::Test {
    zavtest::CountdownReset reset;   // before the engine: the countdown ticks on the host's clock
    zavtest::HeadlessEngine gpu{480, 320};
    zavtest::WidgetSheetAtlas atlas{{
        {ZAV_StarLevel::STAR_FULL, 40, 36, 0xFFCC00},
        {ZAV_StarLevel::STAR_EMPTY, 40, 36, 0x666677},
        {"aFrame10000", 124, 18, 0x202020},
        {"aHp10000", 120, 14, 0x33CC44},
        {"aHp30000", 120, 14, 0xFFFFFF},
        {"bar_track", 208, 20, 0x223355},
        {"bar_fill", 20, 16, 0x44AAFF},
        {"bar_icon", 22, 22, 0xFF8800},
        {ZAV_Scale9Button::BUTTON_BLACK, 69, 34, 0x5588CC},
        {ZAV_TimeStatus::UI_BG, 100, 30, 0x000000},
        {ZAV_TimeStatus::UI_ICON, 28, 28, 0x00CC66},
        {ZAV_TimeStatus::UI_WARN, 26, 26, 0xDD2222},
        {ZAV_TextPop::TEXTPOP_BG, 100, 60, 0xF4E8C8},
        {ZAV_TextPop::TEXTPOP_TOP_BG, 40, 20, 0xF4E8C8},
    }};
    // The health bar's flash is held at full strength: its clock is never advanced.
    std::shared_ptr<engine::animation::Juggler> overlay = std::make_shared<engine::animation::Juggler>();

    WidgetSheet() {
        gpu.engine->start();
        gpu.engine->makeCurrent();
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        GlobalConfig::FONT_0 = "DejaVu Sans";
        GlobalLanguageStr::setText("90491", "Left @0");
        WidgetHooks::get().effectJuggler = [this] { return overlay.get(); };
    }
    ~WidgetSheet() override {
        gpu.root().removeChildren(0, -1, true);
        WidgetHooks::resetForTests();
        TimeManager::resetForTests();
        GlobalLanguageStr::resetForTests();
        GlobalConfig::resetForTests();
    }

    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> widget, double x, double y) {
        widget->setX(x);
        widget->setY(y);
        gpu.root().addChild(widget);
        return widget;
    }
    // One frame of the host and the engine: injected touches are handled, texts are laid out.
    void frame() {
        gpu.host.manualClock().advance(16);
        gpu.host.dispatchEvents();
        gpu.engine->advanceTime(0.016);
    }
    // One tick of the shared one-second clock.
    void second() {
        gpu.host.manualClock().advance(1000);
        platform::utils::runDueTimers();
    }
};

TEST_F(WidgetSheet, MatchesTheReference) {
    place(std::make_shared<engine::display::Quad>(480, 320, 0x3A4A5A), 0, 0);

    // The widgets that need the host's clock and touches come first: the engine's frames below
    // would also advance the progress bar's tween.
    place(std::make_shared<ZAV_Scale9Button>("Up", 90, 36, ZAV_Scale9Button::BUTTON_BLACK), 10, 170);
    auto pressed = place(std::make_shared<ZAV_Scale9Button>("Pressed", 90, 36, ZAV_Scale9Button::BUTTON_BLACK),
                         110, 170);
    auto greyed = place(std::make_shared<ZAV_Scale9Button>("Greyed", 90, 36, ZAV_Scale9Button::BUTTON_BLACK),
                        210, 170);
    greyed->setEnabled(false);
    gpu.host.injectMouseDown(155, 188);

    auto countdown = place(std::make_shared<ZAV_TimeStatus>("sheet"), 10, 225);
    countdown->refresh(3.2, "Done", "", nullptr, "", true);
    second();
    second();

    auto tag = place(std::make_shared<ZAV_IconText>("Page 3/7", 0xFFCC66, 20), 10, 275);
    tag->setBgWidth(150);

    auto bubble = place(std::make_shared<ZAV_TextPop>(150, 60, ZAV_TextPop::TEXTPOP_TOP), 315, 185);
    bubble->setFontColor(0x402010);
    bubble->show("Tap to go on");

    for (int i = 0; i < 3; ++i) frame();
    ASSERT_TRUE(pressed->isDown());
    ASSERT_TRUE(countdown->textRenderer());
    ASSERT_NE(countdown->textRenderer()->text().find("Left 00:00:02"), std::string::npos)
        << countdown->textRenderer()->text();

    auto label = place(std::make_shared<ZAV_TextField>("Shadowed label", 200, 30), 10, 10);
    label->setFontColor(0xFFFFFF);
    label->shadowFilter(0x000000);

    place(std::make_shared<ZAV_StarLevel>(3, 5, 0.5), 0, 70);

    auto health = place(std::make_shared<ProgressBar>(1, 1, 8000), 220, 70);
    health->refresh(0.5);

    auto progress = place(std::make_shared<ZAV_ProgressBar>("bar_fill", "bar_track", "bar_icon"), 10, 120);
    progress->iniSetBar(3, 10);

    const auto actual = gpu.frame();
    zavtest::compareWithReference(*actual, "com/widget-sheet.png");
}

}  // namespace
