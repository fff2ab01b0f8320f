// The scene program at a fixed frame, drawn headless through the OpenGL backend, against the
// reference picture in tests/data/engine/scene-frame30.png (small differences between drivers are
// tolerated). docs/TESTING.md gives the command that writes that picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/play/EngineRunner.h"
#include "engine/support/DemoScene.h"
#include "engine/support/PixelCompare.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using platform::display::PngCodec;

int runScene(std::vector<std::string> args) {
    args.insert(args.begin(), "scene");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return engine::play::EngineRunner::run(int(argv.size()), argv.data(), "scene", zavtest::DemoScene::rootClass(),
                                           zavtest::DemoScene::STAGE_COLOR);
}

TEST(SceneGolden, Frame30MatchesTheReferencePicture) {
    const zavtest::ScratchDir dir("scene-frame30");
    const fs::path out = dir / "frame30.png";
    ASSERT_EQ(runScene({"--headless", "--frames", "30", "--size", "160x240", "--screenshot", out.string()}), 0);
    zavtest::compareWithReference(*PngCodec::readFile(out.string()), "engine/scene-frame30.png");
}

TEST(SceneGolden, TheSceneMovesBetweenFrames) {
    // Guards the reference itself: the tweens run, so another frame gives another picture.
    const zavtest::ScratchDir dir("scene-moves");
    const fs::path a = dir / "a.png";
    const fs::path b = dir / "b.png";
    ASSERT_EQ(runScene({"--headless", "--frames", "2", "--size", "80x120", "--screenshot", a.string()}), 0);
    ASSERT_EQ(runScene({"--headless", "--frames", "20", "--size", "80x120", "--screenshot", b.string()}), 0);
    const auto first = PngCodec::readFile(a.string());
    const auto second = PngCodec::readFile(b.string());
    int changed = 0;
    for (int y = 0; y < first->height(); ++y)
        for (int x = 0; x < first->width(); ++x) changed += first->getPixel32(x, y) != second->getPixel32(x, y);
    EXPECT_GT(changed, first->width() * first->height() / 20);
}

}  // namespace
