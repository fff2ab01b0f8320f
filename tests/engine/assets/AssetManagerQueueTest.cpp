// The loading queue on a recording GPU with files the tests write: progress reports, held-back atlas
// and font documents, folders, cancelling, restore after a lost context, and entries that fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/support/CtfBytes.h"
#include "engine/support/RecordingEngine.h"
#include "engine/support/TraceCapture.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/textures/TextureOptions.h"
#include "engine/assets/AssetManager.h"
#include "platform/AssetBundle.h"
#include "platform/AssetClass.h"
#include "platform/Xml.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PixelPool.h"
#include "platform/display/PngCodec.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/geom/Rectangle.h"
#include "platform/loader/DecodeAhead.h"
#include "platform/loader/File.h"
#include "platform/media/RecordingSound.h"
#include "platform/utils/ByteArray.h"
#include "platform/utils/TimerQueue.h"
#include "support/ScratchDir.h"

namespace {

using engine::assets::AssetManager;
using platform::Value;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

constexpr const char* kAtlasXml = R"(<TextureAtlas imagePath="sheet.png">
  <SubTexture name="glyphs" x="0" y="0" width="16" height="16"/>
  <SubTexture name="star" x="16" y="0" width="8" height="8"/>
</TextureAtlas>)";

constexpr const char* kFontXml = R"(<font>
  <info face="tiny" size="10"/>
  <common lineHeight="10" base="8"/>
  <pages><page id="0" file="glyphs.png"/></pages>
  <chars><char id="65" x="0" y="0" width="6" height="8" xoffset="0" yoffset="1" xadvance="7"/></chars>
</font>)";

// Pictures decoded as they arrive, ahead of their turn on a worker, as they are with the switch off
// (and as every picture but a queued PNG file is).
struct DecodingOnArrival {
    DecodingOnArrival() { AssetManager::setDecodingPicturesWhenDrawn(false); }
    ~DecodingOnArrival() { AssetManager::setDecodingPicturesWhenDrawn(true); }
};

struct AssetQueue : ::testing::Test {
    zavtest::RecordingEngine gpu{true};
    zavtest::ScratchDir dir{"zav-assets"};
    AssetManager assets;
    std::vector<double> reports;
    std::shared_ptr<platform::media::RecordingSound::Log> soundLog = std::make_shared<platform::media::RecordingSound::Log>();

    AssetQueue() { platform::media::Sound::setDecoderForTests(platform::media::RecordingSound::decoder(soundLog)); }
    ~AssetQueue() override {
        platform::media::Sound::setDecoderForTests(nullptr);
        engine::text::TextField::unregisterBitmapFont("glyphs");
        platform::utils::timerQueue().clear();
    }

    std::string write(const std::string& relative, const std::string& content) {
        const fs::path path = dir.path() / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    std::string writePng(const std::string& relative, int w = 32, int h = 32) {
        platform::display::BitmapData bitmap(w, h, true, 0xFF3366CC);
        const auto bytes = platform::display::PngCodec::encode(bitmap);
        return write(relative, std::string(bytes.begin(), bytes.end()));
    }
    std::string writeBytes(const std::string& relative, const platform::utils::ByteArray& bytes) {
        return write(relative, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.length()));
    }

    AssetManager::ProgressCallback record() {
        return [this](double r) { reports.push_back(r); };
    }
    // Moves the clock on 1 ms at a time and runs what fell due, until the run ended (or steps ran).
    void runQueue(int maxSteps = 500) {
        for (int i = 0; i < maxSteps && assets.isLoading(); ++i) step();
    }
    void step(int times = 1) {
        for (int i = 0; i < times; ++i) {
            gpu.host.manualClock().advance(1);
            platform::utils::runDueTimers();
        }
    }
    // The registered textures' pixels, as drawing them first brings them in.
    void drawAll() {
        for (const auto& texture : assets.getTextures())
            if (texture && texture->root()) texture->root()->preparePixels();
    }
};

