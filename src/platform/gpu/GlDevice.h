#pragma once
// What a GL context and every object it made share: the entry points, the host whose GL context
// they draw with, and whether the context is still alive. After a loss (or dispose) alive() is
// false and every object refuses work with GpuError; the GL names they held were deleted.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/gpu/GlFunctions.h"

namespace platform {
class Host;
}

namespace platform::gpu {

struct GlLinkedProgram;

class GlDevice {
public:
    enum class Kind { Buffer, Texture, Framebuffer, Program, Sampler, VertexArray };

    explicit GlDevice(Host& host);

    const GlFunctions& gl() const { return gl_; }
    Host& host() const { return host_; }
    bool alive() const { return alive_; }
    // Raises GpuError "<operation>: the GPU context is disposed" when the context is gone.
    void checkAlive(const char* operation) const;

    bool hasS3tc() const { return s3tc_; }
    int maxTextureSize() const { return maxTextureSize_; }
    bool isGLES() const { return gles_; }

    // Texture uploads bind textures behind the context's back; it forgets its bindings when told.
    void noteTextureBinding() { textureBindingsChanged_ = true; }
    bool takeTextureBindingsChanged() { return std::exchange(textureBindingsChanged_, false); }
    // A vertex array deleted may have been the one bound (GL then binds none, and its name can be
    // given out again): the context binds its next draw's array afresh when told.
    bool takeVertexArrayReleased() { return std::exchange(vertexArrayReleased_, false); }

    // GL names are tracked so that a loss can delete whatever is left.
    void track(Kind kind, unsigned name);
    // Deletes a tracked name (nothing when the device is gone: the loss deleted it).
    void release(Kind kind, unsigned name);
    // Marks the device lost and deletes every tracked name.
    void lose();

    // The linked programs in use, by their GLSL (vertex and fragment source), so that programs of
    // the same code share one (GlProgram.h).
    std::unordered_map<std::string, std::weak_ptr<GlLinkedProgram>>& linkedPrograms() { return linked_; }

private:
    std::unordered_map<std::string, std::weak_ptr<GlLinkedProgram>> linked_;
    Host& host_;
    GlFunctions gl_;
    std::set<std::pair<Kind, unsigned>> names_;
    bool alive_ = true;
    bool textureBindingsChanged_ = false;
    bool vertexArrayReleased_ = false;
    bool s3tc_ = false;
    bool gles_ = true;
    int maxTextureSize_ = 2048;
};

}  // namespace platform::gpu
