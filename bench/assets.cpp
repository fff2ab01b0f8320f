// Loading a folder of 100 PNG files of 256 x 256 through the asset queue on the headless GL backend,
// the clock stepped by hand.
//
// BM_QueueFolder: one run of the whole folder per iteration (textures dropped outside the timing).
// Counters, all in ms per entry: "queue" the run through AssetManager; then the same files once more
// stage by stage: "read" (the bytes from disk through the URL loader), "decode" (the project's image
// decoder), "upload" (Texture::fromData with the GPU finished), and "libpng" (a plain libpng decode of
// the same bytes into RGBA, the reference for "decode").
#include <benchmark/benchmark.h>

#include <png.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/textures/Texture.h"
#include "engine/textures/TextureOptions.h"
#include "engine/assets/AssetManager.h"
#include "platform/Value.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/loader/File.h"
#include "platform/loader/ImageDecoder.h"
#include "platform/loader/UrlLoader.h"
#include "platform/utils/ByteArray.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

#include "support/EngineScene.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kFiles = 100;
constexpr int kSide = 256;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A folder of kFiles PNG files of a busy pattern, removed when it goes.
struct PngFolder {
    fs::path path;
    PngFolder() {
        path = fs::temp_directory_path() / ("zav-bench-assets-" + std::to_string(::getpid()));
        fs::create_directories(path);
        for (int i = 0; i < kFiles; ++i) {
            platform::display::BitmapData bitmap(kSide, kSide, true, 0xFF000000u | std::uint32_t(i * 2654435761u));
            for (int y = 0; y < kSide; ++y)
                for (int x = (y * 7 + i) % 5; x < kSide; x += 5)
                    bitmap.setPixel32(x, y, 0xFF000000u | std::uint32_t((x * 131 + y * 71 + i) * 40503u));
            const auto bytes = platform::display::PngCodec::encode(bitmap);
            std::ofstream(path / ("picture_" + std::to_string(i) + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
    }
    ~PngFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(path)) out.push_back(e.path().string());
        return out;
    }
};

void stepUntil(bench::EngineScene& scene, const std::function<bool()>& done) {
    for (int i = 0; i < 100000 && !done(); ++i) {
        scene.headless().manualClock().advance(1);
        platform::utils::runDueTimers();
    }
}

void BM_QueueFolder(benchmark::State& state) {
    static PngFolder folder;
    bench::EngineScene scene(64, 64, bench::EngineScene::Backend::Gl);
    const auto files = folder.files();
    double queueMs = 0, readMs = 0, decodeMs = 0, uploadMs = 0, libpngMs = 0;
    int runs = 0;
    for (auto _ : state) {
        engine::assets::AssetManager assets;
        auto start = Clock::now();
        assets.enqueue(platform::Value(std::make_shared<platform::loader::File>(folder.path.string())));
        assets.loadQueue();
        stepUntil(scene, [&] { return !assets.isLoading(); });
        scene.finish();
        queueMs += msSince(start);

        state.PauseTiming();
        // The same files stage by stage.
        for (const auto& file : files) {
            std::shared_ptr<platform::utils::ByteArray> bytes;
            platform::loader::UrlLoader loader;
            platform::loader::UrlLoader::Handlers h;
            h.onComplete = [&](std::shared_ptr<platform::utils::ByteArray> data) { bytes = std::move(data); };
            start = Clock::now();
            loader.load(file, h);
            stepUntil(scene, [&] { return bytes != nullptr; });
            readMs += msSince(start);

            start = Clock::now();
            auto bitmap = platform::loader::ImageDecoder::decode(bytes->data(), bytes->length());
            decodeMs += msSince(start);

            start = Clock::now();
            engine::textures::TextureOptions options;
            auto texture = engine::textures::Texture::fromData(engine::textures::Texture::DataSource(bitmap), &options);
            scene.finish();
            uploadMs += msSince(start);

            start = Clock::now();
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            png_image_begin_read_from_memory(&image, bytes->data(), bytes->length());
            image.format = PNG_FORMAT_RGBA;
            std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
            png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
            libpngMs += msSince(start);
            benchmark::DoNotOptimize(pixels.data());
        }
        assets.purge();
        ++runs;
        state.ResumeTiming();
    }
    const double entries = double(runs) * kFiles;
    state.counters["queue"] = queueMs / entries;
    state.counters["read"] = readMs / entries;
    state.counters["decode"] = decodeMs / entries;
    state.counters["upload"] = uploadMs / entries;
    state.counters["libpng"] = libpngMs / entries;
    state.counters["decode/libpng"] = decodeMs / libpngMs;
}
BENCHMARK(BM_QueueFolder)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