TEST_F(AssetQueue, AnEmptyQueueReportsOneOnceBeforeLoadQueueReturns) {
    assets.loadQueue(record());
    EXPECT_EQ(reports, (std::vector<double>{1.0}));
    EXPECT_FALSE(assets.isLoading());
    step(5);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(AssetQueue, FourEntriesReportTheirSharesAndOneAfterTheDocuments) {
    assets.enqueue(Value(write("a.json", R"({"a": 1})")));
    assets.enqueue(Value(writePng("sheet.png")));
    assets.enqueue(Value(write("atlas.xml", kAtlasXml)));
    assets.enqueue(Value(write("data.bin", "\x01\x02\x03")));
    EXPECT_EQ(assets.numQueuedAssets(), 4);
    assets.loadQueue([this](double r) {
        reports.push_back(r);
        if (r == 1.0) {
            EXPECT_TRUE(assets.getTextureAtlas("sheet")) << "1 comes after the atlases are made";
        }
    });
    ASSERT_EQ(reports, (std::vector<double>{0.0}));   // before loadQueue returns
    EXPECT_TRUE(assets.isLoading());
    runQueue();
    const std::vector<double> expected{0.0, 0.2475, 0.25, 0.4975, 0.5, 0.7475, 0.75, 0.9975, 1.0};
    ASSERT_EQ(reports.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(reports[i], expected[i]) << i;
    EXPECT_FALSE(assets.isLoading());
    EXPECT_EQ(assets.getObject("a")["a"].asInt(), 1);
    EXPECT_EQ(assets.getByteArray("data")->length(), 3u);
    EXPECT_TRUE(assets.getXml("atlas") == nullptr);   // an atlas document is not kept
}

// The ratio between entries is the share of the first count still to come: two entries queued
// during a run of two take it back down, and only the run's end reports 1.
TEST_F(AssetQueue, EntriesQueuedDuringARunLowerTheRatioAndOnlyTheEndReportsOne) {
    assets.enqueue(Value(write("first/a.json", R"({"a": 1})")));
    assets.enqueue(Value(write("first/b.json", R"({"b": 2})")));
    bool added = false;
    assets.loadQueue([this, &added](double r) {
        reports.push_back(r);
        if (r == 0.5 && !added) {
            added = true;
            assets.enqueue(Value(write("later/c.json", R"({"c": 3})")));
            assets.enqueue(Value(write("later/d.json", R"({"d": 4})")));
        }
    });
    runQueue();
    EXPECT_FALSE(assets.isLoading());
    const std::vector<double> expected{0.0, 0.495, 0.5, 0.995, 0.0, 0.495, 0.5, 0.995, 1.0};
    ASSERT_EQ(reports.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(reports[i], expected[i]) << i;
    EXPECT_EQ(assets.getObject("d")["d"].asInt(), 4);
}

TEST_F(AssetQueue, AnAtlasQueuedBeforeItsImageAndAFontOnAnAtlasRegionAreMade) {
    assets.setKeepFontXmls(true);
    assets.enqueue(Value(write("font.fnt", kFontXml)));
    assets.enqueue(Value(write("atlas.xml", kAtlasXml)));
    assets.enqueue(Value(writePng("sheet.png")));
    assets.loadQueue(record());
    runQueue();
    ASSERT_EQ(reports.back(), 1.0);
    auto atlas = assets.getTextureAtlas("sheet");
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(assets.getTexture("star"));
    EXPECT_TRUE(assets.getTexture("sheet"));
    EXPECT_TRUE(engine::text::TextField::getBitmapFont("glyphs"));
    EXPECT_TRUE(assets.getXml("glyphs"));
}

// A page with clear texels learns which of its pictures are wholly opaque from its pixels, and an
// opaque middle of the others, whether its document comes before or after it; the pixels are let go
// with the run.
TEST_F(AssetQueue, APageLearnsWhichOfItsPicturesAreOpaqueWhicheverOfItAndItsDocumentComesFirst) {
    platform::display::BitmapData bitmap(32, 16, true, 0u);
    bitmap.fillRect(platform::geom::Rectangle(0, 0, 16, 16), 0xFF3366CC);   // "glyphs"
    bitmap.fillRect(platform::geom::Rectangle(16, 0, 8, 8), 0xFF3366CC);    // "star", but for one texel
    bitmap.setPixel32(23, 7, 0x80FFFFFFu);
    const auto bytes = platform::display::PngCodec::encode(bitmap);
    const std::string png = write("sheet.png", std::string(bytes.begin(), bytes.end()));
    const std::string xml = write("sheet.xml", kAtlasXml);
    for (const bool documentFirst : {true, false}) {
        assets.purge();
        assets.enqueue(Value(documentFirst ? xml : png));
        assets.enqueue(Value(documentFirst ? png : xml));
        assets.loadQueue(record());
        runQueue();
        ASSERT_EQ(reports.back(), 1.0);
        ASSERT_TRUE(assets.getTextureAtlas("sheet"));
        auto* root = assets.getTexture("sheet")->root();
        // Known once its pixels are in, when it is first drawn.
        EXPECT_TRUE(root->opaqueAreas().empty()) << documentFirst;
        root->preparePixels();
        ASSERT_EQ(root->opaqueAreas().size(), 2u) << documentFirst;
        const auto& area = root->opaqueAreas().front();
        EXPECT_EQ(area.x0, 0);
        EXPECT_EQ(area.y0, 0);
        EXPECT_EQ(area.x1, 16);
        EXPECT_EQ(area.y1, 16);
        // Of the star, an opaque rectangle around its middle texel, without its translucent one.
        const auto& middle = root->opaqueAreas()[1];
        EXPECT_TRUE(middle.x0 >= 16 && middle.y0 >= 0 && middle.x1 <= 24 && middle.y1 <= 8) << documentFirst;
        EXPECT_TRUE(middle.x0 <= 20 && middle.y0 <= 4 && middle.x1 > 20 && middle.y1 > 4) << documentFirst;
        EXPECT_FALSE(middle.x1 > 23 && middle.y1 > 7) << documentFirst;
        EXPECT_EQ((middle.x1 - middle.x0) * (middle.y1 - middle.y0), 56) << documentFirst;
    }
}

// Each picture's pixels go to the next picture decoded once its texture holds them; what is left
// kept when a run ends, or is cancelled, is let go.
TEST_F(AssetQueue, ARunLetsGoOfThePixelWordsItsPicturesLeftWhenItEndsOrIsCancelled) {
    for (const bool cancelled : {false, true}) {
        platform::display::PixelPool::clear();
        for (int k = 0; k < 4; ++k) writePng("pages/page" + std::to_string(k) + ".png", 40 + k, 30);
        assets.enqueue(Value(std::make_shared<platform::loader::File>((dir.path() / "pages").string())));
        assets.loadQueue(record());
        if (cancelled) {
            while (assets.isLoading() && !assets.getTexture("page1")) step();
            ASSERT_TRUE(assets.isLoading());
            // What the pictures decoded ahead took meanwhile is the workers' timing: one more kept.
            platform::display::PixelPool::give(platform::display::PixelWords(64));
            assets.purgeQueue();
        } else {
            runQueue();
            ASSERT_EQ(reports.back(), 1.0);
            ASSERT_TRUE(assets.getTexture("page3"));
        }
        EXPECT_EQ(platform::display::PixelPool::kept(), 0u) << (cancelled ? "cancelled" : "ended");
    }
}

TEST_F(AssetQueue, FoldersAreWalkedHiddenFilesSkippedAndEqualBaseNamesReplace) {
    write("one/item.json", "[1]");
    write("two/item.json", "[2]");
    write("two/.secret.json", "[3]");
    write(".hidden/x.json", "[4]");
    zavtest::TraceCapture trace;
    assets.setVerbose(true);
    assets.enqueue(Value(std::make_shared<platform::loader::File>(dir.path().string())));
    assets.enqueue(Value(std::make_shared<platform::loader::File>((dir.path() / "missing").string())));
    EXPECT_EQ(assets.numQueuedAssets(), 2);
    for (const auto& line : trace.lines) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("hidden"), std::string::npos) << line;
    }
    EXPECT_NE(std::find(trace.lines.begin(), trace.lines.end(),
                        "[AssetManager] File or directory not found: '" +
                            platform::loader::File((dir.path() / "missing").string()).url() + "'"),
              trace.lines.end());
    assets.loadQueue(record());
    runQueue();
    EXPECT_EQ(assets.getObject("item")[0].asInt(), 2);
    EXPECT_NE(std::find(trace.lines.begin(), trace.lines.end(),
                        "[AssetManager] Warning: name was already in use; the previous object will be replaced."),
              trace.lines.end());
}

// A file object is queued as its own path: escapes in its URL are decoded once, so real names that
// hold "%" followed by hex digits load as they are.
TEST_F(AssetQueue, FileNamesWithPercentEscapesAreReadOnce) {
    struct Case {
        const char* file;
        const char* name;   // registered under (the name rule turns "%20" into a blank)
    };
    const Case cases[] = {
        {"a%41b.json", "a%41b"}, {"c d.json", "c d"}, {"e%20f.json", "e f"}, {"g%2541.json", "g%2541"},
        {"dir%2Fx/h.json", "h"},
    };
    int n = 0;
    for (const Case& c : cases) {
        write(c.file, "[" + std::to_string(++n) + "]");
        assets.enqueue(Value(std::make_shared<platform::loader::File>((dir.path() / c.file).string())));
    }
    assets.loadQueue(record());
    runQueue();
    ASSERT_EQ(reports.back(), 1.0);
    n = 0;
    for (const Case& c : cases) {
        const Value object = assets.getObject(c.name);
        ASSERT_TRUE(object.isArray()) << c.file;
        EXPECT_EQ(object[0].asInt(), ++n) << c.file;
    }
}

TEST_F(AssetQueue, NamesComeFromTheUrlAndFailuresToNameAreThrown) {
    EXPECT_EQ(assets.enqueueWithName(Value("assets/bg%20main.png")), "bg main");
    EXPECT_EQ(assets.enqueueWithName(Value("x/y.png"), "custom"), "custom");
    try {
        assets.enqueueWithName(Value("dir/"));
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Could not extract name from String 'dir/'");
    }
    try {
        assets.enqueueWithName(Value(3));
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Cannot extract names for objects of type 'int'");
    }
    // An array in one call: what came before the failure stays queued.
    EXPECT_THROW(assets.enqueue(Value::newArray({Value("ok/a.png"), Value("bad/")})), platform::errors::ArgumentError);
    EXPECT_EQ(assets.numQueuedAssets(), 3);
}

TEST_F(AssetQueue, LoadQueueNeedsAReadyEngineAndNoRunInProgress) {
    assets.enqueue(Value(write("a.json", "{}")));
    assets.loadQueue();
    try {
        assets.loadQueue();
        FAIL();
    } catch (const platform::errors::Error& e) {
        EXPECT_EQ(e.message(), "The queue is already being processed");
    }
    runQueue();
    EXPECT_FALSE(assets.isLoading());
}

TEST(AssetQueueWithoutEngine, LoadQueueRefusesToStart) {
    ASSERT_EQ(engine::core::Engine::current(), nullptr);
    AssetManager assets;
    assets.enqueue(Value("a/b.json"));
    try {
        assets.loadQueue();
        FAIL();
    } catch (const platform::errors::Error& e) {
        EXPECT_EQ(e.message(), "The Engine instance needs to be ready before textures can be loaded.");
    }
    EXPECT_FALSE(assets.isLoading());
    EXPECT_EQ(assets.numQueuedAssets(), 1);
}

TEST_F(AssetQueue, BundlesQueueTheirConstantsFirstAndClassesCompleteFromATimer) {
    auto json = std::make_shared<platform::AssetClass>("assets::Data", [] {
        return Value(std::make_shared<platform::utils::ByteArray>("{\"k\": 5}", 8));
    });
    auto picture = std::make_shared<platform::AssetClass>("assets::Picture", [] {
        return Value(std::make_shared<platform::display::Bitmap>(std::make_shared<platform::display::BitmapData>(4, 4)));
    });
    auto bundle = std::make_shared<platform::AssetBundle>(
        "game::assets::Embedded",
        std::vector<platform::AssetBundle::Member>{{"Picture", picture, false}, {"Data", json, true}});
    zavtest::TraceCapture trace;
    assets.setVerbose(true);
    assets.enqueue(Value(bundle));
    EXPECT_EQ(trace.lines, (Names{"[AssetManager] Looking for static embedded assets in 'Embedded'",
                                  "[AssetManager] Enqueuing 'Data'", "[AssetManager] Enqueuing 'Picture'"}));
    bool completed = false;
    assets.loadRawAsset(Value(json), {}, [&](const Value&) { completed = true; });
    EXPECT_FALSE(completed);   // never before loadRawAsset returns
    step();
    EXPECT_TRUE(completed);
    assets.loadQueue(record());
    runQueue();
    EXPECT_EQ(assets.getObject("Data")["k"].asInt(), 5);
    EXPECT_TRUE(assets.getTexture("Picture"));
}

TEST_F(AssetQueue, PurgeQueueMidRunCancelsTheEntryInFlightAndEndsTheRun) {
    assets.enqueue(Value(write("a.json", "[1]")));
    assets.enqueue(Value(write("b.json", "[2]")));
    int cancels = 0;
    auto onCancel = engine::events::listen([&cancels] { ++cancels; });
    assets.addEventListener(engine::events::Event::CANCEL, onCancel);
    assets.loadQueue(record());
    step();   // the first entry is taken and its file read is under way
    assets.purgeQueue();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(assets.isLoading());
    EXPECT_EQ(assets.numQueuedAssets(), 0);
    step(20);
    EXPECT_TRUE(assets.getObject("a").isNull());
    EXPECT_EQ(reports, (std::vector<double>{0.0}));
    assets.removeEventListener(engine::events::Event::CANCEL, onCancel);

    // A new run may start at once.
    assets.enqueue(Value(write("c.json", "[3]")));
    reports.clear();
    assets.loadQueue(record());
    runQueue();
    EXPECT_EQ(reports.back(), 1.0);
    EXPECT_EQ(assets.getObject("c")[0].asInt(), 3);
}

// The pictures a run decodes ahead are let go when the run ends early: purged, or its manager gone
// (a manager replaced while it loads, as a sign-in anew does).
TEST_F(AssetQueue, ARunEndedEarlyLeavesNoPictureDecodingAhead) {
    using platform::loader::DecodeAhead;
    DecodingOnArrival onArrival;
    for (const bool purged : {true, false}) {
        SCOPED_TRACE(purged ? "purged" : "its manager gone");
        auto other = std::make_unique<AssetManager>();
        other->enqueue(Value(writePng("one.png")));
        other->enqueue(Value(writePng("two.png")));
        other->loadQueue(nullptr);
        EXPECT_EQ(DecodeAhead::pending(), 2u);
        if (purged) other->purgeQueue();
        else other.reset();
        EXPECT_EQ(DecodeAhead::pending(), 0u);
        DecodeAhead::forgetAll();
    }
}

TEST_F(AssetQueue, ACompressedUploadOfACancelledRunDoesNotStepTheNextRun) {
    assets.enqueue(Value(writeBytes("tex.ctf", *zavtest::ctfTexture(0, 2, 2))));
    assets.loadQueue(record());
    // Until the upload was started (its completion comes from a later timer).
    for (int i = 0; i < 50 && !assets.getTexture("tex"); ++i) step();
    ASSERT_TRUE(assets.getTexture("tex"));
    assets.purgeQueue();

    assets.enqueue(Value(write("a.json", "[1]")));
    assets.enqueue(Value(write("b.json", "[2]")));
    reports.clear();
    assets.loadQueue(record());
    runQueue();
    step(20);
    const std::vector<double> expected{0.0, 0.495, 0.5, 0.995, 1.0};
    ASSERT_EQ(reports.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(reports[i], expected[i]) << i;
}

// Compressed textures wait for their upload: the run goes on once it is done, for files and for
// embedded classes alike, and whether the entry has options of its own or the shared ones.
TEST_F(AssetQueue, AQueueOfCompressedTexturesCompletes) {
    auto embedded = std::make_shared<platform::AssetClass>(
        "assets::Packed", [] { return Value(zavtest::ctfTexture(4, 3, 3)); });
    assets.enqueue(Value(writeBytes("first.ctf", *zavtest::ctfTexture(2, 4, 4))));
    assets.enqueueWithName(Value(embedded), "packed");
    engine::textures::TextureOptions own(1.0, true);
    assets.enqueueWithName(Value(writeBytes("second.ctf", *zavtest::ctfTexture(0, 2, 2))), "second", &own);
    assets.enqueue(Value(writePng("after.png")));
    assets.loadQueue(record());
    runQueue();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), 1.0);
    EXPECT_FALSE(assets.isLoading());
    for (const char* name : {"first", "packed", "second", "after"}) EXPECT_TRUE(assets.getTexture(name)) << name;
    EXPECT_EQ(assets.getTexture("packed")->format(), "compressedAlpha");
}

