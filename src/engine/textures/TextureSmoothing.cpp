/*
 * Maps a smoothing name to its shared string object.
 */
#include "engine/textures/TextureSmoothing.h"

namespace engine::textures {

const std::string* TextureSmoothing::sharedName(std::string_view smoothing) noexcept {
    // Built on the first call and constant afterwards, so returned addresses stay valid between
    // calls.
    static const std::string names[] = {std::string(NONE), std::string(BILINEAR), std::string(TRILINEAR)};
    for (const std::string& name : names)
        if (name == smoothing) return &name;
    return nullptr;
}

}  // namespace engine::textures
