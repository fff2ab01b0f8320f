// The texture factories, uploads and restores against the recording GPU fake.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/errors/MissingContextError.h"
#include "engine/support/CtfBytes.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureOptions.h"
#include "platform/AssetClass.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/errors/ArgumentError.h"
#include "platform/gpu/RecordedTexture.h"
#include "platform/gpu/RecordingGpuTexture.h"
#include "platform/gpu/RecordingRectangleTexture.h"
#include "platform/utils/TimerQueue.h"
#include "platform/utils/Trace.h"

using engine::textures::ConcreteTexture;
using engine::textures::SubTexture;
using engine::textures::Texture;
using engine::textures::TextureOptions;
using platform::display::BitmapData;
using zavtest::RecordingEngine;

namespace {

// Every bitmap made here has an alpha channel. Without a colour given it is opaque red, so it can
// be told from the white or clear pixels used elsewhere.
std::shared_ptr<BitmapData> bitmap(int w, int h, std::uint32_t argb = 0xFFFF0000) {
    return std::make_shared<BitmapData>(w, h, true, argb);
}

// The texture's base must be a RecordedTexture, because the result of the cast is dereferenced
// directly. Callers read ids, sizes and the disposed state through it. After a restore, call it
// again: the base may then be a different object.
const platform::gpu::RecordedTexture& recorded(const Texture& t) {
    return *dynamic_cast<const platform::gpu::RecordedTexture*>(t.base());
}

// Decided by the runtime type of the GPU texture underneath, so it tests what the factory really
// made and not what was asked for. A null base gives false.
bool isRectangle(const Texture& t) {
    return dynamic_cast<const platform::gpu::RecordingRectangleTexture*>(t.base()) != nullptr;
}

// The mip levels uploaded, in order, as "0,1,2".
std::string uploadedLevels(RecordingEngine& gpu) {
    // Takes the text between the first pair of parentheses of each logged upload:
    // ".uploadFromBitmapData(2)" adds "2". No uploads give an empty string, and a level uploaded
    // twice appears twice.
    std::string levels;
    for (const auto& line : gpu.log().linesOf("uploadFromBitmapData")) {
        const auto open = line.find('(');
        levels += (levels.empty() ? "" : ",") + line.substr(open + 1, line.find(')') - open - 1);
    }
    return levels;
}

// One row of inputs and expected results. The fields up to rectangles are inputs; wrapped,
// rectangle and the native size are what the factory must produce. Width and height are in points,
// the native size is in pixels.
struct EmptyCase {
    const char* name;
    double width, height;
    bool mipMapping;
    const char* format;
    bool repeat;
    double scale;
    const char* profile;
    bool rectangles;  // the context offers rectangle textures
    bool wrapped;     // a sub-texture over the concrete one
    bool rectangle;
    int nativeWidth, nativeHeight;
};

class TextureEmpty : public testing::TestWithParam<EmptyCase> {};

// Runs once for each EmptyCase: sets up a context with the row's abilities, makes one empty
// texture, then looks at both the returned texture and the concrete one under it.
TEST_P(TextureEmpty, ChoosesKindAndSize) {
    const EmptyCase& c = GetParam();
    RecordingEngine gpu(false, c.profile);
    // Must come before the factory call, which picks between a rectangle and a power-of-two
    // texture from what the context offers.
    gpu.context().setSupportsRectangleTextures(c.rectangles);
    auto texture = Texture::empty(c.width, c.height, true, c.mipMapping, false, c.scale, c.format, c.repeat);
    // For a padded texture this is the parent of the sub-texture. The kind and the native size are
    // checked on it, since the wrapper describes just a region.
    ConcreteTexture* root = texture->root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(dynamic_cast<SubTexture*>(texture.get()) != nullptr, c.wrapped);
    EXPECT_EQ(isRectangle(*root), c.rectangle);
    EXPECT_EQ(root->nativeWidth(), c.nativeWidth);
    EXPECT_EQ(root->nativeHeight(), c.nativeHeight);
    EXPECT_EQ(recorded(*root).width(), c.nativeWidth);
    if (c.wrapped) {
        // The wrapper keeps the requested size even where the GPU texture was rounded: the row
        // with width -5 expects -5 here but a native width of 1. NaN and infinity are reported as
        // 0.
        EXPECT_EQ(texture->width(), std::isfinite(c.width) ? c.width : 0);
        EXPECT_EQ(texture->height(), std::isfinite(c.height) ? c.height : 0);
    }
    // One request makes one GPU texture, so a padded texture must not leave a trial texture
    // behind.
    EXPECT_EQ(gpu.log().counters().texturesCreated, 1);
    EXPECT_EQ(gpu.log().countOf("uploadFromBitmapData") + gpu.log().counters().clears, 0u);  // no pixels
}

// Rectangle100x50 is the row to compare with: ConstrainedProfile, CompressedFormat, Repeat and
// NoRectangleTextures each change one input of it and fall back to 128 x 64, the next powers of
// two. Scale2 reaches the same size from 50 x 25 points, as 50 x 2 = 100 and 25 x 2 = 50.
// JustBelowAnInteger shows that a rectangle's side is truncated: 99.99999999999999 gives 99.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureEmpty,
    testing::Values(
        EmptyCase{"Square64", 64, 64, true, "bgra", false, -1, "baseline", true, false, false, 64, 64},
        EmptyCase{"Padded100x50", 100, 50, true, "bgra", false, -1, "baseline", true, true, false, 128, 64},
        EmptyCase{"Rectangle100x50", 100, 50, false, "bgra", false, -1, "baseline", true, false, true, 100, 50},
        EmptyCase{"ConstrainedProfile", 100, 50, false, "bgra", false, -1, "baselineConstrained", true, true, false,
                  128, 64},
        EmptyCase{"CompressedFormat", 100, 50, false, "compressedAlpha", false, -1, "baseline", true, true, false, 128,
                  64},
        EmptyCase{"Repeat", 100, 50, false, "bgra", true, -1, "baseline", true, true, false, 128, 64},
        EmptyCase{"NoRectangleTextures", 100, 50, false, "bgra", false, -1, "baseline", false, true, false, 128, 64},
        EmptyCase{"Scale2", 50, 25, true, "bgra", false, 2, "baseline", true, true, false, 128, 64},
        EmptyCase{"ZeroByZero", 0, 0, true, "bgra", false, -1, "baseline", true, true, false, 1, 1},
        EmptyCase{"NegativeSize", -5, 3, true, "bgra", false, 1, "baseline", true, true, false, 1, 4},
        // A size that is no number or infinite counts as 0.
        EmptyCase{"NaNWidth", std::nan(""), 10, true, "bgra", false, 1, "baseline", true, true, false, 1, 16},
        EmptyCase{"InfiniteHeight", 10, std::numeric_limits<double>::infinity(), true, "bgra", false, 1, "baseline",
                  true, true, false, 16, 1},
        EmptyCase{"NegativeInfinity", -std::numeric_limits<double>::infinity(), 10, true, "bgra", false, 1, "baseline",
                  true, true, false, 1, 16},
        EmptyCase{"JustBelowAnInteger", 99.99999999999999, 50, false, "bgra", false, 1, "baseline", true, false, true,
                  99, 50}),
    [](const testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.name); });

