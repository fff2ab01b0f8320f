/*
 * Decodes sound bytes with the decoder in one process-wide slot, or with the mixer's when the slot
 * is empty.
 */
#include "platform/media/Sound.h"

#include "platform/media/MixerSound.h"

namespace platform::media {

namespace {
// Constructed on first use, whatever the static initialisation order.
Sound::Decoder& decoderSlot() {
    static Sound::Decoder decoder;
    return decoder;
}
}  // namespace

std::shared_ptr<Sound> Sound::fromBytes(const platform::utils::ByteArray& bytes) {
    if (const auto& decoder = decoderSlot()) return decoder(bytes);
    return MixerSound::decode(bytes);
}

void Sound::setDecoderForTests(Decoder decoder) { decoderSlot() = std::move(decoder); }

}  // namespace platform::media