// Files that claim far more than they hold end as failed entries, the sizes refused before memory is
// taken for them; the run goes on and ends.
TEST_F(AssetQueue, CraftedFilesEndAsFailedEntriesAndTheRunGoesOn) {
    auto pngHeader = [](std::uint32_t w, std::uint32_t h) {
        std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (std::uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) b += char(v >> shift);
        return b + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
    };
    const std::string gifFrame("GIF89a\x10\0\x10\0\x80\0\0\0\0\0\xff\xff\xff"
                               "\x2c\0\0\0\0\x30\x75\x30\x75\0\x02\x02\x4c\x01\0\x3b",
                               35);
    struct Crafted {
        const char* file;
        std::string content;
        std::string logged;   // the start of what the log says of it
    };
    const std::string longName(50000, 'n');
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    const Crafted crafted[] = {
        {"huge.ctf", std::string("CTF\0\0\0\x02\x0c\x0c\x01", 10), "Could not load asset 'huge': Invalid CTF data"},
        {"short.ctf", std::string("CTF\0\0\0\x00\x02\x02\x03\0\0\0\x40", 14), "Could not load asset 'short': Invalid CTF data"},
        {"square.png", pngHeader(16384, 16384), "Could not decode image"},
        {"wide.png", pngHeader(30000, 1), "Could not decode image"},
        {"frame.gif", gifFrame, "Could not decode image"},
        {"atlas.xml", "<TextureAtlas imagePath='" + longName + ".png'><SubTexture name='x' x='0' y='0' width='1e308' height='-5'/></TextureAtlas>",
         "Cannot create atlas: texture '" + std::string(20, 'n')},
        {"nested.xml", deep, "Could not load asset 'nested'"},
    };
    for (const Crafted& c : crafted) assets.enqueue(Value(write(c.file, c.content)));
    assets.enqueue(Value(writePng("sheet.png", 32, 16)));
    assets.enqueue(Value(write("sheet.xml", kAtlasXml)));
    zavtest::TraceCapture trace;
    assets.setVerbose(true);
    const int texturesBefore = gpu.log().counters().texturesCreated;
    assets.loadQueue(record());
    runQueue();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), 1.0);
    EXPECT_TRUE(assets.getTextureAtlas("sheet"));
    for (const char* bad : {"huge", "short", "square", "wide", "frame"}) EXPECT_FALSE(assets.getTexture(bad)) << bad;
    EXPECT_EQ(gpu.log().counters().texturesCreated - texturesBefore, 1) << gpu.log().dump();   // the sheet alone
    for (const Crafted& c : crafted) {
        const bool found = std::any_of(trace.lines.begin(), trace.lines.end(), [&](const std::string& l) {
            return l.rfind("[AssetManager] " + c.logged, 0) == 0 &&
                   (c.logged != "Could not decode image" || l.find("is more than") != std::string::npos);
        });
        EXPECT_TRUE(found) << c.file;
    }
}