// A size the factory must reject, with the exact message. The message names the size in points as
// passed in, not multiplied by the scale.
struct RefusedSize {
    const char* name;
    double width, height, scale;
    const char* message;
};

class TextureEmptyRefuses : public testing::TestWithParam<RefusedSize> {};

// The refusal has to come before any GPU work, so the whole call counter is compared with 0 and
// not just the number of textures.
TEST_P(TextureEmptyRefuses, BeforeAnyGpuCall) {
    const RefusedSize& c = GetParam();
    RecordingEngine gpu;
    try {
        Texture::empty(c.width, c.height, true, false, false, c.scale);
        // Reached when nothing was thrown. FAIL returns from the test body, so the check of the
        // call count below is then skipped.
        FAIL() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), c.message);
    }
    EXPECT_EQ(gpu.log().counters().calls, 0) << gpu.log().dump();
}

const double kInf = std::numeric_limits<double>::infinity();

// At scale 2, 2500 points are 5000 pixels, which is too large. The two wrapping rows both become
// 100 when reduced to 32 bits: 4294967396 - 4294967296 = 100 and -4294967196 + 4294967296 = 100.
// The range must therefore be checked on the double, before it is converted to an integer.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TextureEmptyRefuses,
    testing::Values(RefusedSize{"AboveTheLargestSide", 4097, 10, 1, "Invalid texture size: 4097x10"},
                    RefusedSize{"AboveTheLargestSideAtScale2", 10, 2500, 2, "Invalid texture size: 10x2500"},
                    // Would wrap to a small size as a 32-bit integer.
                    RefusedSize{"Wraps", 4294967396.0, 10, 1, "Invalid texture size: 4294967396x10"},
                    RefusedSize{"WrapsNegative", -4294967196.0, 10, 1, "Invalid texture size: -4294967196x10"}),
    [](const testing::TestParamInfo<RefusedSize>& info) { return std::string(info.param.name); });

}  // namespace

