#pragma once
// STAND-IN for the engine instance: only what the render state, the quad batches and the display
// tree reach through the engine's class-level accessors (current instance, GPU context, content
// scale factor), the shader program table and the back-buffer size. The engine-instance work
// replaces this class with the full one and keeps these names.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/events/EventDispatcher.h"

namespace platform::gpu {
class GpuContext;
class GpuProgram;
class GpuStage;
}
namespace engine::display { class Stage; }

namespace engine::core {

class Engine : public events::EventDispatcher {
public:
    static constexpr std::string_view PROGRAM_DATA_NAME = "Engine.programs";

    // Becomes the current instance and listens for the surface's "gpuContextCreate": each new context
    // is taken over and empties the program table.
    Engine(std::shared_ptr<platform::gpu::GpuStage> gpuStage, std::shared_ptr<display::Stage> stage);
    ~Engine() override;

    static Engine* current() noexcept { return sCurrent; }
    // The current instance's GPU context, or null.
    static platform::gpu::GpuContext* context() noexcept;
    static double contentScaleFactor() noexcept;

    void makeCurrent() noexcept { sCurrent = this; }
    void dispose();

    const std::shared_ptr<platform::gpu::GpuStage>& gpuStage() const noexcept { return mGpuStage; }
    const std::shared_ptr<display::Stage>& stage() const noexcept { return mStage; }
    // A context exists and was not lost.
    bool contextValid() const;
    int backBufferWidth() const noexcept { return mBackBufferWidth; }
    int backBufferHeight() const noexcept { return mBackBufferHeight; }
    // Stand-in only: the full engine derives the size from its view port.
    void setBackBufferSize(int width, int height) noexcept {
        mBackBufferWidth = width;
        mBackBufferHeight = height;
    }

    std::shared_ptr<platform::gpu::GpuProgram> registerProgram(const std::string& name,
                                                               std::span<const std::uint8_t> vertexShader,
                                                               std::span<const std::uint8_t> fragmentShader);
    std::shared_ptr<platform::gpu::GpuProgram> registerProgramFromSource(const std::string& name,
                                                                         const std::string& vertexShader,
                                                                         const std::string& fragmentShader);
    void deleteProgram(std::string_view name);
    std::shared_ptr<platform::gpu::GpuProgram> getProgram(std::string_view name) const;
    bool hasProgram(std::string_view name) const;

private:
    void onContextCreated();

    std::shared_ptr<platform::gpu::GpuStage> mGpuStage;
    std::shared_ptr<display::Stage> mStage;
    std::shared_ptr<platform::gpu::GpuContext> mContext;
    std::map<std::string, std::shared_ptr<platform::gpu::GpuProgram>, std::less<>> mPrograms;
    std::uint64_t mContextListener = 0;
    int mBackBufferWidth = 0;
    int mBackBufferHeight = 0;

    static Engine* sCurrent;
};

}  // namespace engine::core