TEST_F(AssetQueue, ThreeRestorableTexturesGiveOneEventPerContextLoss) {
    for (const char* name : {"a.png", "b.png", "c.png"}) assets.enqueue(Value(writePng(name)));
    assets.loadQueue();
    runQueue();
    drawAll();
    int restored = 0;
    auto onRestored = engine::events::listen([&restored] { ++restored; });
    assets.addEventListener(engine::events::Event::TEXTURES_RESTORED, onRestored);

    gpu.gpuStage->loseContext();
    gpu.gpuStage->deliverPending();
    EXPECT_EQ(assets.numLostTextures(), 3);
    gpu.log().clear();
    step(5);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(gpu.log().countOf("uploadFromBitmapData"), 3u) << gpu.log().dump();

    gpu.gpuStage->loseContext();
    gpu.gpuStage->deliverPending();
    step(5);
    EXPECT_EQ(restored, 2);
    assets.removeEventListener(engine::events::Event::TEXTURES_RESTORED, onRestored);
}

TEST_F(AssetQueue, AReloadForATextureDisposedMeanwhileUploadsNothingAndCounts) {
    assets.enqueue(Value(writePng("a.png")));
    assets.enqueue(Value(writePng("b.png")));
    assets.loadQueue();
    runQueue();
    drawAll();
    int restored = 0;
    auto onRestored = engine::events::listen([&restored] { ++restored; });
    assets.addEventListener(engine::events::Event::TEXTURES_RESTORED, onRestored);
    gpu.gpuStage->loseContext();
    gpu.gpuStage->deliverPending();
    assets.getTexture("a")->dispose();
    gpu.log().clear();
    step(5);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(gpu.log().countOf("uploadFromBitmapData"), 1u) << gpu.log().dump();
    assets.removeEventListener(engine::events::Event::TEXTURES_RESTORED, onRestored);
}