// No engine is built in this test, and that is the point: adding a RecordingEngine here would give
// the factories a context and make the checks fail.
TEST(TextureFactories, NeedAContext) {
    // Takes a callable so that the factory runs inside the try block. An error of another type is
    // not caught here and fails the test through the test framework.
    const auto check = [](auto&& make) {
        try {
            make();
            // Returns from the lambda alone, so the remaining factories are still checked after
            // one has failed.
            FAIL() << "no error";
        } catch (const engine::errors::MissingContextError& e) {
            EXPECT_EQ(e.message(), "Engine context is missing");
        }
    };
    check([] { Texture::empty(4, 4); });
    check([] { Texture::fromColor(4, 4); });
    check([] { Texture::fromBitmapData(bitmap(4, 4)); });
    check([] { Texture::fromCtfData(zavtest::ctfTexture(0, 1, 1)); });
    check([] { Texture::fromData(Texture::DataSource(bitmap(4, 4))); });
}

// The number of levels follows the longer side: 64 halves six times to reach 1, giving levels 0 to
// 6, and 4 x 2 gives 0 to 2. A bitmap with a side of one pixel gets level 0 alone, however long
// its other side is.
TEST(TextureFactories, MipLevelsAreDrawnForEverySideDownToOne) {
    struct Case {
        int w, h;
        const char* levels;
    };
    for (const Case& c : {Case{64, 64, "0,1,2,3,4,5,6"}, Case{4, 2, "0,1,2"}, Case{1, 8, "0"}, Case{8, 1, "0"}}) {
        // A new engine for each case starts with an empty log, so uploads of the previous case are
        // not counted again.
        RecordingEngine gpu;
        Texture::fromBitmapData(bitmap(c.w, c.h));
        EXPECT_EQ(uploadedLevels(gpu), c.levels) << c.w << "x" << c.h;
    }
    RecordingEngine gpu;
    Texture::fromBitmapData(bitmap(64, 64), false, false, 1, "bgra", true);  // repeat: a power-of-two texture
    // Mip maps are switched off here, so even a square power-of-two texture gets a single upload.
    EXPECT_EQ(uploadedLevels(gpu), "0");
}

TEST(TextureFactories, LastLevelOfANonSquareTextureIsClearedAndDrawnAsOnePixel) {
    // 4 x 2 opaque red: level 2 (1 x 0 by halving) is the GPU's 1 x 1 level; its pixel must be
    // cleared before the draw, not keep level 1's content under a half-covered draw.
    RecordingEngine gpu;
    auto data = bitmap(4, 2, 0xFFFF0000);
    // Notes the top-left pixel of each bitmap at the moment it is uploaded. This can't be read
    // afterwards, because one canvas is drawn again for level after level and ends up holding the
    // last one.
    struct Capture : platform::gpu::RecordingGpuTexture {
        using RecordingGpuTexture::RecordingGpuTexture;
        std::vector<std::uint32_t> firstPixels;
        void uploadFromBitmapData(const BitmapData& source, int level) override {
            // The pixel is noted before the call is passed on to the recording texture, so the
            // entries are in upload order and the index equals the level.
            firstPixels.push_back(source.data()[0]);
            RecordingGpuTexture::uploadFromBitmapData(source, level);
        }
    };
    // The GPU texture is made by hand and not by a factory, so that the uploads of the
    // ConcreteTexture around it run through the override above.
    auto capture = std::make_shared<Capture>(gpu.gpuStage->log(), gpu.gpuStage->recordingContext(), 99, 4, 2,
                                             std::string("bgra"), false);
    ConcreteTexture texture(capture, "bgra", 4, 2, true, true);
    // Level 1 is drawn from a white bitmap first, so that a stale level-1 pixel would show.
    texture.uploadBitmapData(*bitmap(4, 2, 0xFFFFFFFF));
    // Drops the three entries of the white upload, so that indexes 0 to 2 below belong to the red
    // one.
    capture->firstPixels.clear();
    texture.uploadBitmapData(*data);
    // An ASSERT, because indexes 1 and 2 are read next and would be out of range with fewer
    // uploads.
    ASSERT_EQ(capture->firstPixels.size(), 3u);
    // Level 1 is 2 x 1 and fully covered by the picture, so it must still be pure opaque red.
    EXPECT_EQ(capture->firstPixels[1], 0xFFFF0000u);
    // Half a pixel of red over transparent black: red and alpha near 128, no white left.
    const std::uint32_t last = capture->firstPixels[2];
    // Half coverage of alpha 255 is 127.5. The margin of 8 accepts 120 to 136 and leaves room for
    // the rounding of the scaled draw.
    EXPECT_NEAR(double(last >> 24), 128, 8) << std::hex << last;
    // The mask keeps green and blue. Red has neither, so a value above 0 could only come from the
    // white picture drawn earlier.
    EXPECT_EQ(last & 0xFFFF, 0u) << std::hex << last;
}

