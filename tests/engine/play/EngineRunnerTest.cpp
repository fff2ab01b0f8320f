// The runner as a user meets it: arguments refused before the first frame with a message in the
// user's terms, one line at the end of a good run, and the clock that remote calls time out on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/play/EngineRunner.h"
#include "engine/display/Sprite.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/net/NetConnection.h"
#include "platform/utils/SteadyClock.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using engine::core::Engine;
using engine::play::EngineRunner;
using platform::net::NetConnection;

// A root that notes what it finds while the engine runs.
class ProbeRoot : public engine::display::Sprite {
public:
    ProbeRoot() {
        ++sMade;
        sTimeoutClockIsSteady =
            dynamic_cast<platform::utils::SteadyClock*>(NetConnection::timeoutClock().get()) != nullptr;
    }
    static inline int sMade = 0;
    static inline bool sTimeoutClockIsSteady = false;
};

struct Outcome {
    int code;
    std::string out, err;
};

Outcome runProbe(std::vector<std::string> args) {
    args.insert(args.begin(), "zav");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code =
        EngineRunner::run(int(argv.size()), argv.data(), "zav", Engine::RootClass::of<ProbeRoot>("ProbeRoot"), 0x102030);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    return {code, out, err};
}

}  // namespace

TEST(EngineRunner, RefusesBadArgumentsBeforeTheFirstFrame) {
    const zavtest::ScratchDir scratch("runner-args");
    const fs::path& dir = scratch.path();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"stage fitted to nothing", {"--headless", "--size", "1000x1"},
         "zav: --size 1000x1 is too small: the 640x960 stage fitted into it would be 0x1 pixels"},
        {"empty screenshot name", {"--headless", "--screenshot", ""}, "zav: --screenshot wants a file name"},
        {"screenshot in a missing folder", {"--headless", "--screenshot", (dir / "missing" / "out.png").string()},
         "zav: cannot write the screenshot to '" + (dir / "missing" / "out.png").string() + "': No such file"},
        {"screenshot onto a folder", {"--headless", "--screenshot", dir.string()},
         "zav: cannot write the screenshot to '" + dir.string() + "': it is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeRoot::sMade = 0;
        const Outcome o = runProbe(c.args);
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.err.rfind(c.message, 0), 0u) << o.err;
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(ProbeRoot::sMade, 0);  // no engine, no frame
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A good run says in one line what it did; the screenshot is the stage's area fitted into the size,
// and the check of the path before the first frame leaves no stray file behind.
TEST(EngineRunner, GoodRunEndsWithOneLineAndRemoteCallsTimeOutInRealTime) {
    const zavtest::ScratchDir scratch("runner-shot");
    const fs::path shot = scratch / "shot.png";
    NetConnection::resetForTests();
    ProbeRoot::sMade = 0;
    ProbeRoot::sTimeoutClockIsSteady = false;

    const Outcome o = runProbe({"--headless", "--frames", "2", "--size", "64x32", "--screenshot", shot.string()});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, "zav: 2 frames drawn; screenshot " + shot.string() + " (21x32)\n");
    const auto picture = platform::display::PngCodec::readFile(shot.string());
    EXPECT_EQ(picture->width(), 21);
    EXPECT_EQ(picture->height(), 32);

    EXPECT_EQ(ProbeRoot::sMade, 1);
    EXPECT_TRUE(ProbeRoot::sTimeoutClockIsSteady);  // headless frames run on a manual clock
    EXPECT_EQ(NetConnection::timeoutClock(), nullptr);  // given back when the run ends

    const Outcome plain = runProbe({"--headless", "--frames", "1", "--size", "64x96"});
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(plain.out, "zav: 1 frame drawn\n");
}