TEST_F(AssetQueue, OneBadFileOfEachKindBetweenGoodOnesStillEndsTheRun) {
    assets.enqueue(Value(writePng("good1.png")));
    assets.enqueue(Value(write("broken.png", "\x89PNG\r\n\x1a\n not really")));
    assets.enqueue(Value(write("voice.mp3", "bad")));
    assets.enqueue(Value(write("malformed.xml", "<a><b></a>")));
    assets.enqueue(Value(write("good2.json", "{\"ok\": true}")));
    assets.enqueue(Value(write("malformed.json", "{\"ok\": ")));
    assets.enqueue(Value(write("fake.ctf", "CTF\x02garbage")));
    assets.enqueueWithName(Value::newObject({{"name", "raw.png"}}), "raw");   // neither a URL nor a class
    assets.enqueue(Value(write("noimage.xml", "<TextureAtlas><SubTexture name='x'/></TextureAtlas>")));
    assets.enqueue(Value(write("nopage.fnt", "<font><info face='f'/></font>")));
    assets.enqueue(Value(write("sound.mp3", "fine:250")));
    assets.enqueue(Value(write("good3.xml", "<config a='1'/>")));
    zavtest::TraceCapture trace;
    assets.setVerbose(true);
    assets.loadQueue(record());
    runQueue();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), 1.0);
    EXPECT_FALSE(assets.isLoading());
    EXPECT_TRUE(assets.getTexture("good1"));
    EXPECT_TRUE(assets.getObject("good2")["ok"].asBool());
    EXPECT_TRUE(assets.getXml("good3"));
    ASSERT_TRUE(assets.getSound("sound"));
    EXPECT_EQ(assets.getSound("sound")->length(), 250);
    for (const char* bad : {"broken", "voice", "malformed", "fake", "raw", "noimage", "nopage"}) {
        EXPECT_FALSE(assets.getTexture(bad)) << bad;
        EXPECT_FALSE(assets.getXml(bad)) << bad;
        EXPECT_TRUE(assets.getObject(bad).isNull()) << bad;
        EXPECT_FALSE(assets.getByteArray(bad)) << bad;
        EXPECT_FALSE(assets.getSound(bad)) << bad;
    }
    auto logged = [&](const std::string& start) {
        return std::count_if(trace.lines.begin(), trace.lines.end(),
                             [&](const std::string& l) { return l.rfind("[AssetManager] " + start, 0) == 0; });
    };
    EXPECT_EQ(logged("Could not decode image"), 1);
    EXPECT_EQ(logged("Could not decode sound"), 1);
    EXPECT_EQ(logged("Could not load asset 'malformed'"), 2);   // the XML and the JSON
    EXPECT_EQ(logged("Could not load asset 'fake'"), 1);
    EXPECT_EQ(logged("Ignoring unsupported asset type: "), 1);
    EXPECT_EQ(logged("Cannot create atlas: "), 1);
    EXPECT_EQ(logged("Cannot create bitmap font: "), 1);
}

}  // namespace