// Counts the BitmapData objects made during each factory call. An extra copy would not change any
// pixel, so this counter is what reveals it.
TEST(TextureFactories, ABitmapOfTheTexturesOwnSizeIsUploadedWithoutACopy) {
    RecordingEngine gpu;
    const auto square = bitmap(64, 64);
    const auto odd = bitmap(100, 50);
    // Read after both source bitmaps exist, so they are not counted. The counter is a running
    // total and other tests add to it, which is why differences are compared.
    auto before = BitmapData::instancesCreated();
    Texture::fromBitmapData(square, false, false, 1, "bgra", true);
    Texture::fromBitmapData(odd, false);  // a rectangle texture of the bitmap's size
    EXPECT_EQ(BitmapData::instancesCreated() - before, 0u);

    before = BitmapData::instancesCreated();
    Texture::fromBitmapData(square, true);  // one canvas for all mip levels
    EXPECT_EQ(BitmapData::instancesCreated() - before, 1u);

    before = BitmapData::instancesCreated();
    auto padded = Texture::fromBitmapData(odd, true);  // copied into 128 x 64
    EXPECT_EQ(BitmapData::instancesCreated() - before, 2u);  // the copy and the canvas
    // The 100 x 50 bitmap now sits in a larger texture, so the caller gets a sub-texture that
    // covers just the picture.
    EXPECT_TRUE(dynamic_cast<SubTexture*>(padded.get()));
}

// Alpha 0x80 is 128, so the red of 255 is multiplied down to 128 and sent as 128/255. The clear is
// done by rendering into the texture, so the render target has to be put back afterwards.
TEST(TextureFactories, FromColorClearsWithItsAlphaPremultiplied) {
    RecordingEngine gpu;
    auto texture = Texture::fromColor(8, 8, 0x80FF0000);
    const auto color = gpu.context().lastClearColor();
    EXPECT_DOUBLE_EQ(color[0], 128 / 255.0);  // 255 x 128/255 truncated
    EXPECT_DOUBLE_EQ(color[3], 128 / 255.0);
    EXPECT_TRUE(gpu.log().contains("setRenderToBackBuffer()")) << gpu.log().dump();
    // Null stands for the back buffer. If the texture stayed the target, the next frame would be
    // drawn into it and not to the screen.
    EXPECT_EQ(gpu.context().renderTarget(), nullptr);

    Texture::fromColor(8, 8);  // opaque white by default
    EXPECT_EQ(gpu.context().lastClearColor(), (std::array<double, 4>{1, 1, 1, 1}));
}

// Red at alpha 0.5 gives 255 x 0.5 = 127.5, truncated to 127 in a premultiplied texture, while the
// straight one keeps 255. At alpha 1 the grey 0x80 passes unchanged as 128/255.
TEST(TextureFactories, ClearMultipliesOnlyPremultipliedTexturesBelowFullAlpha) {
    RecordingEngine gpu;
    auto pma = Texture::empty(4, 4, true);
    pma->root()->clear(0xFF0000, 0.5);
    EXPECT_DOUBLE_EQ(gpu.context().lastClearColor()[0], 127 / 255.0);
    auto straight = Texture::empty(4, 4, false);
    straight->root()->clear(0xFF0000, 0.5);
    EXPECT_DOUBLE_EQ(gpu.context().lastClearColor()[0], 1.0);
    pma->root()->clear(0x808080, 1.0);
    EXPECT_DOUBLE_EQ(gpu.context().lastClearColor()[0], 128 / 255.0);
}

