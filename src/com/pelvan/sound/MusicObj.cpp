/*
 * Detaches the completion listener before stopping the channel, so a deliberate stop cannot
 * trigger a repeat.
 */
#include "com/pelvan/sound/MusicObj.h"

namespace com::pelvan::sound {

void MusicObj::forgetCompletion() {
    if (channel && completeListener) channel->removeEventListener(completeListener);
    completeListener = 0;
}

void MusicObj::stopChannel() {
    forgetCompletion();
    if (channel) channel->stop();
}

}  // namespace com::pelvan::sound
