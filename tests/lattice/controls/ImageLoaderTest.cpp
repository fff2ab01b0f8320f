/*
 * Runs an image loader through telling addresses apart, measuring, loading from a bundle and
 * creating textures with a delay. The base fixture starts an engine and points the bundle root at
 * a scratch directory, so a test writes its own files and names them as sources. A file load then
 * takes fixed steps: validate() starts it, deliver() runs the timers that finish it and dispatches
 * the event, and a second validate() refreshes the image. The queue tests build on that fixture
 * and add loaders that wait in one static queue, with a clock moved by hand to date each texture.
 */
#include "lattice/controls/ImageLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/support/CtfBytes.h"
#include "engine/support/RecordingEngine.h"
#include "engine/textures/Texture.h"
#include "platform/MainLoop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/loader/LoadPolicy.h"
#include "platform/utils/TimerQueue.h"
#include "support/ScratchDir.h"

namespace {

using lattice::controls::ImageLoader;
using platform::Value;

// One row of the address table. The name becomes the end of the generated test's name, so it has
// to be unique and hold only characters that googletest accepts there.
struct CtfCase {
    const char* name;
    const char* url;
    bool ctf;
};

class CtfAddresses : public testing::TestWithParam<CtfCase> {};

// Only the last characters of the whole string count, whatever their case. "icons/fctf" passes
// without a dot and "x.png?f=ctf" passes through its query, while "x.ctf?v=2" fails because it
// ends in "v=2".
TEST_P(CtfAddresses, AreToldByTheWholeAddressesEnding) {
    EXPECT_EQ(ImageLoader::isCtfURL(GetParam().url), GetParam().ctf);
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, CtfAddresses,
    testing::Values(CtfCase{"Png", "https://cdn.example/a.png", false}, CtfCase{"Ctf", "a.ctf", true},
                    CtfCase{"UpperCaseCtf", "a.CTF", true}, CtfCase{"NoDot", "icons/fctf", true},
                    CtfCase{"QueryAfterCtf", "x.ctf?v=2", false}, CtfCase{"FragmentAfterCtf", "x.ctf#top", false},
                    CtfCase{"CtfAtTheQuerysEnd", "x.png?f=ctf", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoaderFixture : testing::Test {
    zavtest::RecordingEngine rec;  // a 400 x 300 stage
    std::shared_ptr<ImageLoader> loader = std::make_shared<ImageLoader>();
    zavtest::ScratchDir dir{"zav-image-loader"};
    std::vector<std::string> events;

    // The loader is a member, so it is constructed before this runs and thus before the engine
    // starts. Its listeners are added last, when the load policy is already in place.
    void SetUp() override {
        rec.engine->start();
        rec.engine->makeCurrent();
        platform::loader::LoadPolicy policy;
        // Relative sources such as "red.png" are looked up under this directory, where png()
        // writes them.
        policy.bundleRoot = dir.path().string();
        platform::loader::LoadPolicy::configure(policy);
        watch(*loader, "");
    }
    // The load policy and the timer queue belong to the process, not to the fixture. A load left
    // in the queue could otherwise finish during a later test, when the fixture its listeners
    // point to is gone.
    void TearDown() override {
        platform::loader::LoadPolicy::resetForTests();
        platform::utils::timerQueue().clear();
    }
    // Logs each event as the name followed by the type, so an empty name logs plain "complete" or
    // "error". The type pointer may be captured as it is because it points at a string literal.
    void watch(ImageLoader& l, std::string name) {
        for (const char* type : {"complete", "error"}) {
            l.addEventListener(type, engine::events::listen([this, type, name] { events.push_back(name + type); }));
        }
    }
    void frame(double seconds = 1.0 / 60) { rec.engine->advanceTime(seconds); }
    // A PNG of the bundle.
    std::string png(const std::string& name, int width, int height) {
        platform::display::BitmapData bitmap(width, height, true, 0xFFFF0000);
        const auto bytes = platform::display::PngCodec::encode(bitmap);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before its name is returned. Binary mode keeps the encoded bytes from
        // being altered as line endings.
        std::ofstream(dir.path() / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                  std::streamsize(bytes.size()));
        return name;
    }
    // Delivers the file loads started so far (they end on a later turn of the loop).
    void deliver() { platform::utils::runDueTimers(); }
    std::shared_ptr<engine::textures::Texture> texture(double w, double h) { return rec.texture(rec.newBase(), w, h); }
};

// The 200 x 100 texture at scale 2 is 400 x 200, and 10 of padding on each side makes 420 x 220.
TEST_F(LoaderFixture, MeasuresTheScaledTextureWithPaddingAndKeepsItsAspectForOneExplicitSide) {
    loader->setSource(Value(texture(200, 100)));
    loader->setTextureScale(2);
    loader->setPadding(10);
    rec.stage->addChild(loader);
    loader->validate();
    EXPECT_EQ(loader->actualWidth(), 420);
    EXPECT_EQ(loader->actualHeight(), 220);
    // The missing width follows from the explicit height through the 2:1 aspect: 100 * 2 = 200,
    // plus 20 of padding, is 220. The padding is not taken off the height first, which would give
    // 80 * 2 + 20 = 180.
    loader->setHeight(100);
    loader->validate();
    EXPECT_EQ(loader->actualWidth(), 220);
}

// The 200 x 100 texture has to shrink by half to fit 100 x 100, giving 100 x 50. The 50 left over
// in height is split evenly, hence y = 25. Without the aspect ratio the image is stretched over
// the full height.
TEST_F(LoaderFixture, KeepingTheAspectRatioCentresTheImage) {
    loader->setSource(Value(texture(200, 100)));
    loader->setSize(100, 100);
    rec.stage->addChild(loader);
    loader->validate();
    ASSERT_TRUE(loader->image());
    EXPECT_EQ(loader->image()->x(), 0);
    EXPECT_EQ(loader->image()->y(), 25);
    EXPECT_EQ(loader->image()->width(), 100);
    EXPECT_EQ(loader->image()->height(), 50);
    loader->setMaintainAspectRatio(false);
    loader->validate();
    EXPECT_EQ(loader->image()->height(), 100);
}

TEST_F(LoaderFixture, ATextureSourceIsLoadedAtTheNextValidationWithoutAnEvent) {
    EXPECT_EQ(loader->originalSourceWidth(), 0);
    // Setting the source only stores it; the texture is taken over in the validation. Nothing is
    // fetched, so there is no completion to report and the event log stays empty.
    loader->setSource(Value(texture(30, 20)));
    EXPECT_FALSE(loader->isLoaded());
    rec.stage->addChild(loader);
    loader->validate();
    EXPECT_TRUE(loader->isLoaded());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(loader->originalSourceWidth(), 30);
}

TEST_F(LoaderFixture, NoSourceShowsTheErrorTextureOrNothing) {
    rec.stage->addChild(loader);
    loader->setSource(Value(""));
    loader->validate();
    EXPECT_FALSE(loader->image());
    auto error = texture(12, 12);
    loader->setErrorTexture(error);
    loader->setSource(Value::null());
    loader->validate();
    ASSERT_TRUE(loader->image());
    EXPECT_EQ(loader->image()->texture(), error);
    // The original size is read from the texture on show, so the error texture's 12 is reported
    // although no source was loaded.
    EXPECT_EQ(loader->originalSourceWidth(), 12);
}

TEST_F(LoaderFixture, ABundlePictureLoadsOnALaterTurnAndShows) {
    loader->setSource(Value(png("red.png", 8, 4)));
    rec.stage->addChild(loader);
    loader->validate();
    EXPECT_TRUE(events.empty());  // never inside the validation that starts it
    deliver();
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    EXPECT_TRUE(loader->isLoaded());
    // The event comes before the display is refreshed. This validation builds the image from the
    // new texture and measures the loader as 8 x 4.
    loader->validate();
    ASSERT_TRUE(loader->image());
    EXPECT_TRUE(loader->image()->visible());
    EXPECT_EQ(loader->actualWidth(), 8);
    EXPECT_EQ(loader->actualHeight(), 4);
}

TEST_F(LoaderFixture, AMissingPictureShowsTheErrorTextureAndIsNotTriedAgain) {
    auto error = texture(5, 5);
    loader->setErrorTexture(error);
    loader->setSource(Value(std::string("missing.png")));
    rec.stage->addChild(loader);
    loader->validate();
    deliver();
    EXPECT_EQ(events, std::vector<std::string>{"error"});
    loader->validate();
    ASSERT_TRUE(loader->image());
    EXPECT_EQ(loader->image()->texture(), error);
    // Had the validation after the failure started another load, it would end here and log a
    // second "error".
    deliver();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(LoaderFixture, CompressedTextureBytesLoadWithoutTheLoadingTexture) {
    // The 3 and 2 are exponents of two: the texture is 8 wide and 4 high, as the checks at the end
    // expect.
    const auto ctf = zavtest::ctfTexture(0, 3, 2);
    std::ofstream(dir.path() / "tex.ctf", std::ios::binary)
        .write(reinterpret_cast<const char*>(ctf->data()), std::streamsize(ctf->length()));
    loader->setLoadingTexture(texture(6, 6));
    loader->setSource(Value("tex.ctf"));
    rec.stage->addChild(loader);
    loader->validate();
    EXPECT_FALSE(loader->image());  // only picture loads show the loading texture
    deliver();
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    loader->validate();
    ASSERT_TRUE(loader->image());
    EXPECT_EQ(loader->originalSourceWidth(), 8);
    EXPECT_EQ(loader->originalSourceHeight(), 4);
}

// --- the texture queue ------------------------------------------------------------------------

struct QueueFixture : LoaderFixture {
    std::vector<std::shared_ptr<ImageLoader>> loaders;
    // Sum of the seconds passed to advance(); the listeners in queued() stamp their entries with
    // it.
    double clock = 0;
    std::vector<std::pair<std::string, double>> made;  // which loader made its texture when

    // Starts a load that waits for deliver(). The delay and its duration are set before the
    // validation, so the finished data goes into the queue. Here "complete" means that the texture
    // was made, not that the file arrived, which is why it fills the log of made textures.
    std::shared_ptr<ImageLoader> queued(const std::string& name, double duration = 0.5) {
        auto l = std::make_shared<ImageLoader>();
        l->setDelayTextureCreation(true);
        l->setTextureQueueDuration(duration);
        l->setSource(Value(png(name + ".png", 4, 4)));
        l->addEventListener("complete", engine::events::listen([this, name] { made.emplace_back(name, clock); }));
        rec.stage->addChild(l);
        l->validate();
        loaders.push_back(l);
        return l;
    }
    void advance(double seconds) {
        // The clock moves before the frame runs, so a texture made in that frame carries the time
        // at the frame's end.
        clock += seconds;
        frame(seconds);
    }
};

TEST_F(QueueFixture, LoadsEndingTogetherMakeTheirTexturesOneDurationApartInOrder) {
    queued("a");
    queued("b");
    queued("c");
    deliver();  // all three complete in the same turn
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(ImageLoader::textureQueueHead(), loaders[0].get());
    EXPECT_EQ(ImageLoader::textureQueueTail(), loaders[2].get());
    // Eight steps of 0.25 cover two seconds, past the last texture at 1.5. A quarter is exact in
    // binary, so the times can be compared for equality.
    for (int i = 0; i < 8; ++i) advance(0.25);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0], std::make_pair(std::string("a"), 0.5));
    EXPECT_EQ(made[1], std::make_pair(std::string("b"), 1.0));
    EXPECT_EQ(made[2], std::make_pair(std::string("c"), 1.5));
    EXPECT_EQ(ImageLoader::textureQueueHead(), nullptr);
}

TEST_F(QueueFixture, RemovingTheHeadFromTheStageStartsTheNextCountdownAtZero) {
    queued("a");
    queued("b");
    deliver();
    advance(0.25);
    loaders[0]->removeFromParent();
    EXPECT_FALSE(loaders[0]->isInTextureQueue());
    EXPECT_EQ(ImageLoader::textureQueueHead(), loaders[1].get());
    // The second loader now has 0.25 behind it, 0.5 after delivery. Had it inherited the 0.25 the
    // removed head had already waited, its texture would be made in this step instead of the next.
    advance(0.25);
    EXPECT_TRUE(made.empty());
    advance(0.25);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].first, "b");
}

TEST_F(QueueFixture, MisuseOfTheQueueRaisesItsMessages) {
    auto expectMessage = [](ImageLoader& l, const char* message) {
        struct Open : ImageLoader {
            using ImageLoader::addToTextureQueue;
        };
        try {
            static_cast<Open&>(l).addToTextureQueue();
            ADD_FAILURE() << message;
        } catch (const platform::errors::IllegalOperationError& e) {
            EXPECT_EQ(e.message(), message);
        }
    };
    expectMessage(*loader, "Cannot add loader to delayed texture queue if delayTextureCreation is false.");
    loader->setDelayTextureCreation(true);
    // The duration is still the one the loader was made with, which is infinite. Such a loader
    // would never leave the queue and would block those behind it.
    expectMessage(*loader,
                  "Cannot add loader to delayed texture queue if textureQueueDuration is Number.POSITIVE_INFINITY.");
    auto waiting = queued("a");
    deliver();
    ASSERT_TRUE(waiting->isInTextureQueue());
    expectMessage(*waiting, "Cannot add loader to delayed texture queue more than once.");
}

TEST_F(QueueFixture, ALoadCompletingWhileStillQueuedReplacesItsDataAndKeepsItsPlace) {
    auto head = queued("a");
    auto waiting = queued("b");
    deliver();
    // The queued loader's address loads again (a change of texture format) and completes meanwhile.
    waiting->setTextureFormat("compressed");
    waiting->setTextureFormat("bgra");
    waiting->validate();
    // Adding a queued loader again raises an error, so a completion has to notice that its loader
    // is already waiting and only swap the data.
    EXPECT_NO_THROW(deliver());
    EXPECT_EQ(ImageLoader::textureQueueHead(), head.get());
    EXPECT_EQ(ImageLoader::textureQueueTail(), waiting.get());
    // The new load does not restart the wait: "a" is made at 0.5 and "b" still at 1.0. Two entries
    // in all show that the replaced data made no texture of its own.
    for (int i = 0; i < 6; ++i) advance(0.25);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1], std::make_pair(std::string("b"), 1.0));
    EXPECT_EQ(ImageLoader::textureQueueHead(), nullptr);
}

TEST_F(QueueFixture, AFreedTextureIsHiddenAtOnceNotAtTheNextRefresh) {
    auto l = queued("a", 0.5);
    deliver();
    advance(0.5);
    l->validate();
    ASSERT_TRUE(l->image());
    ASSERT_TRUE(l->image()->visible());
    // Holding the old texture keeps it readable after it is freed, and keeps its address from
    // being reused, which the last comparison relies on.
    const auto shown = l->image()->texture();
    // Loaded again: the completion frees the texture shown while the new one waits in the queue.
    l->setTextureFormat("compressed");
    l->setTextureFormat("bgra");
    l->validate();
    deliver();
    EXPECT_TRUE(shown->isDisposed());
    // Checked before any validation: a frame drawn in between would otherwise use a disposed
    // texture.
    EXPECT_FALSE(l->image()->visible());
    advance(0.5);
    l->validate();
    EXPECT_TRUE(l->image()->visible());
    EXPECT_NE(l->image()->texture(), shown);
}

}  // namespace
