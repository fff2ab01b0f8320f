// The widget sheet drawn headless from a small generated atlas and compared with its reference
// picture (small differences between drivers are tolerated): a shadowed label, a star row, a health
// bar with its flash and an animated progress bar with its icon. With ZAV_WRITE_REFERENCE=1 in the
// environment the test writes the reference anew instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/WidgetSheetAtlas.h"
#include "com/pelvan/game/ui/element/ProgressBar.h"
#include "com/pelvan/game/ui/element/WidgetHooks.h"
#include "com/pelvan/game/ui/element/ZAV_ProgressBar.h"
#include "com/pelvan/game/ui/element/ZAV_StarLevel.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Quad.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/PixelCompare.h"
#include "platform/display/PngCodec.h"
#include "platform/text/TextField.h"

namespace {

using namespace com::pelvan::game::ui::element;

struct WidgetSheet : testing::Test {
    zavtest::HeadlessEngine gpu{320, 200};
    zavtest::WidgetSheetAtlas atlas{{
        {ZAV_StarLevel::STAR_FULL, 40, 36, 0xFFCC00},
        {ZAV_StarLevel::STAR_EMPTY, 40, 36, 0x666677},
        {"aFrame10000", 124, 18, 0x202020},
        {"aHp10000", 120, 14, 0x33CC44},
        {"aHp30000", 120, 14, 0xFFFFFF},
        {"bar_track", 208, 20, 0x223355},
        {"bar_fill", 20, 16, 0x44AAFF},
        {"bar_icon", 22, 22, 0xFF8800},
    }};
    // The health bar's flash is held at full strength: its clock is never advanced.
    std::shared_ptr<engine::animation::Juggler> overlay = std::make_shared<engine::animation::Juggler>();

    WidgetSheet() {
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        WidgetHooks::get().effectJuggler = [this] { return overlay.get(); };
    }
    ~WidgetSheet() override {
        gpu.root().removeChildren(0, -1, true);
        WidgetHooks::resetForTests();
    }

    template <class T>
    std::shared_ptr<T> place(std::shared_ptr<T> widget, double x, double y) {
        widget->setX(x);
        widget->setY(y);
        gpu.root().addChild(widget);
        return widget;
    }
};

TEST_F(WidgetSheet, MatchesTheReference) {
    place(std::make_shared<engine::display::Quad>(320, 200, 0x3A4A5A), 0, 0);

    auto label = place(std::make_shared<ZAV_TextField>("Shadowed label", 200, 30), 10, 10);
    label->setFontColor(0xFFFFFF);
    label->shadowFilter(0x000000);

    place(std::make_shared<ZAV_StarLevel>(3, 5, 0.5), 0, 70);

    auto health = place(std::make_shared<ProgressBar>(1, 1, 8000), 220, 70);
    health->refresh(0.5);

    auto progress = place(std::make_shared<ZAV_ProgressBar>("bar_fill", "bar_track", "bar_icon"), 10, 120);
    progress->iniSetBar(3, 10);

    const auto actual = gpu.frame();
    const std::string reference = std::string(ZAV_SOURCE_DIR) + "/tests/data/com/widget-sheet.png";
    if (const char* write = std::getenv("ZAV_WRITE_REFERENCE"); write && std::string(write) == "1") {
        platform::display::PngCodec::writeFile(*actual, reference);
        GTEST_SKIP() << "wrote " << reference;
    }
    const auto expected = platform::display::PngCodec::readFile(reference);
    zavtest::expectCloseToReference(*actual, *expected);
}

}  // namespace
