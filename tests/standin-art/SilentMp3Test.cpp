// The sounds of the stand-in tree are silent MP3 files that the client's decoder reads.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "SilentMp3.h"
#include "StandinTree.h"
#include "platform/media/Mp3Decoder.h"

namespace standin {
namespace {

TEST(SilentMp3Test, DecodesToItsLengthOfSilence) {
    for (const char* name : {"drop", "combat0", "E_9020"}) {
        const std::string path = testing::builtAssets() + "/audio/" + name + ".mp3";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const platform::media::Pcm pcm = platform::media::decodeMp3(bytes.data(), bytes.size());
        ASSERT_GT(pcm.rate, 0) << name;
        ASSERT_GT(pcm.channels, 0) << name;
        const double seconds = double(pcm.samples.size() / std::size_t(pcm.channels)) / pcm.rate;
        // Within one MP3 frame of the length written (decoders may drop a frame of delay).
        EXPECT_NEAR(seconds, SilentMp3::seconds(), double(SilentMp3::kSamplesPerFrame) / SilentMp3::kSampleRate)
            << name;
        bool silent = true;
        for (std::int16_t s : pcm.samples) silent = silent && s == 0;
        EXPECT_TRUE(silent) << name;
    }
}

}  // namespace
}  // namespace standin
