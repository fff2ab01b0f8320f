// The sounds of the stand-in tree are silent MP3 files that the mixer decodes.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "SilentMp3.h"
#include "StandinTree.h"

namespace standin {
namespace {

TEST(SilentMp3Test, DecodesWithTheMixerToItsLengthOfSilence) {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, MIX_INIT_MP3) << Mix_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    for (const char* name : {"drop", "combat0", "E_9020"}) {
        const std::string path = testing::builtAssets() + "/audio/" + name + ".mp3";
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << path << ": " << Mix_GetError();
        const int bytesPerFrame = channels * int(SDL_AUDIO_BITSIZE(format) / 8);
        const double seconds = double(chunk->alen) / bytesPerFrame / frequency;
        // Within one MP3 frame of the length written (decoders may drop a frame of delay).
        EXPECT_NEAR(seconds, SilentMp3::seconds(), double(SilentMp3::kSamplesPerFrame) / SilentMp3::kSampleRate)
            << name;
        bool silent = true;
        for (Uint32 i = 0; i < chunk->alen; ++i) silent = silent && chunk->abuf[i] == 0;
        EXPECT_TRUE(silent) << name;
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace standin
