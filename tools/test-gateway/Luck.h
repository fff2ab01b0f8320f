#pragma once
// The player's kept random source and the draw of one entry of a pool of shares, which every
// command of the gateway that draws for a player (his hero draws, his enhancements' skill rolls,
// his expeditions) takes its numbers from.

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "RecordValues.h"
#include "platform/Value.h"

namespace zav::tools {

// The player's kept random source (the state's "luck"): a seed made at its
// first use and the count of numbers taken from it, both in his state, so a restart goes on where
// the last run stopped and replays nothing.
class Luck {
public:
    explicit Luck(platform::Value kept) : kept_(std::move(kept)) {
        if (!kept_["seed"].isNumber()) {
            std::random_device device;
            const std::uint64_t seed = (std::uint64_t(device()) << 21 ^ device()) & ((std::uint64_t{1} << 53) - 1);
            kept_.set("seed", double(seed));
            kept_.set("taken", 0);
        }
    }
    // The next number in [0, 1).
    double next() {
        const double taken = record::number(kept_["taken"]);
        std::uint64_t x = std::uint64_t(record::number(kept_["seed"])) + (std::uint64_t(taken) + 1) * 0x9E3779B97F4A7C15ULL;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        x ^= x >> 31;
        kept_.set("taken", taken + 1);
        return double(x >> 11) * 0x1.0p-53;
    }

private:
    platform::Value kept_;
};

// An entry of `pool` ({entry: its share of the odds}, a hero template for a draw) drawn by `u` in [0, 1); empty for
// a pool without a positive share.
inline std::string drawnFrom(const platform::Value& pool, double u) {
    double sum = 0;
    if (pool.isObject())
        for (const auto& [tpl, share] : pool.object()->members()) sum += std::max(0.0, record::number(share));
    if (!(sum > 0)) return {};
    double at = u * sum;
    std::string last;
    for (const auto& [tpl, share] : pool.object()->members()) {
        const double w = std::max(0.0, record::number(share));
        if (w <= 0) continue;
        last = tpl.str();
        if (at < w) return last;
        at -= w;
    }
    return last;
}

}  // namespace zav::tools
