/*
 * Turns MP3 bytes in memory into interleaved 16-bit samples with libmpg123, and changes the rate
 * and channel count of such samples with an SDL audio stream. decodeMp3 feeds the whole buffer
 * once, then reads blocks until the decoder runs dry; convertPcm takes the resulting Pcm. Both
 * hold their library handle in a unique_ptr, so a throw frees it too.
 */
#include "platform/media/Mp3Decoder.h"

#include <SDL.h>
#include <mpg123.h>

#include <memory>
#include <mutex>
#include <string>

#include "platform/media/Sound.h"

namespace platform::media {

namespace {

struct HandleCloser {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

struct StreamFreer {
    void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};

}  // namespace

Pcm decodeMp3(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size == 0) throw SoundDecodeError("no sound data");
    static std::once_flag initialised;
    // The library is initialised once per process; threads that decode at the same moment wait for
    // it.
    std::call_once(initialised, [] { mpg123_init(); });
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleCloser> handle(mpg123_new(nullptr, &err));
    // Without a handle there is none to ask for its last error, so the text comes from err.
    if (!handle) throw SoundDecodeError(std::string("not a sound: ") + mpg123_plain_strerror(err));
    mpg123_handle* h = handle.get();
    // Quiet (the decoder's own warnings would go to stderr); every rate in mono or stereo, as
    // signed 16-bit samples.
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Drops the formats accepted by default, so that only the 16-bit ones added below can come
    // out: the cast to int16_t relies on it.
    mpg123_format_none(h);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(h) != MPG123_OK || mpg123_feed(h, bytes, size) != MPG123_OK)
        throw SoundDecodeError(std::string("not a sound: ") + mpg123_strerror(h));

    Pcm pcm;
    std::vector<unsigned char> block(16384);
    for (;;) {
        std::size_t done = 0;
        const int r = mpg123_read(h, block.data(), block.size(), &done);
        if (r == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(h, &rate, &channels, &encoding);
            if (pcm.rate != 0 && (pcm.rate != int(rate) || pcm.channels != channels))
                break;   // a stream that changes its format midway: what came before it stands
            pcm.rate = int(rate);
            pcm.channels = channels;
        }
        // done counts bytes: a full block of 16384 adds 8192 samples, which is 4096 stereo frames.
        // This comes before r is judged, so samples delivered along with the end or an error are
        // kept.
        if (done > 0) {
            const auto* s = reinterpret_cast<const std::int16_t*>(block.data());
            pcm.samples.insert(pcm.samples.end(), s, s + done / sizeof(std::int16_t));
        }
        if (r == MPG123_OK || r == MPG123_NEW_FORMAT) continue;
        if (r == MPG123_NEED_MORE || r == MPG123_DONE) break;   // the whole buffer is fed: its end
        // An error after some samples ends the sound there; it is a failure only when nothing was
        // decoded.
        if (pcm.samples.empty()) throw SoundDecodeError(std::string("not a sound: ") + mpg123_strerror(h));
        break;
    }
    if (pcm.rate <= 0 || pcm.channels <= 0 || pcm.samples.empty())
        throw SoundDecodeError("not a sound: no MPEG audio frame");
    return pcm;
}

Pcm convertPcm(Pcm pcm, int rate, int channels) {
    if (pcm.rate == rate && pcm.channels == channels) return pcm;
    std::unique_ptr<SDL_AudioStream, StreamFreer> stream(
        SDL_NewAudioStream(AUDIO_S16SYS, Uint8(pcm.channels), pcm.rate, AUDIO_S16SYS, Uint8(channels), rate));
    if (!stream) throw SoundDecodeError(std::string("cannot convert the sound: ") + SDL_GetError());
    const std::size_t bytes = pcm.samples.size() * sizeof(std::int16_t);
    // The flush releases what the resampler still holds back; without it the end of the sound
    // would be missing.
    if (SDL_AudioStreamPut(stream.get(), pcm.samples.data(), int(bytes)) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0)
        throw SoundDecodeError(std::string("cannot convert the sound: ") + SDL_GetError());
    Pcm out;
    out.rate = rate;
    out.channels = channels;
    const int available = SDL_AudioStreamAvailable(stream.get());
    out.samples.resize(std::size_t(available) / sizeof(std::int16_t));
    const int got = SDL_AudioStreamGet(stream.get(), out.samples.data(), available);
    if (got < 0) throw SoundDecodeError(std::string("cannot convert the sound: ") + SDL_GetError());
    // Both counts are in bytes; the vector shrinks if fewer arrived than were announced.
    out.samples.resize(std::size_t(got) / sizeof(std::int16_t));
    return out;
}

}  // namespace platform::media
