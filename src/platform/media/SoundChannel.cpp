/*
 * Keeps a channel's listeners in the order they were added and calls them on completion. Ids count
 * up from 1 and are not reused, so an old id cannot remove a newer listener.
 */
#include "platform/media/SoundChannel.h"

#include <algorithm>
#include <cmath>

namespace platform::media {

SoundChannel::ListenerId SoundChannel::addEventListener(const std::string& type, std::function<void()> listener) {
    const ListenerId id = mNextId++;
    mListeners.push_back({id, type, std::move(listener)});
    return id;
}

void SoundChannel::removeEventListener(ListenerId id) {
    mListeners.erase(std::remove_if(mListeners.begin(), mListeners.end(), [id](const Entry& e) { return e.id == id; }),
                     mListeners.end());
}

bool SoundChannel::hasEventListener(const std::string& type) const {
    return std::any_of(mListeners.begin(), mListeners.end(), [&](const Entry& e) { return e.type == type; });
}

double SoundChannel::clampVolume(double volume) noexcept {
    if (!(volume > 0)) return 0.0;
    return std::min(volume, 1.0);
}

void SoundChannel::dispatchComplete() {
    // Listeners may add or remove others while they run, which would invalidate iterators, so ids
    // are collected first and looked up again one by one.
    std::vector<ListenerId> ids;
    for (const auto& e : mListeners)
        if (e.type == SOUND_COMPLETE) ids.push_back(e.id);
    for (ListenerId id : ids) {
        auto it = std::find_if(mListeners.begin(), mListeners.end(), [id](const Entry& e) { return e.id == id; });
        if (it == mListeners.end()) continue;   // removed by an earlier listener
        // A copy, since a listener that removes itself would otherwise destroy the function being
        // run.
        auto fn = it->fn;
        if (fn) fn();
    }
}

}  // namespace platform::media
