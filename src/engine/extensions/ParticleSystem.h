#pragma once
// A display object that draws many small textured quads, the particles, in one draw call. It keeps a
// pool of particle records (entries below numParticles live, the rest spare), its own vertex data,
// indices and GPU buffers, and a shader program shared through the engine's registry. Its owner adds
// it to a juggler: advanceTime ages the particles (a dead one swaps places with the last live one),
// emits new ones at the emission rate while the emission time lasts, and writes their vertices.
// What a particle does is decided by createParticle, initParticle and advanceParticle; the base's
// particles fall and fade. "complete" is dispatched when the last particle of a finished emission
// dies. After a lost context the program and buffers are rebuilt on "gpuContextCreate" (a listener
// that neither keeps the system alive nor outlives it).
//
// Capacities are kept within 0..MAX_NUM_PARTICLES; a system of capacity 0 has no GPU buffers and
// draws nothing, nor does one whose texture was disposed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/display/DisplayObject.h"
#include "engine/utils/VertexData.h"

namespace engine::textures { class Texture; }
namespace platform::gpu {
class GpuIndexBuffer;
class GpuProgram;
class GpuStage;
class GpuVertexBuffer;
}

namespace engine::extensions {

class Particle;

class ParticleSystem : public display::DisplayObject, public animation::IAnimatable {
public:
    static constexpr int MAX_NUM_PARTICLES = 16383;
    // One advanceTime tries at most this many births (those of a lifetime of 0 or less are not
    // counted as particles); once the pool is full or the births are used up, the rest of the
    // emission time accumulated drains at once, as it would with nothing born.
    static constexpr int MAX_BIRTHS_PER_ADVANCE = 2 * MAX_NUM_PARTICLES;

    // ArgumentError "texture must not be null" without a texture; MissingContextError without a GPU
    // context. Empty blend factor names take the defaults ("one" or "sourceAlpha" by the texture's
    // premultiplied alpha, and "oneMinusSourceAlpha").
    ParticleSystem(std::shared_ptr<textures::Texture> texture, double emissionRate, int initialCapacity = 128,
                   int maxCapacity = MAX_NUM_PARTICLES, std::string_view blendFactorSource = {},
                   std::string_view blendFactorDest = {});
    ~ParticleSystem() override;

    void dispose() override;
    Rectangle getBounds(DisplayObject* targetSpace, Rectangle* resultRect = nullptr) override;
    void render(core::RenderSupport& support, double parentAlpha) override;
    DrawnExtent drawnExtent() const override { return DrawnExtent::Unknown; }

    // Emits for the given seconds (endless by default); nothing happens at emission rate 0.
    virtual void start(double duration = 1.7976931348623157e308);
    virtual void stop(bool clearParticles = false);
    virtual void clear();
    void advanceTime(double passedTime) override;
    // Adds count particles at once, each aged by a random part of its lifetime (a negative count as 0).
    virtual void populate(int count);

    bool isEmitting() const noexcept { return mEmissionTime > 0 && mEmissionRate > 0; }
    int capacity() const noexcept { return mVertexData.numVertices() / 4; }
    int numParticles() const noexcept { return mNumParticles; }
    int maxCapacity() const noexcept { return mMaxCapacity; }
    // Kept within 0..MAX_NUM_PARTICLES; the pool is neither shrunk nor grown.
    void setMaxCapacity(int value);
    double emissionRate() const noexcept { return mEmissionRate; }
    void setEmissionRate(double value) noexcept { mEmissionRate = value; }
    double emitterX() const noexcept { return mEmitterX; }
    void setEmitterX(double value) noexcept { mEmitterX = value; }
    double emitterY() const noexcept { return mEmitterY; }
    void setEmitterY(double value) noexcept { mEmitterY = value; }
    const std::string& blendFactorSource() const noexcept { return mBlendFactorSource; }
    void setBlendFactorSource(std::string_view value) { mBlendFactorSource.assign(value); }
    const std::string& blendFactorDestination() const noexcept { return mBlendFactorDestination; }
    void setBlendFactorDestination(std::string_view value) { mBlendFactorDestination.assign(value); }
    const std::shared_ptr<textures::Texture>& texture() const noexcept { return mTexture; }
    // ArgumentError "texture must not be null" without one.
    void setTexture(std::shared_ptr<textures::Texture> value);
    const std::string& smoothing() const noexcept { return mSmoothing; }
    // Takes effect with the next texture change or context creation.
    void setSmoothing(std::string_view value) { mSmoothing.assign(value); }

    // For tests and tools.
    Particle& particleAt(int index) { return *mParticles.at(std::size_t(index)); }
    const utils::VertexData& vertexData() const noexcept { return mVertexData; }
    const std::shared_ptr<platform::gpu::GpuProgram>& program() const noexcept { return mProgram; }
    double frameTime() const noexcept { return mFrameTime; }
    double emissionTime() const noexcept { return mEmissionTime; }

protected:
    // Subclasses that override the hooks call this once their own state is ready, and construct the
    // base with deferInit.
    struct Deferred {};
    ParticleSystem(Deferred, std::shared_ptr<textures::Texture> texture);
    void initialize(double emissionRate, int initialCapacity, int maxCapacity, std::string_view blendFactorSource,
                    std::string_view blendFactorDest);

    virtual std::unique_ptr<Particle> createParticle();
    virtual void initParticle(Particle& particle);
    virtual void advanceParticle(Particle& particle, double passedTime);
    virtual void raiseCapacity(int byAmount);
    virtual void createProgram();

    double mEmitterX = 0.0;
    double mEmitterY = 0.0;
    bool mPremultipliedAlpha = false;
    std::string mBlendFactorSource;
    std::string mBlendFactorDestination;
    std::string mSmoothing = "bilinear";

private:
    void onContextCreated();
    void removeContextListener();

    std::shared_ptr<textures::Texture> mTexture;
    std::vector<std::unique_ptr<Particle>> mParticles;
    double mFrameTime = 0.0;
    std::shared_ptr<platform::gpu::GpuProgram> mProgram;
    utils::VertexData mVertexData;
    std::shared_ptr<platform::gpu::GpuVertexBuffer> mVertexBuffer;
    std::vector<std::uint32_t> mIndices;
    std::shared_ptr<platform::gpu::GpuIndexBuffer> mIndexBuffer;
    int mNumParticles = 0;
    int mMaxCapacity = MAX_NUM_PARTICLES;
    double mEmissionRate = 0.0;
    double mEmissionTime = 0.0;
    std::weak_ptr<platform::gpu::GpuStage> mGpuStage;
    std::uint64_t mContextListener = 0;
};

}  // namespace engine::extensions
