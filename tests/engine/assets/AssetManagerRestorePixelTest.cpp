// The loading queue on the OpenGL backend: compressed textures among the queued ones, before and
// after a lost GPU context, and compressed texture files that claim far more than they hold.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/gpu/CtfFile.h"
#include "platform/gpu/GpuError.h"
#include "platform/utils/ByteArray.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"
#include "support/ScratchDir.h"

namespace {

using engine::textures::Texture;
using engine::assets::AssetManager;
using platform::Value;
using zavtest::HeadlessEngine;
using zavtest::near;
using zavtest::word;

// A 4 x 4 texture of one colour in every level: DXT1 blocks (code 2) whose first colour (RGB 565)
// every pixel takes, or BGRA pixels (code 0).
std::vector<std::uint8_t> dxt1File(std::uint16_t rgb565) {
    const std::vector<std::uint8_t> block{std::uint8_t(rgb565), std::uint8_t(rgb565 >> 8), 0, 0, 0, 0, 0, 0};
    return zavtest::ctfFile(2, 2, 2, {block, block, block});
}
std::vector<std::uint8_t> bgraFile(std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    std::vector<std::vector<std::uint8_t>> levels;
    for (int side = 4; side >= 1; side /= 2) {
        std::vector<std::uint8_t> level;
        for (int i = 0; i < side * side; ++i) level.insert(level.end(), {b, g, r, 0xFF});
        levels.push_back(level);
    }
    return zavtest::ctfFile(0, 2, 2, levels);
}

struct QueueOnGl : ::testing::Test {
    HeadlessEngine gl{8, 8, true};
    zavtest::ScratchDir dir{"zav-assets-gl"};
    AssetManager assets;

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = dir.path() / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }
    void step(int times) {
        for (int i = 0; i < times; ++i) {
            gl.host.manualClock().advance(1);
            platform::utils::runDueTimers();
        }
    }
    std::uint32_t colourOf(const std::string& name) { return word(*gl.show(assets.getTexture(name)), 1, 1); }
};

TEST_F(QueueOnGl, ALostContextRestoresEveryTextureWithCompressedOnesAmongThem) {
    assets.enqueue(Value(write("red.ctf", dxt1File(0xF800))));
    platform::display::BitmapData blue(4, 4, true, 0xFF0000FF);
    const auto png = platform::display::PngCodec::encode(blue);
    assets.enqueue(Value(write("blue.png", png)));
    assets.enqueue(Value(write("green.ctf", bgraFile(0x00, 0xFF, 0x00))));
    assets.enqueue(Value(write("yellow.ctf", dxt1File(0xFFE0))));
    std::vector<double> reports;
    assets.loadQueue([&](double r) { reports.push_back(r); });
    for (int i = 0; i < 200 && assets.isLoading(); ++i) step(1);
    ASSERT_FALSE(assets.isLoading());
    ASSERT_EQ(reports.back(), 1.0);
    const std::vector<std::pair<std::string, std::uint32_t>> expected{
        {"red", 0xFFFF0000}, {"blue", 0xFF0000FF}, {"green", 0xFF00FF00}, {"yellow", 0xFFFFFF00}};
    for (const auto& [name, colour] : expected) EXPECT_TRUE(near(colourOf(name), colour, 4)) << name;

    int restored = 0;
    auto onRestored = engine::events::listen([&restored] { ++restored; });
    assets.addEventListener(engine::events::Event::TEXTURES_RESTORED, onRestored);
    for (int loss = 1; loss <= 2; ++loss) {
        SCOPED_TRACE(loss);
        ASSERT_NO_THROW(gl.loseContext());
        EXPECT_EQ(assets.numLostTextures(), 4 * loss);
        step(10);
        EXPECT_EQ(restored, loss);
        EXPECT_EQ(assets.numRestoredTextures(), 4 * loss);
        for (const auto& [name, colour] : expected) EXPECT_TRUE(near(colourOf(name), colour, 4)) << name;
    }
    assets.removeEventListener(engine::events::Event::TEXTURES_RESTORED, onRestored);
}

// A context lost while a compressed entry waits for its upload: the run still ends.
TEST_F(QueueOnGl, AContextLostWhileACompressedEntryUploadsStillEndsTheRun) {
    assets.enqueue(Value(write("red.ctf", dxt1File(0xF800))));
    assets.enqueue(Value(write("green.ctf", bgraFile(0x00, 0xFF, 0x00))));
    std::vector<double> reports;
    assets.loadQueue([&](double r) { reports.push_back(r); });
    for (int i = 0; i < 50 && !assets.getTexture("red"); ++i) step(1);
    ASSERT_TRUE(assets.getTexture("red"));
    ASSERT_NO_THROW(gl.loseContext());
    for (int i = 0; i < 200 && assets.isLoading(); ++i) step(1);
    EXPECT_FALSE(assets.isLoading());
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), 1.0);
    step(10);
    EXPECT_TRUE(near(colourOf("red"), 0xFFFF0000, 4));
    EXPECT_TRUE(near(colourOf("green"), 0xFF00FF00, 4));
}

// A ten-byte file claiming 16384 x 16384 (within the GPU's largest side here) is refused for the
// bytes it lacks before a texture of that size is made: the process's peak memory does not grow
// by the gigabyte such a texture takes.
TEST_F(QueueOnGl, ACompressedFileIsCheckedBeforeItsTextureIsMade) {
    auto peakMb = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return double(usage.ru_maxrss) / 1024.0;
    };
    const double before = peakMb();
    for (const std::vector<std::uint8_t>& header :
         {std::vector<std::uint8_t>{'C', 'T', 'F', 0, 0, 0, 2, 14, 14, 1},
          std::vector<std::uint8_t>{'C', 'T', 'F', 0, 0, 0, 0, 14, 14, 15, 0x40, 0, 0, 0}}) {
        try {
            Texture::fromCtfData(std::make_shared<platform::utils::ByteArray>(header));
            ADD_FAILURE() << "no error";
        } catch (const platform::gpu::GpuError& e) {
            EXPECT_EQ(e.message().rfind("Invalid CTF data: ", 0), 0u) << e.message();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_LT(peakMb() - before, 256.0);
}

}  // namespace
