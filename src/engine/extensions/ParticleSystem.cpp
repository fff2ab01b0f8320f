/*
 * Simulates particles on the CPU and draws the live ones as textured quads. initialize picks the
 * settings and the shader program, then raiseCapacity fills the pool, the vertex data and the
 * index list, which must grow together because slot i owns vertices 4i to 4i+3. advanceTime
 * changes the records and writes positions and colours into the vertex data; render uploads that
 * data and draws it. Texture coordinates are written only on growth and on a texture change. The
 * helper variables at the top are shared by all systems, so their contents last only until the
 * next call that uses them.
 */
#include "engine/extensions/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/errors/MissingContextError.h"
#include "engine/events/Event.h"
#include "engine/extensions/Particle.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/utils/MatrixUtil.h"
#include "gpu/utils/ShaderAssembler.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/geom/Point.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuIndexBuffer.h"
#include "platform/gpu/GpuStage.h"
#include "platform/gpu/GpuVertexBuffer.h"
#include "platform/utils/Random.h"
#include "platform/utils/Trace.h"

namespace engine::extensions {

namespace {

// Equals the default duration of start, which is how advanceTime recognises an emission that must
// not count down.
constexpr double FOREVER = std::numeric_limits<double>::max();

// Red, green, blue and alpha factors for the vertex shader; render overwrites all four before
// uploading them.
double sRenderAlpha[4] = {1.0, 1.0, 1.0, 1.0};
platform::geom::Matrix sHelperMatrix;
platform::geom::Point sHelperPoint;

int clampCapacity(long long value) {
    return int(std::clamp<long long>(value, 0, ParticleSystem::MAX_NUM_PARTICLES));
}

// A double truncated toward zero into an int range, NaN as 0.
long long truncated(double value) {
    // Converting NaN or an out-of-range double to an integer is undefined in C++, so those cases
    // are answered before the cast. The limit of 9e18 lies just inside the 64-bit range.
    if (std::isnan(value)) return 0;
    if (value >= 9e18) return 9000000000000000000LL;
    if (value <= -9e18) return -9000000000000000000LL;
    return static_cast<long long>(value);
}

// What is left of a positive accumulator after subtracting the interval until it is 0 or below.
double drained(double frameTime, double interval) {
    if (!(interval > 0)) return 0.0;  // an endless rate: nothing carries over
    // The result is 0 or negative, like the loop it replaces: 0.6 at an interval of 0.25 leaves a
    // rest of 0.1 and returns -0.15, the same as 0.6 - 3 * 0.25. An exact multiple returns 0.
    const double rest = std::fmod(frameTime, interval);
    return rest > 0 ? rest - interval : 0.0;
}

platform::gpu::GpuContext& requireContext() {
    platform::gpu::GpuContext* context = core::Engine::context();
    if (!context) throw errors::MissingContextError();
    return *context;
}

void checkTexture(const std::shared_ptr<textures::Texture>& texture) {
    if (!texture) throw platform::errors::ArgumentError("texture must not be null");
}

}  // namespace

// Virtual calls made from here reach this class's own hooks, since a subclass part does not exist
// yet. That is why subclasses with their own hooks take the Deferred route and call initialize
// themselves.
ParticleSystem::ParticleSystem(std::shared_ptr<textures::Texture> texture, double emissionRate, int initialCapacity,
                               int maxCapacity, std::string_view blendFactorSource, std::string_view blendFactorDest)
    : ParticleSystem(Deferred{}, std::move(texture)) {
    initialize(emissionRate, initialCapacity, maxCapacity, blendFactorSource, blendFactorDest);
}

// Does no GPU work. The vertex data starts with 0 vertices because capacity() is computed from it,
// and the texture is checked before its alpha mode is read.
ParticleSystem::ParticleSystem(Deferred, std::shared_ptr<textures::Texture> texture) : mVertexData(0) {
    checkTexture(texture);
    mTexture = std::move(texture);
    mPremultipliedAlpha = mTexture->premultipliedAlpha();
}

// The maximum has to be set before raiseCapacity, which limits growth by it, and the texture must
// already be in place for the program and the texture coordinates.
void ParticleSystem::initialize(double emissionRate, int initialCapacity, int maxCapacity,
                                std::string_view blendFactorSource, std::string_view blendFactorDest) {
    mEmissionRate = emissionRate;
    mMaxCapacity = clampCapacity(maxCapacity);
    mBlendFactorDestination = blendFactorDest.empty() ? "oneMinusSourceAlpha" : std::string(blendFactorDest);
    mBlendFactorSource = !blendFactorSource.empty() ? std::string(blendFactorSource)
                         : mPremultipliedAlpha      ? "one"
                                                    : "sourceAlpha";
    createProgram();
    raiseCapacity(std::max(0, initialCapacity));
    if (core::Engine* engine = core::Engine::current()) {
        if (const auto& stage = engine->gpuStage()) {
            mGpuStage = stage;
            // The callback holds a plain pointer to this system, so it has to be removed before
            // the system dies; the stage is held weakly, so the system does not prolong its life.
            mContextListener = stage->addEventListener(
                events::Event::GPU_CONTEXT_CREATE, [this](platform::gpu::GpuStageEvent&) { onContextCreated(); }, 0);
        }
    }
}

ParticleSystem::~ParticleSystem() { removeContextListener(); }

// A listener value of 0 means none is registered. Resetting it lets the destructor run this again
// after dispose without effect.
void ParticleSystem::removeContextListener() {
    if (!mContextListener) return;
    if (auto stage = mGpuStage.lock()) stage->removeEventListener(mContextListener);
    mContextListener = 0;
}

void ParticleSystem::dispose() {
    // The listener goes first, or a later context creation would build new buffers for a disposed
    // system.
    removeContextListener();
    if (mVertexBuffer) mVertexBuffer->dispose();
    if (mIndexBuffer) mIndexBuffer->dispose();
    mVertexBuffer.reset();
    mIndexBuffer.reset();
    DisplayObject::dispose();
}

void ParticleSystem::onContextCreated() {
    // The old buffers belonged to the lost context.
    mVertexBuffer.reset();
    mIndexBuffer.reset();
    createProgram();
    // Growing by 0 adds no particles but still creates and fills both buffers, so the live
    // particles carry on in the new context.
    raiseCapacity(0);
}

// Called once per pool slot, not once per birth. A record serves many lives, so initParticle must
// reset whatever the previous life left behind.
std::unique_ptr<Particle> ParticleSystem::createParticle() { return std::make_unique<Particle>(); }

// Scale and alpha are not reset here because advanceParticle, which follows each call, derives
// them from the age.
void ParticleSystem::initParticle(Particle& particle) {
    particle.x = mEmitterX;
    particle.y = mEmitterY;
    particle.currentTime = 0;
    particle.totalTime = 1.0;
    particle.color = std::uint32_t(platform::utils::randomNumber() * 16777215.0);
}

// Alpha and scale use the age before this step is added, so a newborn starts at alpha 1 and scale
// 0. At age 0.25 of 1.0, alpha is 0.75 and scale 0.25; a step of 0.1 moves the particle 25 units
// along y.
void ParticleSystem::advanceParticle(Particle& particle, double passedTime) {
    particle.y += passedTime * 250;
    particle.alpha = 1.0 - particle.currentTime / particle.totalTime;
    particle.scale = 1.0 - particle.alpha;
    particle.currentTime += passedTime;
}

// Adds up to byAmount slots within the maximum, then replaces both GPU buffers, whose size is
// fixed at creation. With capacity 128, a maximum of 200 and byAmount 128, the new capacity is
// 200.
void ParticleSystem::raiseCapacity(int byAmount) {
    const int oldCapacity = capacity();
    // The pool never shrinks, even when the maximum was lowered below it.
    const int newCapacity =
        std::max(oldCapacity, int(std::min<long long>(mMaxCapacity, (long long)oldCapacity + byAmount)));
    // Fetched before the pool is touched, so a missing context throws while the particles,
    // vertices and indices still match.
    platform::gpu::GpuContext& context = requireContext();

    if (newCapacity > oldCapacity) {
        // One quad serves as the template for all new slots, so the texture adjusts the
        // coordinates just once. Its corners run top left, top right, bottom left, bottom right,
        // the order the indices and the position code rely on.
        utils::VertexData baseVertexData(4);
        baseVertexData.setTexCoords(0, 0.0, 0.0);
        baseVertexData.setTexCoords(1, 1.0, 0.0);
        baseVertexData.setTexCoords(2, 0.0, 1.0);
        baseVertexData.setTexCoords(3, 1.0, 1.0);
        mTexture->adjustVertexData(baseVertexData, 0, 4);
        mParticles.reserve(std::size_t(newCapacity));
        mIndices.reserve(std::size_t(newCapacity) * 6);
        for (int i = oldCapacity; i < newCapacity; ++i) {
            const auto numVertices = std::uint32_t(i * 4);
            mParticles.push_back(createParticle());
            mVertexData.append(baseVertexData);
            // Two triangles sharing the diagonal between corners 1 and 2. Slot 2 starts at vertex
            // 8 and gets 8, 9, 10 and 9, 11, 10.
            for (std::uint32_t index : {numVertices, numVertices + 1, numVertices + 2, numVertices + 1,
                                        numVertices + 3, numVertices + 2})
                mIndices.push_back(index);
        }
    }

    if (mVertexBuffer) mVertexBuffer->dispose();
    if (mIndexBuffer) mIndexBuffer->dispose();
    mVertexBuffer.reset();
    mIndexBuffer.reset();
    if (newCapacity == 0) return;  // nothing to draw, and no zero-sized buffers
    mVertexBuffer = context.createVertexBuffer(newCapacity * 4, utils::VertexData::ELEMENTS_PER_VERTEX, "staticDraw");
    // Fills the buffer for the whole capacity; render later replaces only the part used by live
    // particles.
    mVertexBuffer->uploadFromVector(mVertexData.rawData(), 0, newCapacity * 4);
    mIndexBuffer = context.createIndexBuffer(newCapacity * 6, "staticDraw");
    mIndexBuffer->uploadFromVector(mIndices, 0, newCapacity * 6);
}

// A second call replaces the remaining time rather than adding to it.
void ParticleSystem::start(double duration) {
    if (mEmissionRate != 0) mEmissionTime = duration;
}

// Without clearing, live particles age out and the last death dispatches the complete event. With
// clearing, the base's clear empties the pool directly and advanceTime then has no death to
// report.
void ParticleSystem::stop(bool clearParticles) {
    mEmissionTime = 0.0;
    if (clearParticles) clear();
}

// The records stay in the pool as spares, ready for the next births.
void ParticleSystem::clear() { mNumParticles = 0; }

// The order matters: ageing comes before emission so that newborns are not advanced twice in one
// step, and vertices come last so that they show both.
void ParticleSystem::advanceTime(double passedTime) {
    // Ageing: a dead particle swaps places with the last live one, which is examined next.
    int particleIndex = 0;
    while (particleIndex < mNumParticles) {
        Particle& particle = *mParticles[std::size_t(particleIndex)];
        // The age is tested before it is advanced, so a particle that passes its lifetime in this
        // step is still drawn once and removed in the next call.
        if (particle.currentTime < particle.totalTime) {
            advanceParticle(particle, passedTime);
            ++particleIndex;
        } else {
            if (particleIndex != mNumParticles - 1)
                std::swap(mParticles[std::size_t(particleIndex)], mParticles[std::size_t(mNumParticles - 1)]);
            --mNumParticles;
            // A listener may start or populate the system from here: the loop rereads the live
            // count, and the emission below rereads the emission time.
            if (mNumParticles == 0 && mEmissionTime == 0) {
                events::Event event(events::Event::COMPLETE);
                dispatchEvent(&event);
            }
        }
    }

    // Emission, only at a positive rate (any other rate would never move the accumulator on).
    if (mEmissionTime > 0) {
        if (mEmissionRate > 0) {
            const double timeBetweenParticles = 1.0 / mEmissionRate;
            // The accumulator carries over between calls. At rate 4 the interval is 0.25, so a
            // step of 0.6 from 0 gives births at 0.6, 0.35 and 0.1 and leaves -0.15, which delays
            // the next birth.
            mFrameTime += passedTime;
            int births = 0;
            while (mFrameTime > 0) {
                // The birth limit also ends the loop at an infinite rate, where the interval is 0
                // and the accumulator would never fall.
                if (mNumParticles >= mMaxCapacity || births == MAX_BIRTHS_PER_ADVANCE) {
                    // Nothing more is born in this step: the accumulator drains at once as it would
                    // one interval at a time.
                    mFrameTime = drained(mFrameTime, timeBetweenParticles);
                    break;
                }
                ++births;
                // Doubles the pool, or adds one slot to an empty one. The check above has left
                // room below the maximum, so at least one slot is gained.
                if (mNumParticles == capacity()) raiseCapacity(std::max(1, capacity()));
                Particle& particle = *mParticles[std::size_t(mNumParticles)];
                initParticle(particle);
                // A lifetime of 0 or less leaves the slot uncounted, so the next birth reuses it,
                // and avoids a division by zero in advanceParticle. The birth still uses up its
                // interval.
                if (particle.totalTime > 0.0) {
                    // Advancing by the time still in the accumulator spreads the births of one
                    // step out as if each had happened at its own moment.
                    advanceParticle(particle, mFrameTime);
                    ++mNumParticles;
                }
                mFrameTime -= timeBetweenParticles;
            }
        }
        // Time runs down even when the rate emits nothing. Stopping at exactly 0 matters because
        // the completion test above compares for equality.
        if (mEmissionTime != FOREVER) mEmissionTime = std::max(0.0, mEmissionTime - passedTime);
    }

    // Vertices.
    const double textureWidth = mTexture->width();
    const double textureHeight = mTexture->height();
    for (int i = 0; i < mNumParticles; ++i) {
        const int vertexID = i * 4;
        const Particle& particle = *mParticles[std::size_t(i)];
        const double x = particle.x;
        const double y = particle.y;
        const double rotation = particle.rotation;
        // Half the scaled size in whole units: width 15 at scale 0.5 gives 7.5, cut to 7 and
        // halved to 3, so the quad is 6 wide.
        const double xOffset = double(std::int32_t(truncated(textureWidth * particle.scale)) >> 1);
        const double yOffset = double(std::int32_t(truncated(textureHeight * particle.scale)) >> 1);
        for (int j = 0; j < 4; ++j) mVertexData.setColorAndAlpha(vertexID + j, particle.color, particle.alpha);
        if (rotation != 0 && !std::isnan(rotation)) {
            const double cos = std::cos(rotation);
            const double sin = std::sin(rotation);
            const double cosX = cos * xOffset;
            const double cosY = cos * yOffset;
            const double sinX = sin * xOffset;
            const double sinY = sin * yOffset;
            // Each corner offset is turned around the particle's centre. With offsets 4 and 2 and
            // a quarter turn, the top left corner moves from (-4, -2) to (2, -4).
            mVertexData.setPosition(vertexID, x - cosX + sinY, y - sinX - cosY);
            mVertexData.setPosition(vertexID + 1, x + cosX + sinY, y + sinX - cosY);
            mVertexData.setPosition(vertexID + 2, x - cosX - sinY, y - sinX + cosY);
            mVertexData.setPosition(vertexID + 3, x + cosX - sinY, y + sinX + cosY);
        } else {
            mVertexData.setPosition(vertexID, x - xOffset, y - yOffset);
            mVertexData.setPosition(vertexID + 1, x + xOffset, y - yOffset);
            mVertexData.setPosition(vertexID + 2, x - xOffset, y + yOffset);
            mVertexData.setPosition(vertexID + 3, x + xOffset, y + yOffset);
        }
    }
}

void ParticleSystem::populate(int count) {
    // If the maximum was lowered below the live count, the room is negative and the method returns
    // on the next line.
    count = int(std::min<long long>(std::max(0, count), (long long)mMaxCapacity - mNumParticles));
    if (count <= 0) return;
    if ((long long)mNumParticles + count > capacity()) raiseCapacity(mNumParticles + count - capacity());
    for (int i = 0; i < count; ++i) {
        Particle& particle = *mParticles[std::size_t(mNumParticles + i)];
        initParticle(particle);
        advanceParticle(particle, platform::utils::randomNumber() * particle.totalTime);
    }
    // Counted only after all are initialised; their vertices are written by the next advanceTime.
    mNumParticles += count;
}

void ParticleSystem::render(core::RenderSupport& support, double parentAlpha) {
    if (mNumParticles == 0 || !mVertexBuffer || !mIndexBuffer) return;
    if (mTexture->isDisposed()) {
        // Its GPU object is released: nothing to draw from.
        if (textures::ConcreteTexture* root = mTexture->root(); root && root->takeDisposedDrawWarning())
            platform::utils::trace("[Engine] A disposed texture cannot be drawn; its particles are skipped.");
        return;
    }
    // Quads batched so far belong beneath the particles, so they are finished before program,
    // texture and buffers change.
    support.finishQuadBatch();
    support.raiseDrawCount();

    const double alpha = parentAlpha * this->alpha();
    const bool pma = mTexture->premultipliedAlpha();
    // Premultiplied colours already contain alpha, so they must fade with it: a combined alpha of
    // 0.25 gives 0.25 four times, otherwise 1, 1, 1, 0.25.
    sRenderAlpha[0] = sRenderAlpha[1] = sRenderAlpha[2] = pma ? alpha : 1.0;
    sRenderAlpha[3] = alpha;

    platform::gpu::GpuContext& context = requireContext();
    mVertexBuffer->uploadFromVector(mVertexData.rawData(), 0, mNumParticles * 4);
    mIndexBuffer->uploadFromVector(mIndices, 0, mNumParticles * 6);

    context.setBlendFactors(mBlendFactorSource, mBlendFactorDestination);
    if (textures::ConcreteTexture* root = mTexture->root()) root->preparePixels();
    context.setTextureAt(0, mTexture->base());
    context.setProgram(mProgram.get());
    // The matrix fills constants 0 to 3 and the alpha factors take 4, as the vertex shader in
    // createProgram expects.
    context.setProgramConstantsFromMatrix("vertex", 0, support.mvpMatrix3D(), true);
    context.setProgramConstantsFromVector("vertex", 4, sRenderAlpha, 1);
    // Each vertex holds position at 0, colour at 2 and texture coordinates at 6; these offsets
    // have to follow the layout of VertexData.
    context.setVertexBufferAt(0, mVertexBuffer.get(), 0, "float2");
    context.setVertexBufferAt(1, mVertexBuffer.get(), 2, "float4");
    context.setVertexBufferAt(2, mVertexBuffer.get(), 6, "float2");
    context.drawTriangles(*mIndexBuffer, 0, mNumParticles * 2);

    // Unbinding keeps the next draw from inheriting this texture and these buffers.
    context.setTextureAt(0, nullptr);
    context.setVertexBufferAt(0, nullptr);
    context.setVertexBufferAt(1, nullptr);
    context.setVertexBufferAt(2, nullptr);
}

// Reports an empty rectangle at the system's own origin in the target space; neither particles nor
// emitter position count. A given resultRect is filled as well as returned.
ParticleSystem::Rectangle ParticleSystem::getBounds(DisplayObject* targetSpace, Rectangle* resultRect) {
    Rectangle local;
    Rectangle& result = resultRect ? *resultRect : local;
    getTransformationMatrix(targetSpace, &sHelperMatrix);
    utils::MatrixUtil::transformCoords(sHelperMatrix, 0, 0, &sHelperPoint);
    result = Rectangle(sHelperPoint.x, sHelperPoint.y, 0, 0);
    return result;
}

// The name holds the format, the first letter of the smoothing and the mipmap flag, because the
// texture options depend on them. A mipmapped texture with bilinear smoothing gives a name ending
// in "/b+mm". A registered program of that name is reused.
void ParticleSystem::createProgram() {
    const bool mipMapping = mTexture->mipMapping();
    const std::string_view format = mTexture->format();
    std::string programName = "ext.ParticleSystem.";
    programName.append(format).append("/").append(mSmoothing.substr(0, 1));
    if (mipMapping) programName += "+mm";

    core::Engine* engine = core::Engine::current();
    if (!engine) throw errors::MissingContextError();
    mProgram = engine->getProgram(programName);
    if (mProgram) return;

    const std::string textureOptions = core::RenderSupport::getTextureLookupFlags(format, mipMapping, false, mSmoothing);
    // Transforms the position, multiplies the particle colour by the alpha factors from render and
    // passes on the texture coordinates; the fragment shader multiplies the texel by that colour.
    const std::string vertexProgramCode = "m44 op, va0, vc0 \nmul v0, va1, vc4 \nmov v1, va2      \n";
    const std::string fragmentProgramCode = "tex ft1, v1, fs0 " + textureOptions + "\nmul oc, ft1, v0";
    gpu::utils::ShaderAssembler vertexAssembler;
    gpu::utils::ShaderAssembler fragmentAssembler;
    const auto vertexCode = vertexAssembler.assemble("vertex", vertexProgramCode, 1, false);
    if (vertexCode.empty()) throw platform::errors::Error(vertexAssembler.error());
    const auto fragmentCode = fragmentAssembler.assemble("fragment", fragmentProgramCode, 1, false);
    if (fragmentCode.empty()) throw platform::errors::Error(fragmentAssembler.error());
    engine->registerProgram(programName, vertexCode, fragmentCode);
    mProgram = engine->getProgram(programName);
}

// Live particles above a lowered maximum stay until they die, and no new ones are added meanwhile.
void ParticleSystem::setMaxCapacity(int value) { mMaxCapacity = clampCapacity(value); }

void ParticleSystem::setTexture(std::shared_ptr<textures::Texture> value) {
    // Checked first, so a null argument leaves the current texture in use.
    checkTexture(value);
    mTexture = std::move(value);
    createProgram();
    for (int i = capacity() - 1; i >= 0; --i) {
        const int vertexID = i * 4;
        // Back to the full quad first, because the stored coordinates were already adjusted for
        // the old texture. Spare slots are included, since births do not write coordinates.
        mVertexData.setTexCoords(vertexID, 0.0, 0.0);
        mVertexData.setTexCoords(vertexID + 1, 1.0, 0.0);
        mVertexData.setTexCoords(vertexID + 2, 0.0, 1.0);
        mVertexData.setTexCoords(vertexID + 3, 1.0, 1.0);
        mTexture->adjustVertexData(mVertexData, vertexID, 4);
    }
}

}  // namespace engine::extensions
