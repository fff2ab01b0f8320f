#include "engine/core/Engine.h"

#include "engine/core/RenderSupport.h"
#include "engine/display/Stage.h"
#include "engine/errors/MissingContextError.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuProgram.h"
#include "platform/gpu/GpuStage.h"

namespace engine::core {

Engine* Engine::sCurrent = nullptr;

Engine::Engine(std::shared_ptr<platform::gpu::GpuStage> gpuStage, std::shared_ptr<display::Stage> stage)
    : mGpuStage(std::move(gpuStage)), mStage(std::move(stage)) {
    makeCurrent();
    if (mGpuStage) {
        mContextListener = mGpuStage->addEventListener(
            "gpuContextCreate", [this](platform::gpu::GpuStageEvent&) { onContextCreated(); }, 10);
        if (auto live = mGpuStage->gpuContext(); live && live->driverInfo() != platform::gpu::GpuContext::DISPOSED)
            mContext = std::move(live);
    }
}

Engine::~Engine() { dispose(); }

void Engine::dispose() {
    if (mGpuStage && mContextListener) mGpuStage->removeEventListener(mContextListener);
    mContextListener = 0;
    if (sCurrent == this) sCurrent = nullptr;
}

platform::gpu::GpuContext* Engine::context() noexcept { return sCurrent ? sCurrent->mContext.get() : nullptr; }

double Engine::contentScaleFactor() noexcept { return 1.0; }

bool Engine::contextValid() const {
    return mContext && mContext->driverInfo() != platform::gpu::GpuContext::DISPOSED;
}

void Engine::onContextCreated() {
    makeCurrent();
    mContext = mGpuStage->gpuContext();
    mPrograms.clear();  // programs of a lost context are dropped, not disposed
}

std::shared_ptr<platform::gpu::GpuProgram> Engine::registerProgram(const std::string& name,
                                                                   std::span<const std::uint8_t> vertexShader,
                                                                   std::span<const std::uint8_t> fragmentShader) {
    if (!mContext) throw errors::MissingContextError();
    deleteProgram(name);
    auto program = mContext->createProgram();
    program->upload(vertexShader, fragmentShader);
    mPrograms[name] = program;
    return program;
}

std::shared_ptr<platform::gpu::GpuProgram> Engine::registerProgramFromSource(const std::string& name,
                                                                             const std::string& vertexShader,
                                                                             const std::string& fragmentShader) {
    auto program = RenderSupport::assembleAgal(vertexShader, fragmentShader);  // raises on malformed text
    deleteProgram(name);
    mPrograms[name] = program;
    return program;
}

void Engine::deleteProgram(std::string_view name) {
    auto it = mPrograms.find(name);
    if (it == mPrograms.end()) return;
    if (it->second) it->second->dispose();
    mPrograms.erase(it);
}

std::shared_ptr<platform::gpu::GpuProgram> Engine::getProgram(std::string_view name) const {
    auto it = mPrograms.find(name);
    return it == mPrograms.end() ? nullptr : it->second;
}

bool Engine::hasProgram(std::string_view name) const { return mPrograms.find(name) != mPrograms.end(); }

}  // namespace engine::core
