// The start-up's atlas pictures decoded on one thread: every PNG of the stand-in art's texture and
// font folders at 1x, read into memory once, then decoded into premultiplied bitmaps as the
// picture workers do. Reported per pass over all of them, with the decoded megapixels per second.
// Being one thread's work it is also a steady figure for an instruction count:
//   valgrind --tool=callgrind --toggle-collect='*decodeAll*' build/default/bench/bench_picture_decode
//   (the benchmark's "Collected" over its iterations is the instructions per pass)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/loader/ImageDecoder.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all = [] {
        std::vector<Picture> out;
        for (const char* folder : {"assets/textures/1x", "assets/fonts/1x"}) {
            const fs::path dir = fs::path(ZAV_BINARY_DIR) / "standin-art" / folder;
            if (!fs::is_directory(dir)) continue;
            std::vector<fs::path> files;
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path().extension() == ".png") files.push_back(e.path());
            std::sort(files.begin(), files.end());
            for (const fs::path& f : files) {
                std::ifstream in(f, std::ios::binary);
                out.push_back({f.filename().string(), {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
            }
        }
        return out;
    }();
    return all;
}

// Decodes every picture once; the pixel count decoded.
__attribute__((noinline)) std::int64_t decodeAll(const std::vector<Picture>& all) {
    std::int64_t pixels = 0;
    for (const Picture& p : all) {
        const auto bitmap = platform::loader::ImageDecoder::decode(p.bytes.data(), p.bytes.size());
        pixels += std::int64_t(bitmap->width()) * bitmap->height();
        benchmark::DoNotOptimize(bitmap->data());
    }
    return pixels;
}

void BM_StartupAtlasesDecoded(benchmark::State& state) {
    const auto& all = pictures();
    if (all.empty()) {
        state.SkipWithError("no stand-in art in the build tree (build the standin-art-tree target)");
        return;
    }
    std::int64_t pixels = 0;
    for (auto _ : state) pixels = decodeAll(all);
    std::int64_t bytes = 0;
    for (const Picture& p : all) bytes += std::int64_t(p.bytes.size());
    state.counters["pictures"] = double(all.size());
    state.counters["Mpx"] = double(pixels) / 1e6;
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.counters["Mpx_per_s"] =
        benchmark::Counter(double(pixels) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StartupAtlasesDecoded)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same with every file read by the general reader (the quick reader of plain files off).
void BM_StartupAtlasesDecodedByTheGeneralReader(benchmark::State& state) {
    platform::display::PngCodec::setQuickReader(false);
    BM_StartupAtlasesDecoded(state);
    platform::display::PngCodec::setQuickReader(true);
}
BENCHMARK(BM_StartupAtlasesDecodedByTheGeneralReader)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