// One entry point takes a loosely typed value and picks the factory from its runtime type. Types
// it can't use are refused with an ArgumentError that names the type.
TEST(TextureFactories, FromDataTellsTheKindsApart) {
    RecordingEngine gpu;
    try {
        Texture::fromData(platform::Value("a string"));
        FAIL() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Unsupported 'data' type: String");
    }
    try {
        Texture::fromData(platform::Value(12.5));
        FAIL() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Unsupported 'data' type: Number");
    }

    // Compressed data without options: no mip maps, whatever levels the file holds.
    auto ctf = Texture::fromData(platform::Value(zavtest::ctfTexture(0, 2, 2)));
    EXPECT_FALSE(ctf->mipMapping());
    // Compressed data is taken as straight alpha, whereas the bitmap below is taken as
    // premultiplied.
    EXPECT_FALSE(ctf->premultipliedAlpha());

    auto image = std::make_shared<platform::display::Bitmap>(bitmap(16, 16));
    // Scale 2 with mip maps. The 16 pixel wide bitmap therefore reports 16 / 2 = 8 points.
    TextureOptions options(2.0, true);
    auto fromBitmap = Texture::fromData(platform::Value(image), &options);
    EXPECT_EQ(fromBitmap->width(), 8);
    EXPECT_TRUE(fromBitmap->mipMapping());
    EXPECT_TRUE(fromBitmap->premultipliedAlpha());
}

// The last two arguments of ctfTexture are powers of two: 4 and 3 stand for 16 x 8 pixels. The
// scale of -1 is replaced, here by 1.
TEST(TextureFactories, FromCtfDataSizesAndScale) {
    RecordingEngine gpu;
    auto texture = Texture::fromCtfData(zavtest::ctfTexture(2, 4, 3), -1);
    EXPECT_EQ(texture->scale(), 1.0);
    EXPECT_EQ(texture->nativeWidth(), 16);
    EXPECT_EQ(texture->nativeHeight(), 8);
    EXPECT_EQ(texture->format(), "compressed");
    EXPECT_TRUE(texture->mipMapping());
    // The id is read from the finished texture, so the line proves that this very GPU texture came
    // from the logged call.
    EXPECT_TRUE(gpu.log().contains("createTexture(16, 8, compressed, false, 0) -> texture#" +
                                   std::to_string(recorded(*texture).id())))
        << gpu.log().dump();

    // A side above the GPU's largest: refused before a texture is made.
    gpu.log().clear();
    try {
        Texture::fromCtfData(zavtest::bytes({'C', 'T', 'F', 0, 0, 0, 0, 13, 1, 1}));
        FAIL() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Invalid texture size: 8192x2");
    }
    // The log was cleared before the attempt, so the texture made in the first half of the test
    // does not count.
    EXPECT_EQ(gpu.log().counters().texturesCreated, 0);
}

// The asset is not kept in memory for a later restore. It is made again from its class, which the
// counter in the factory lambda shows: 1 after loading, 2 after the context came back.
TEST(TextureFactories, FromEmbeddedAssetMakesANewInstanceForTheRestore) {
    RecordingEngine gpu(true);
    int made = 0;
    auto bitmaps = std::make_shared<platform::AssetClass>("assets::Icon", [&made] {
        ++made;
        return platform::Value(std::make_shared<platform::display::Bitmap>(bitmap(8, 8)));
    });
    auto texture = Texture::fromEmbeddedAsset(bitmaps, false);
    EXPECT_EQ(made, 1);
    // Losing the context just queues the event. The restore runs when the pending events are
    // delivered, so both calls are needed.
    gpu.gpuStage->loseContext();
    gpu.gpuStage->deliverPending();
    EXPECT_EQ(made, 2);

    // An asset class may produce any value. One that is no usable picture or data is refused after
    // it was made, with its type in the message.
    auto strings = std::make_shared<platform::AssetClass>("assets::Text", [] { return platform::Value("x"); });
    try {
        Texture::fromEmbeddedAsset(strings);
        FAIL() << "no error";
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Invalid asset type: String");
    }
}