namespace {

// Several entries are fetched at once and registered in queue order, as many a turn as the budget
// lets through (at least one); one entry in flight (the default) starts each from its own timer.
TEST_F(AssetQueue, SeveralEntriesATurnRegisterInQueueOrderWithinTheBudget) {
    struct Case {
        const char* what;
        int inFlight;
        double budgetMs;
        std::vector<int> registeredAfterEachTurn;
    };
    const std::vector<Case> cases = {
        {"all at once", 8, 8, {0, 6}},
        {"a window of four", 4, 8, {0, 4, 6}},
        {"one in flight", 1, 8, {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6}},
        {"no budget: one a turn", 8, 0, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetManager queue;
        queue.setEntriesInFlight(c.inFlight);
        queue.setRegisterBudgetMs(c.budgetMs);
        for (int i = 0; i < 6; ++i)
            queue.enqueue(Value(write(std::string(c.what) + "/e" + std::to_string(i) + ".json",
                                      "{\"n\": " + std::to_string(i) + "}")));
        std::vector<double> progress;
        queue.loadQueue([&](double r) { progress.push_back(r); });
        std::vector<int> registered;
        for (int turn = 0; turn < 20 && queue.isLoading(); ++turn) {
            step();
            int n = 0;
            while (n < 6 && queue.getObject("e" + std::to_string(n)).isObject()) ++n;
            for (int k = n; k < 6; ++k)
                EXPECT_FALSE(queue.getObject("e" + std::to_string(k)).isObject()) << "e" << k << " before e" << n;
            registered.push_back(n);
        }
        EXPECT_FALSE(queue.isLoading());
        EXPECT_EQ(registered, c.registeredAfterEachTurn);
        ASSERT_FALSE(progress.empty());
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << "the reports only rise";
        EXPECT_DOUBLE_EQ(progress.back(), 1.0);
        EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 1);
    }
}

// Over the budget the rest waits for the next turn, even when it arrived in this one.
TEST_F(AssetQueue, WhatArrivesAfterTheBudgetIsSpentWaitsForTheNextTurn) {
    EXPECT_EQ(assets.entriesInFlight(), 1) << "one at a time unless asked";
    assets.setEntriesInFlight(0);
    EXPECT_EQ(assets.entriesInFlight(), 1) << "at least one";
    assets.setEntriesInFlight(8);
    assets.setRegisterBudgetMs(5);
    for (int i = 0; i < 3; ++i) assets.enqueue(Value(writePng("p" + std::to_string(i) + ".png", 8, 8)));
    // Each registration takes 3 ms of the clock: two fit a turn's 5 ms.
    int textures = 0;
    assets.setTextureChangeListener([&](std::string_view name, bool) {
        if (!name.empty()) {
            ++textures;
            gpu.host.manualClock().advance(3);
        }
    });
    assets.loadQueue();
    step();   // the fetches start
    step();   // they arrive
    EXPECT_EQ(textures, 2);
    EXPECT_TRUE(assets.isLoading());
    step();
    EXPECT_EQ(textures, 3);
    EXPECT_FALSE(assets.isLoading());
}

}  // namespace

