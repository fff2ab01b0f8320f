// A play script reaches a native text field on a test stage as a player would: a tap focuses it,
// typed text goes in, and editing keys act on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/play/EngineRunner.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "native/text/NativeText.h"
#include "platform/Host.h"
#include "platform/MainLoop.h"
#include "support/ScratchDir.h"

namespace {

using engine::core::Engine;
using engine::play::EngineRunner;
using native::text::NativeText;

// The script goes in by file, the runner plays it against the field that start builds, and the
// results come back through captured variables and standard output.
TEST(NativeTextPlay, ATapTypedTextAndKeysReachTheField) {
    const zavtest::ScratchDir dir("native-play");
    // A tap at (200, 220) is native (100, 110), inside the field. Two Backspaces cut "Hello wordl"
    // to "Hello wor", "ld" makes "Hello world", and Left puts the caret before the d for the dash,
    // whose quotes are not typed. Enter adds no character. The tap at (200, 800) falls outside the
    // field, so the text after it must not arrive.
    const auto file = dir / "field.play";
    // The stage is 640 x 960 fitted into 320 x 480: stage units are two native pixels.
    std::ofstream(file) << "# focus the field, write, correct, confirm\n"
                           "tap 200 220\n"
                           "type Hello wordl\n"
                           "key Backspace\n"
                           "key Backspace\n"
                           "type ld\n"
                           "key Left\n"
                           "type \"-\"\n"
                           "key Enter\n"
                           "expect text \"Hello worl-d\"\n"
                           "tap 200 800\n"
                           "type not typed\n"
                           "expect text \"Hello worl-d\"\n";
    // Declared outside the program because start and stop capture them by reference; they must
    // outlive run().
    std::shared_ptr<NativeText> field;
    std::string textAtStop;
    int enters = 0;
    EngineRunner::Program program;
    program.start = [&](platform::Host& host) {
        const auto viewPort = EngineRunner::fittedViewPort(host.stageWidth(), host.stageHeight());
        auto engine = std::make_shared<Engine>(Engine::RootClass::of<engine::display::Sprite>("Sprite"), &host, &viewPort);
        engine->stage()->setStageWidth(EngineRunner::STAGE_WIDTH);
        engine->stage()->setStageHeight(EngineRunner::STAGE_HEIGHT);
        engine->start();
        field = std::make_shared<NativeText>();
        field->setFontFamily("DejaVu Sans");
        field->setFontSize(14);
        field->setX(50);   // native pixels: stage (100, 200) to (400, ~240)
        field->setY(100);
        field->setWidth(150);
        // Counts each keyDown, whichever key caused it.
        field->addEventListener("keyDown", [&enters](const auto&) { ++enters; });
        host.stageRoot().addChild(field);
        return engine;
    };
    program.stop = [&] {
        // The text is copied first, since the field is released here and the checks run after the
        // program has ended.
        textAtStop = field->text();
        field->removeFromParent();
        field.reset();
    };
    std::vector<std::string> args = {"zav", "--headless", "--size", "320x480", "--play", file.string()};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not be changed or resized until run()
    // returns.
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    const int code = EngineRunner::run(int(argv.size()), argv.data(), "zav", std::move(program));
    const std::string out = testing::internal::GetCapturedStdout();
    platform::MainLoop::resetForTests();
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(textAtStop, "Hello worl-d");
    EXPECT_GE(enters, 1);  // the keys went to the field
    // The script has 12 commands, the comment line not counted, and the two expect lines are among
    // them. A zero exit code alone would not show that all of them ran.
    EXPECT_NE(out.find("play: 12 passed, 0 failed"), std::string::npos) << out;
}

}  // namespace
