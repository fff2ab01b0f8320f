/*
 * Expands the header's list into one lookup, cast and null check per entry. When a lookup fails,
 * the entries before it stay set and the later ones are untouched.
 */
#include "platform/gpu/GlFunctions.h"

#include <string>

#include "platform/gpu/GpuError.h"

namespace platform::gpu {

void GlFunctions::load(const std::function<void*(const char*)>& getProcAddress) {
#define ZAV_GL_LOAD(name, ret, params)                                                           \
    name = reinterpret_cast<ret(*) params>(getProcAddress("gl" #name));                          \
    if (!name) throw GpuError(std::string("The GL driver lacks gl") + #name);
    ZAV_GL_FUNCTIONS(ZAV_GL_LOAD)
#undef ZAV_GL_LOAD
}

}  // namespace platform::gpu