// Covers the three ways to ask for an asynchronous upload: a flag without a callback, a callback
// without arguments, and one that receives the texture.
TEST(ConcreteTextureUpload, AsyncCompressedUploads) {
    RecordingEngine gpu;
    // Owns the textures, because make hands out raw pointers to their roots. Without it each
    // texture would be gone before its upload finished.
    std::vector<std::shared_ptr<Texture>> kept;
    auto make = [&] {
        // Mip mapping is on so that the factory does not choose a rectangle texture, which takes
        // no compressed data.
        kept.push_back(Texture::empty(4, 4, false, true, false, 1, "bgra"));
        return kept.back()->root();
    };

    auto data = zavtest::ctfTexture(0, 2, 2);
    ConcreteTexture* plain = make();
    plain->uploadCtfData(*data, 0, true);
    EXPECT_TRUE(gpu.log().contains("texture#" + std::to_string(recorded(*plain).id()) +
                                   ".uploadCompressedTextureFromByteArray(" + std::to_string(data->length()) +
                                   " bytes, async)"))
        << gpu.log().dump();

    int calls = 0;
    ConcreteTexture* none = make();
    // The std::function type is written out to say which kind of callback is meant, since the
    // parameter accepts several.
    none->uploadCtfData(*data, 0, std::function<void()>([&calls] { ++calls; }));

    std::shared_ptr<ConcreteTexture> received;
    auto keep = Texture::empty(4, 4, false, true, false, 1, "bgra");
    ConcreteTexture* one = keep->root();
    // A separate copy, so that it can be emptied below without touching the bytes shared by the
    // two uploads before it.
    auto copy = std::make_shared<platform::utils::ByteArray>(*data);
    one->uploadCtfData(*copy, 0, std::function<void(const std::shared_ptr<ConcreteTexture>&)>(
                                     [&received](const std::shared_ptr<ConcreteTexture>& t) { received = t; }));
    copy->clear();  // the bytes were read when the upload started

    EXPECT_EQ(calls, 0);  // not before the upload is reported done
    // Completion is reported through the timer queue. Nothing arrives until the timers are run,
    // which lets the test check the state before and after.
    platform::utils::runDueTimers();
    EXPECT_EQ(calls, 1);
    // The callback gets the very texture that was uploaded to, not a copy or a wrapper.
    EXPECT_EQ(received.get(), one);
    platform::utils::runDueTimers();
    EXPECT_EQ(calls, 1);  // once
}

// The refusal comes straight from the call, before any callback could run, so the empty callback
// is there just to select the asynchronous form.
TEST(ConcreteTextureUpload, RectangleTexturesRefuseCompressedData) {
    RecordingEngine gpu;
    auto texture = Texture::empty(10, 10, true, false);
    ASSERT_TRUE(isRectangle(*texture));
    try {
        texture->root()->uploadCtfData(*zavtest::ctfTexture(0, 1, 1), 0, std::function<void()>([] {}));
        FAIL() << "no error";
    } catch (const platform::errors::Error& e) {
        EXPECT_EQ(e.message(), "This texture type does not support CTF data");
    }
}

// Setting a callback replaces the one before it, and null removes it. The inner block ends the
// first engine before a second one, which does not handle lost contexts, is started.
TEST(ConcreteTextureRestore, OnRestoreKeepsOneListenerAndOnlyWhileLostContextsAreHandled) {
    {
        RecordingEngine gpu(true);
        auto texture = Texture::empty(4, 4);
        ConcreteTexture* root = texture->root();
        int first = 0, second = 0;
        root->setOnRestore([&first] { ++first; });
        root->setOnRestore([&second] { ++second; });
        gpu.gpuStage->loseContext();
        gpu.gpuStage->deliverPending();
        // The replaced callback must stay silent, or a texture would be reloaded from a source it
        // no longer uses.
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);  // once: one listener
        root->setOnRestore(nullptr);
        gpu.gpuStage->loseContext();
        gpu.gpuStage->deliverPending();
        EXPECT_EQ(second, 1);
    }
    RecordingEngine gpu(false);
    auto texture = Texture::fromBitmapData(bitmap(4, 4));
    // With this engine not even the factory leaves a restore callback, and the setter below is
    // ignored. Holding one would keep the source bitmap in memory for nothing.
    EXPECT_FALSE(texture->root()->onRestore());
    texture->root()->setOnRestore([] {});
    EXPECT_FALSE(texture->root()->onRestore());
}

