/*
 * Loads the GL entry points and reads the context's limits once, then keeps the set of GL names
 * that are still to be deleted; single releases and the final loss both go through that set.
 */
#include "platform/gpu/GlDevice.h"

#include <GLES3/gl3.h>
#include <cstring>

#include "platform/Host.h"
#include "platform/gpu/GpuError.h"

namespace platform::gpu {

GlDevice::GlDevice(Host& host) : host_(host) {
    // GL calls act on the current context, so this comes before loading and querying.
    host_.makeCurrent();
    gl_.load([&host](const char* name) { return host.getProcAddress(name); });
    gles_ = host.isGLES();
    int n = 0;
    gl_.GetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (int i = 0; i < n; ++i) {
        const char* ext = reinterpret_cast<const char*>(gl_.GetStringi(GL_EXTENSIONS, unsigned(i)));
        if (ext && std::strcmp(ext, "GL_EXT_texture_compression_s3tc") == 0) s3tc_ = true;
    }
    gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    // GL can hold several error flags and GetError clears one per call, hence the loop; a later
    // check then doesn't report errors from here.
    while (gl_.GetError() != GL_NO_ERROR) {
    }
}

void GlDevice::checkAlive(const char* operation) const {
    if (!alive_) throw GpuError(std::string(operation) + ": the GPU context is disposed");
}

// The kind is part of the key because GL numbers kinds separately: buffer 3 and texture 3 can
// coexist.
void GlDevice::track(Kind kind, unsigned name) { names_.insert({kind, name}); }

void GlDevice::release(Kind kind, unsigned name) {
    // Erasing first makes a second release of the same name do nothing.
    if (!alive_ || name == 0 || !names_.erase({kind, name})) return;
    host_.makeCurrent();
    switch (kind) {
    case Kind::Buffer: gl_.DeleteBuffers(1, &name); break;
    case Kind::Texture: gl_.DeleteTextures(1, &name); break;
    case Kind::Framebuffer: gl_.DeleteFramebuffers(1, &name); break;
    case Kind::Program: gl_.DeleteProgram(name); break;
    case Kind::Sampler: gl_.DeleteSamplers(1, &name); break;
    case Kind::VertexArray:
        gl_.DeleteVertexArrays(1, &name);
        vertexArrayReleased_ = true;
        break;
    }
}

void GlDevice::lose() {
    if (!alive_) return;
    // Iterates over a copy because release erases from names_; alive_ must stay true until the
    // loop ends, or release would return early and delete nothing.
    auto names = names_;
    for (const auto& [kind, name] : names) release(kind, name);
    alive_ = false;
}

}  // namespace platform::gpu