// Tells when a decoding worker has finished a file (read it and decoded its bytes).
class WorkerFinishes {
public:
    WorkerFinishes() {
        platform::loader::DecodeAhead::setWorkerHookForTests(
            [this](const std::string& path, platform::loader::DecodeAhead::WorkerStep step) {
                if (step != platform::loader::DecodeAhead::WorkerStep::Finished) return;
                std::lock_guard<std::mutex> lock(mMutex);
                mFinished.insert(path);
                mChanged.notify_all();
            });
    }
    ~WorkerFinishes() { platform::loader::DecodeAhead::setWorkerHookForTests(nullptr); }
    void waitFor(const std::string& path) {
        std::unique_lock<std::mutex> lock(mMutex);
        mChanged.wait(lock, [&] { return mFinished.count(path) != 0; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::set<std::string> mFinished;
};

// A picture a worker read and decoded ahead is not read again at its turn: what the file holds
// after the worker read it, or whether it is still there, changes nothing; the entry reports its
// share and completes as any file does.
TEST_F(AssetQueue, APictureReadAheadIsNotReadAgainAtItsTurn) {
    struct Case {
        const char* what;
        bool removed;   // else rewritten with a smaller picture
    };
    DecodingOnArrival onArrival;
    for (const Case& c : {Case{"removed after the worker read it", true}, Case{"rewritten after the worker read it", false}}) {
        SCOPED_TRACE(c.what);
        assets.purge();
        reports.clear();
        WorkerFinishes workers;
        const std::string png = writePng("ahead.png", 32, 32);
        assets.enqueue(Value(png));
        assets.loadQueue(record());
        workers.waitFor(png);
        if (c.removed)
            fs::remove(png);
        else
            writePng("ahead.png", 8, 8);
        runQueue();
        const std::vector<double> expected{0.0, 0.99, 1.0};
        ASSERT_EQ(reports.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(reports[i], expected[i]) << i;
        const auto texture = assets.getTexture("ahead");
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), 32);
        EXPECT_EQ(platform::loader::DecodeAhead::pending(), 0u);
    }
}

// A manager whose hook changes the bytes: the picture decoded from the file ahead of its turn is
// not what its entry gets, whether the hook hands on other bytes or changes the buffer in place.
class ReplacingManager : public AssetManager {
public:
    std::vector<std::uint8_t> replacement;
    bool inPlace = false;

protected:
    BytesPtr transformData(BytesPtr data, const std::string& url) override {
        data = AssetManager::transformData(std::move(data), url);
        if (!inPlace) return std::make_shared<platform::utils::ByteArray>(replacement);
        data->clear();
        data->writeBytes(replacement.data(), replacement.size());
        return data;
    }
};

TEST_F(AssetQueue, BytesAHookChangedAreDecodedThoughAWorkerDecodedTheFile) {
    platform::display::BitmapData small(8, 4, true, 0xFF00FF00u);
    DecodingOnArrival onArrival;
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "changed in place" : "other bytes handed on");
        ReplacingManager replacing;
        replacing.replacement = platform::display::PngCodec::encode(small);
        replacing.inPlace = inPlace;
        WorkerFinishes workers;
        const std::string png = writePng(inPlace ? "in-place.png" : "other.png", 32, 32);
        replacing.enqueue(Value(png));
        replacing.loadQueue();
        workers.waitFor(png);
        for (int i = 0; i < 50 && replacing.isLoading(); ++i) step();
        ASSERT_FALSE(replacing.isLoading());
        const auto texture = replacing.getTexture(inPlace ? "in-place" : "other");
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), 8);
    }
}