// Five textures with different ways back: uploaded again, cleared to a colour, recreated empty,
// left to a callback, and not restored at all.
TEST(ConcreteTextureRestore, TexturesComeBackAfterALostContext) {
    RecordingEngine gpu(true);
    auto fromBitmap = Texture::fromBitmapData(bitmap(16, 16), false, false, 1, "bgra", true);  // repeat: POT
    auto fromColor = Texture::fromColor(16, 16, 0xFF00FF00);
    auto rectangle = Texture::empty(10, 6, true, false);
    auto reloading = Texture::empty(8, 8);
    int reloads = 0;
    reloading->root()->setOnRestore([&reloads] { ++reloads; });  // starts a reload, uploads nothing now
    auto unrestorable = Texture::empty(8, 8);
    unrestorable->root()->setOnRestore(nullptr);
    // Noted before the loss, since an unchanged id is the proof that no new GPU texture was made
    // for it.
    const int oldUnrestorable = recorded(*unrestorable).id();
    ASSERT_TRUE(isRectangle(*rectangle));

    // The log is cleared between the loss and the delivery, so that what follows holds the calls
    // of the restore alone.
    gpu.gpuStage->loseContext();
    gpu.log().clear();
    gpu.gpuStage->deliverPending();
    const auto& log = gpu.log();

    // Read after the restore: the texture object is the same but its GPU texture is new and has a
    // new id.
    const std::string bitmapId = std::to_string(recorded(*fromBitmap).id());
    EXPECT_TRUE(log.contains("createTexture(16, 16, bgra, false, 0) -> texture#" + bitmapId)) << log.dump();
    EXPECT_TRUE(log.contains("texture#" + bitmapId + ".uploadFromBitmapData(0)")) << log.dump();
    EXPECT_FALSE(recorded(*fromBitmap).disposed());

    EXPECT_TRUE(isRectangle(*rectangle));
    EXPECT_TRUE(log.contains("createRectangleTexture(10, 6, bgra, false) -> texture#" +
                             std::to_string(recorded(*rectangle).id())))
        << log.dump();

    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(recorded(*unrestorable).id(), oldUnrestorable);  // untouched
    // Clears after the new context: the colour texture, the rectangle (its restore is a clear) and
    // the reloading one (nothing uploaded by its callback).
    EXPECT_EQ(log.counters().clears, 3) << log.dump();
}

// The restore callback is registered with the engine, so it must not own the texture. If it did,
// the texture would live as long as the registration.
TEST(ConcreteTextureRestore, TheListenerNeverKeepsATextureAlive) {
    RecordingEngine gpu(true);
    std::weak_ptr<Texture> weak;
    {
        auto texture = Texture::fromColor(4, 4, 0xFFFF0000);
        weak = texture;
        // Makes sure there is a callback at all. Without one the rest of the test would pass
        // without showing anything.
        ASSERT_TRUE(texture->root()->onRestore());
    }
    EXPECT_TRUE(weak.expired());
    gpu.gpuStage->loseContext();
    gpu.log().clear();
    gpu.gpuStage->deliverPending();  // the gone texture is not restored
    EXPECT_EQ(gpu.log().counters().texturesCreated, 0) << gpu.log().dump();
}

// Dispose can be called twice and releases the GPU texture once. It also drops the restore
// callback, so a later context does not bring the texture back.
TEST(ConcreteTextureDispose, ReleasesOnceAndLeavesNothingToDraw) {
    RecordingEngine gpu(true);
    auto texture = Texture::fromBitmapData(bitmap(8, 8), false, false, 1, "bgra", true);
    ConcreteTexture* root = texture->root();
    const std::string id = std::to_string(recorded(*root).id());
    texture->dispose();
    texture->dispose();
    EXPECT_EQ(gpu.log().countOf("dispose"), 1u) << gpu.log().dump();
    EXPECT_TRUE(texture->isDisposed());
    EXPECT_FALSE(root->onRestore());

    gpu.log().clear();
    // Uploads and clears on a disposed texture do nothing and raise no error, which is why the
    // call counter stays at 0.
    root->uploadBitmapData(*bitmap(8, 8));
    root->clear(0xFF0000, 1.0);
    EXPECT_EQ(gpu.log().counters().calls, 0) << gpu.log().dump();

    // Drawn after dispose: skipped, with one warning.
    std::vector<std::string> warnings;
    // The handler refers to a local vector, so the previous handler must be put back before the
    // test ends. The prefix filter leaves out lines that do not come from the engine.
    auto previous = platform::utils::setTraceHandler([&warnings](std::string_view line) {
        if (line.starts_with("[Engine]")) warnings.emplace_back(line);
    });
    auto image = std::make_shared<engine::display::Image>(texture);
    std::static_pointer_cast<engine::display::Sprite>(gpu.engine->root())->addChild(image);
    // Two frames with the same disposed texture: the second must skip the image too, but without a
    // second warning.
    gpu.engine->render();
    gpu.engine->render();
    platform::utils::setTraceHandler(previous);
    EXPECT_EQ(gpu.log().countOf("setTextureAt"), 0u) << gpu.log().dump();
    EXPECT_EQ(warnings.size(), 1u);
}

