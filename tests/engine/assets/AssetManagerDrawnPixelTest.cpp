// The loading queue's pictures on the OpenGL backend: a page's texture is made with the file's size
// when it is registered, and its pixels are decoded and uploaded when it is first drawn.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/events/Event.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/support/TraceCapture.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/gpu/GlTextureStorage.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"
#include "support/ScratchDir.h"

namespace {

using engine::assets::AssetManager;
using engine::textures::ConcreteTexture;
using platform::Value;
using platform::display::BitmapData;
using platform::gpu::GlTextureStorage;
using zavtest::HeadlessEngine;
using zavtest::word;

// A 16 x 8 page: an opaque picture on the left, one with clear and half-clear texels on the right.
BitmapData page(std::uint32_t solid) {
    BitmapData bitmap(16, 8, true, 0u);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint32_t colour = solid;
            if (x >= 8) colour = (x + y) % 2 ? 0x80FF0000u : 0u;   // unmultiplied: 0x80800000 as stored
            bitmap.setPixel32(x, y, colour);
        }
    return bitmap;
}

std::string atlasXml(const std::string& image) {
    return "<TextureAtlas imagePath=\"" + image +
           ".png\"><SubTexture name=\"" + image + "-solid\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>"
           "<SubTexture name=\"" + image + "-clear\" x=\"8\" y=\"0\" width=\"8\" height=\"8\"/></TextureAtlas>";
}

std::uint32_t crcOf(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The file with a byte of its first data chunk's stream changed. With `mendCrc` the chunk's CRC is
// written again for the changed bytes: every chunk then reads, and only decoding finds the fault.
std::vector<std::uint8_t> damaged(std::vector<std::uint8_t> png, bool mendCrc) {
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = be32(&png[at]);
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0) {
            png[at + 8 + length / 2] ^= 0x5A;
            png[at + 8 + 1] ^= 0x01;   // the zlib header's check no longer holds
            if (mendCrc) {
                const std::uint32_t crc = crcOf(&png[at + 4], length + 4);
                for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = std::uint8_t(crc >> (24 - 8 * i));
            }
            return png;
        }
        at += 12 + length;
    }
    ADD_FAILURE() << "no data chunk";
    return png;
}

struct DrawnPages : ::testing::Test {
    HeadlessEngine gl{16, 8, true};
    zavtest::ScratchDir dir{"zav-assets-drawn"};
    AssetManager assets;

    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const auto path = dir.path() / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }
    std::string write(const std::string& name, const std::string& text) {
        return write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    void load() {
        assets.loadQueue();
        for (int i = 0; i < 400 && assets.isLoading(); ++i) step(1);
        ASSERT_FALSE(assets.isLoading());
    }
    void step(int times) {
        for (int i = 0; i < times; ++i) {
            gl.host.manualClock().advance(1);
            platform::utils::runDueTimers();
        }
    }
    // Two pages, "red" and "blue", each with its atlas document (the document before or after it).
    void queuePages(bool documentFirst) {
        for (const auto& [name, colour] : {std::pair<std::string, std::uint32_t>{"red", 0xFFFF0000u}, {"blue", 0xFF0000FFu}}) {
            const std::string xml = write(name + ".xml", atlasXml(name));
            const std::string png = write(name + ".png", platform::display::PngCodec::encode(page(colour)));
            if (documentFirst) assets.enqueue(Value(xml));
            assets.enqueue(Value(png));
            if (!documentFirst) assets.enqueue(Value(xml));
        }
    }
};

// Loaded, nothing of either page is on the GPU; drawn, the page drawn (and only it) is there with
// the very pixels its file holds, and its opaque picture is known from then on.
TEST_F(DrawnPages, APageIsDecodedWhenFirstDrawnAndOnlyThen) {
    for (const bool documentFirst : {false, true}) {
        SCOPED_TRACE(documentFirst ? "document first" : "page first");
        assets.purge();
        const std::uint64_t before = GlTextureStorage::liveBytes();
        queuePages(documentFirst);
        load();
        ASSERT_TRUE(assets.getTexture("red-solid"));
        ASSERT_TRUE(assets.getTexture("blue-clear"));
        EXPECT_EQ(GlTextureStorage::liveBytes() - before, 0u) << "a page nobody drew was decoded";
        ConcreteTexture* red = assets.getTexture("red")->root();
        ConcreteTexture* blue = assets.getTexture("blue")->root();
        EXPECT_TRUE(red->opaqueAreas().empty()) << "covers known before the pixels";

        const auto shown = gl.show(assets.getTexture("red"));
        const std::uint64_t pageBytes = GlTextureStorage::liveBytes() - before;
        EXPECT_GE(pageBytes, 16u * 8 * 4);
        const BitmapData expected = page(0xFFFF0000u);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(word(*shown, x, y), word(expected, x, y)) << x << "," << y;
        ASSERT_EQ(red->opaqueAreas().size(), 1u);
        EXPECT_EQ(red->opaqueAreas()[0].x0, 0);
        EXPECT_EQ(red->opaqueAreas()[0].y0, 0);
        EXPECT_EQ(red->opaqueAreas()[0].x1, 8);
        EXPECT_EQ(red->opaqueAreas()[0].y1, 8);
        EXPECT_TRUE(blue->opaqueAreas().empty());

        // A region of the other page draws it in its turn.
        const auto region = gl.show(assets.getTexture("blue-solid"));
        EXPECT_EQ(word(*region, 3, 3), 0xFF0000FFu);
        EXPECT_EQ(GlTextureStorage::liveBytes() - before, 2 * pageBytes);
        EXPECT_EQ(blue->opaqueAreas().size(), 1u);
        gl.root().removeChildren();
    }
}

