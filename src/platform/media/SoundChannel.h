#pragma once
// One playing sound: stop it, read or set its volume, and hear "soundComplete" when it finished on
// its own (never after stop()). Completion is always delivered on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace platform::media {

class SoundChannel : public platform::Object {
public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    using ListenerId = std::uint64_t;   // 0 is never an id

    ~SoundChannel() override = default;

    virtual void stop() = 0;
    // 0 (silent) to 1 (full); other values are clamped.
    virtual double volume() const = 0;
    virtual void setVolume(double volume) = 0;

    // Listeners of "soundComplete"; other types are kept but never called.
    ListenerId addEventListener(const std::string& type, std::function<void()> listener);
    void removeEventListener(ListenerId id);
    bool hasEventListener(const std::string& type) const;

    // Clamps a volume into 0..1 (NaN gives 0).
    static double clampVolume(double volume) noexcept;

protected:
    // Calls the "soundComplete" listeners (those added meanwhile wait for another completion).
    void dispatchComplete();

private:
    struct Entry {
        ListenerId id;
        std::string type;
        std::function<void()> fn;
    };
    std::vector<Entry> mListeners;
    ListenerId mNextId = 1;
};

}  // namespace platform::media