// A region cut from an existing texture leaves its parent alone when disposed, since other regions
// may use it. A sub-texture made by the factory for padding owns its parent and disposes it.
TEST(ConcreteTextureDispose, SubTexturesDisposeTheirParentOnlyWhenTheyOwnIt) {
    RecordingEngine gpu;
    auto atlas = Texture::empty(64, 64);
    const platform::geom::Rectangle region(0, 0, 8, 8);
    auto region1 = Texture::fromTexture(atlas, &region);
    region1->dispose();
    EXPECT_FALSE(atlas->isDisposed());
    EXPECT_EQ(region1->root(), atlas->root());

    auto padded = Texture::empty(100, 50);
    // Taken before the dispose. The pointer stays valid because padded still holds the objects;
    // just the GPU side is released.
    ConcreteTexture* root = padded->root();
    padded->dispose();
    EXPECT_TRUE(root->isDisposed());
    EXPECT_TRUE(recorded(*root).disposed());
}

// 50 x 25 points at scale 2 are 100 x 50 pixels, stored in a 128 x 64 texture. The region reports
// its own size, while the root reports 128 / 2 = 64 points.
TEST(TextureFactories, ScaleTurnsPixelsIntoPoints) {
    RecordingEngine gpu;
    auto texture = Texture::empty(50, 25, true, true, false, 2);
    EXPECT_EQ(texture->width(), 50);
    EXPECT_EQ(texture->nativeWidth(), 100);  // the region, in pixels
    EXPECT_EQ(texture->root()->width(), 64);  // 128 pixels at scale 2
    EXPECT_EQ(texture->root()->scale(), 2);

    auto image = engine::display::Image::fromBitmap(std::make_shared<platform::display::Bitmap>(bitmap(32, 16)),
                                                    false, 2);
    // The 32 x 16 pixel bitmap at scale 2 measures 32 / 2 = 16 by 16 / 2 = 8 points.
    EXPECT_EQ(image->width(), 16);
    EXPECT_EQ(image->height(), 8);
    EXPECT_FALSE(image->texture()->mipMapping());
}

// The image holds a region and not the atlas texture itself, so drawing has to notice that the
// root beneath the region is gone.
TEST(ConcreteTextureDispose, RegionsOfADisposedAtlasAreNotDrawn) {
    RecordingEngine gpu;
    auto atlasTexture = Texture::fromBitmapData(bitmap(32, 32), false, false, 1, "bgra", true);
    engine::textures::TextureAtlas atlas(atlasTexture);
    atlas.addRegion("icon", std::make_shared<platform::geom::Rectangle>(0, 0, 8, 8));
    auto region = atlas.getTexture("icon");
    auto& root = static_cast<engine::display::Sprite&>(*gpu.engine->root());
    root.addChild(std::make_shared<engine::display::Image>(region));
    gpu.engine->render();
    // Shows that the image is drawn while the atlas exists. Otherwise the count of 0 further down
    // would prove nothing.
    EXPECT_EQ(gpu.log().countOf("drawTriangles"), 1u);

    atlas.dispose();
    EXPECT_TRUE(region->isDisposed());
    gpu.log().clear();
    // Swallows the warning about the disposed texture. The previous handler is put back right
    // after the frame.
    auto previous = platform::utils::setTraceHandler([](std::string_view) {});
    gpu.engine->render();
    platform::utils::setTraceHandler(previous);
    EXPECT_EQ(gpu.log().countOf("drawTriangles"), 0u) << gpu.log().dump();
    EXPECT_EQ(gpu.log().countOf("setTextureAt"), 0u);
}