// After a lost context the page drawn comes back with its pixels, and the page never drawn is still
// not decoded until it is drawn; the restore is reported once for both.
TEST_F(DrawnPages, ALostContextRestoresADrawnPageAndOneNeverDrawn) {
    queuePages(false);
    load();
    const std::uint64_t loaded = GlTextureStorage::liveBytes();
    EXPECT_EQ(word(*gl.show(assets.getTexture("red-solid")), 2, 2), 0xFFFF0000u);
    const std::uint64_t before = GlTextureStorage::liveBytes();
    EXPECT_GT(before, loaded) << "the page was on the GPU before it was drawn";
    int restored = 0;
    auto onRestored = engine::events::listen([&restored] { ++restored; });
    assets.addEventListener(engine::events::Event::TEXTURES_RESTORED, onRestored);
    gl.root().removeChildren();
    ASSERT_NO_THROW(gl.loseContext());
    step(10);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(assets.numLostTextures(), 2);
    EXPECT_EQ(assets.numRestoredTextures(), 2);
    EXPECT_EQ(GlTextureStorage::liveBytes(), before) << "only the page drawn is on the new context";
    EXPECT_EQ(word(*gl.show(assets.getTexture("red-solid")), 2, 2), 0xFFFF0000u);
    const auto blue = gl.show(assets.getTexture("blue"));
    EXPECT_EQ(word(*blue, 2, 2), 0xFF0000FFu);
    EXPECT_EQ(word(*blue, 9, 0), 0x80800000u);
    EXPECT_EQ(word(*blue, 8, 0), 0u);
    assets.removeEventListener(engine::events::Event::TEXTURES_RESTORED, onRestored);
}

// A file whose chunks all read but whose pixels do not decode: it is registered, logged once with
// its name when it is first drawn, and drawn clear from then on. A file whose chunks do not read is
// reported at load and has no texture, as before.
TEST_F(DrawnPages, APageThatFailsToDecodeAfterAGoodHeaderIsDrawnClear) {
    const auto good = platform::display::PngCodec::encode(page(0xFF00FF00u));
    const std::string later = write("later.png", damaged(good, true));
    const std::string early = write("early.png", damaged(good, false));
    assets.setVerbose(true);
    zavtest::TraceCapture trace;
    assets.enqueue(Value(later));
    assets.enqueue(Value(early));
    load();
    auto decodeLines = [&](const std::string& path) {
        int n = 0;
        for (const auto& line : trace.lines)
            if (line.rfind("[AssetManager] Could not decode image '" + path + "'", 0) == 0) ++n;
        return n;
    };
    EXPECT_FALSE(assets.getTexture("early"));
    EXPECT_EQ(decodeLines(early), 1);
    ASSERT_TRUE(assets.getTexture("later"));
    EXPECT_EQ(decodeLines(later), 0);
    for (int frame = 0; frame < 3; ++frame) {
        const auto shown = gl.show(assets.getTexture("later"));
        EXPECT_EQ(word(*shown, 2, 2), 0u);
        EXPECT_EQ(word(*shown, 12, 5), 0u);
    }
    EXPECT_EQ(decodeLines(later), 1) << "decoded again after it failed";
}

}  // namespace

namespace {

// A texture made and never written takes no GPU storage until it is drawn, and is then drawn
// transparent black, as a texture whose storage the driver cleared.
TEST(TextureStorage, ATextureTakesItsStorageWhenFirstDrawnAndIsClearUntilWritten) {
    HeadlessEngine gl{8, 8};
    const std::uint64_t before = GlTextureStorage::liveBytes();
    for (const bool mipMapping : {false, true}) {
        SCOPED_TRACE(mipMapping ? "with mip maps" : "without");
        const std::uint64_t start = GlTextureStorage::liveBytes();
        auto texture = engine::textures::Texture::empty(8, 8, true, mipMapping, false, 1);
        EXPECT_EQ(GlTextureStorage::liveBytes(), start);
        const auto shown = gl.show(texture);
        EXPECT_EQ(word(*shown, 0, 0), 0u);
        EXPECT_EQ(word(*shown, 7, 7), 0u);
        EXPECT_GE(GlTextureStorage::liveBytes() - start, 8u * 8 * 4);
        gl.root().removeChildren();
        texture->dispose();
    }
    EXPECT_EQ(GlTextureStorage::liveBytes(), before);
}

}  // namespace