// The font folder queued a second time: a picture whose name holds the live texture made from the
// same file, bytes and options keeps that texture (nothing decoded or uploaded, the same log lines,
// the font made again on it); anything else makes a new texture as the first run did.
TEST_F(AssetQueue, APictureQueuedAgainKeepsItsTextureOnlyWhenTheSameFileBytesAndOptionsMadeIt) {
    struct Case {
        const char* what;
        bool kept;
    };
    const Case cases[] = {
        {"the same file again", true},
        {"the file rewritten with other pixels", false},
        {"the file rewritten with other pixels in as many bytes", false},
        {"the same bytes under another path", false},
        {"the name given another texture meanwhile", false},
        {"the texture disposed meanwhile", false},
        {"another scale for the texture", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        assets.purge();
        assets.setScaleFactor(1);
        const std::string what = c.what;
        writePng("fonts/glyphs.png", 32, 32);
        write("fonts/glyphs.fnt", kFontXml);
        const std::string folder = (dir.path() / "fonts").string();
        assets.enqueue(Value(std::make_shared<platform::loader::File>(folder)));
        assets.loadQueue();
        runQueue();
        const auto first = assets.getTexture("glyphs");
        ASSERT_TRUE(first);
        first->root()->preparePixels();   // drawn

        std::string again = folder;
        if (what == "the file rewritten with other pixels") {
            platform::display::BitmapData other(32, 32, true, 0xFF112233u);
            const auto bytes = platform::display::PngCodec::encode(other);
            write("fonts/glyphs.png", std::string(bytes.begin(), bytes.end()));
        } else if (what == "the file rewritten with other pixels in as many bytes") {
            // One colour channel one step off: the file's chunks keep their lengths, not their CRCs.
            const auto before = platform::display::PngCodec::encode(platform::display::BitmapData(32, 32, true, 0xFF3366CC));
            const auto bytes = platform::display::PngCodec::encode(platform::display::BitmapData(32, 32, true, 0xFF3366CD));
            ASSERT_EQ(bytes.size(), before.size());
            write("fonts/glyphs.png", std::string(bytes.begin(), bytes.end()));
        } else if (what == "the same bytes under another path") {
            fs::create_directories(dir.path() / "copy");
            fs::copy_file(dir.path() / "fonts/glyphs.png", dir.path() / "copy/glyphs.png",
                          fs::copy_options::overwrite_existing);
            fs::copy_file(dir.path() / "fonts/glyphs.fnt", dir.path() / "copy/glyphs.fnt",
                          fs::copy_options::overwrite_existing);
            again = (dir.path() / "copy").string();
        } else if (what == "the name given another texture meanwhile") {
            assets.addTexture("glyphs", engine::textures::Texture::fromBitmapData(
                                            std::make_shared<platform::display::BitmapData>(4, 4), false));
        } else if (what == "the texture disposed meanwhile") {
            first->dispose();
        } else if (what == "another scale for the texture") {
            assets.setScaleFactor(2);
        }
        gpu.log().clear();
        const auto created = gpu.log().counters().texturesCreated;
        zavtest::TraceCapture trace;
        assets.setVerbose(true);
        assets.enqueue(Value(std::make_shared<platform::loader::File>(again)));
        assets.loadQueue(record());
        runQueue();
        assets.setVerbose(false);
        ASSERT_EQ(reports.back(), 1.0);
        const auto now = assets.getTexture("glyphs");
        ASSERT_TRUE(now);
        EXPECT_EQ(now == first, c.kept);
        EXPECT_EQ(gpu.log().counters().texturesCreated - created, c.kept ? 0 : 1);
        // A new texture's pixels come when it is drawn; a kept one has its own.
        EXPECT_EQ(gpu.log().countOf("uploadFromBitmapData"), 0u) << gpu.log().dump();
        now->root()->preparePixels();
        EXPECT_EQ(gpu.log().countOf("uploadFromBitmapData"), c.kept ? 0u : 1u) << gpu.log().dump();
        EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(), "[AssetManager] Adding texture 'glyphs'"), 1);
        EXPECT_EQ(std::count(trace.lines.begin(), trace.lines.end(),
                             "[AssetManager] Warning: name was already in use; the previous texture will be replaced."),
                  1);
        const auto font = engine::text::TextField::getBitmapFont("glyphs");
        ASSERT_TRUE(font);
        EXPECT_EQ(font->texture(), now);
        EXPECT_FALSE(now->isDisposed());
    }
    assets.setScaleFactor(1);
}
