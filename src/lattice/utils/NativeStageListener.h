#pragma once
// One listener on the current engine's native stage (platform::Host) for a UI object: added with a
// priority, removed by its id when the object removes it or goes away, and never calling in after
// that (the callback checks a liveness token first). The native stage is reached again only while
// the engine that led to it lives.

#include <cstdint>
#include <functional>
#include <memory>

namespace engine::core { class Engine; }
namespace platform {
class Host;
struct NativeEvent;
}

namespace lattice::utils {

class NativeStageListener {
public:
    using Callback = std::function<void(platform::NativeEvent& event)>;

    NativeStageListener() = default;
    ~NativeStageListener();
    NativeStageListener(const NativeStageListener&) = delete;
    NativeStageListener& operator=(const NativeStageListener&) = delete;

    // Replaces the listener; nothing is added when there is no current engine with a native stage.
    void add(Callback callback, int priority);
    void remove();
    bool isActive() const noexcept { return mId != 0; }

private:
    engine::core::Engine* mEngine = nullptr;
    platform::Host* mHost = nullptr;
    std::uint64_t mId = 0;
    std::shared_ptr<char> mAlive;
};

}  // namespace lattice::utils
