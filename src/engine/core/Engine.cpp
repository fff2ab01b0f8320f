/*
 * Drives one display tree on one GPU surface: it gets a context, builds the root object, then
 * turns each host frame into a time step and a drawing. Construction either adopts a live context
 * on the surface or tries profile names one after another, and both ways end in initialize(),
 * which sets up the context before the root is made. Native input is converted to stage
 * coordinates on arrival and queued in the touch processor, which the next time step handles
 * first. Programs and other context data are kept per surface, not per engine. Listeners may
 * destroy the engine in the middle of a step, so the frame and start-up code holds a shared alive
 * flag and tests it after such calls.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/animation/Juggler.h"
#include "engine/core/HiddenDrawing.h"
#include "engine/core/NativeOverlay.h"
#include "engine/core/RenderSupport.h"
#include "engine/core/StatsDisplay.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/Error.h"
#include "platform/errors/IllegalOperationError.h"
#include "engine/errors/MissingContextError.h"
#include "engine/events/Event.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/ResizeEvent.h"
#include "engine/events/TouchProcessor.h"
#include "engine/utils/SystemUtil.h"
#include "platform/Boxed.h"
#include "platform/Host.h"
#include "platform/MainLoop.h"
#include "platform/NativeEvent.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuProgram.h"
#include "platform/gpu/GpuStage.h"
#include "platform/gpu/GpuStageEvent.h"
#include "platform/gpu/GlStage.h"
#include "platform/gpu/RecordingGpuLog.h"
#include "platform/gpu/RecordingGpuStage.h"
#include "platform/utils/Clock.h"
#include "platform/utils/TimerQueue.h"
#include "platform/utils/Trace.h"

namespace engine::core {

using platform::NativeEvent;
using platform::gpu::GpuContext;
using platform::gpu::GpuStage;
using platform::gpu::GpuStageEvent;

// The instance the static accessors answer for. dispose() clears it only when it still points at
// the instance being disposed, so another engine that is current stays so.
Engine* Engine::sCurrent = nullptr;
// The instance whose handler the main loop calls. The engine constructed last takes it over, and
// dispose() removes the handler only for its owner, so disposing an older engine does not stop the
// newer one's frames.
Engine* Engine::sFrameOwner = nullptr;
bool Engine::sHandleLostContext = false;
bool Engine::sMultitouchEnabled = false;
std::vector<Engine*> Engine::sAll;

namespace {

// The listeners of a profile request have to run before the engine's own: they store the profile
// before onContextCreated() initializes, and stop an error that will be retried before
// onGpuStageError() shows it.
constexpr int kRequestPriority = 100;
constexpr int kEnginePriority = 10;
// The delay puts the work on a later turn of the loop, after the event dispatch or constructor
// that asked for it has returned.
constexpr double kRetryDelayMs = 1.0;
constexpr std::string_view kBaselineConstrained = "baselineConstrained";

// getTimer() counts milliseconds and the frame code works in seconds, so a reading of 2500 gives
// 2.5.
double nowSeconds() { return double(platform::utils::getTimer()) / 1000.0; }

// Each surface's context data, kept while the surface lives (weak keys).
struct ContextDataEntry {
    // Weak, so that this list does not keep a surface alive.
    std::weak_ptr<GpuStage> stage;
    // Compared by address only. Both functions below drop expired entries before they compare, so
    // a new surface at a dead one's address does not find the old data.
    const GpuStage* key;
    std::shared_ptr<Engine::ContextData> data;
};

std::vector<ContextDataEntry>& contextDataEntries() {
    static std::vector<ContextDataEntry> entries;
    return entries;
}

// The surface an engine gets when it is given none (see Engine.h: ZAV_GPU).
std::shared_ptr<GpuStage> defaultGpuStage(platform::Host& host) {
    // Only the exact value "recording" selects the recording surface; an unset variable or another
    // value gives the OpenGL one.
    const char* gpu = std::getenv("ZAV_GPU");
    if (gpu && std::string_view(gpu) == "recording") {
        auto log = std::make_shared<platform::gpu::RecordingGpuLog>();
        log->setLinesEnabled(false);
        auto stage = std::make_shared<platform::gpu::RecordingGpuStage>(std::move(log));
        stage->answerOnLaterTurns();
        return stage;
    }
    return std::make_shared<platform::gpu::GlStage>(host);
}

// Null when the surface has no entry. Each call also drops the data of surfaces that no longer
// exist.
std::shared_ptr<Engine::ContextData> findContextData(const GpuStage* stage) {
    auto& entries = contextDataEntries();
    std::erase_if(entries, [](const ContextDataEntry& e) { return e.stage.expired(); });
    for (auto& e : entries)
        if (e.key == stage) return e.data;
    return nullptr;
}

// Replaces the whole map of a surface that already has one, so entries kept in the earlier map are
// no longer found through it. The list shares ownership of the map.
void setContextData(const std::shared_ptr<GpuStage>& stage, std::shared_ptr<Engine::ContextData> data) {
    auto& entries = contextDataEntries();
    std::erase_if(entries, [](const ContextDataEntry& e) { return e.stage.expired(); });
    for (auto& e : entries) {
        if (e.key == stage.get()) {
            e.data = std::move(data);
            return;
        }
    }
    entries.push_back({stage, stage.get(), std::move(data)});
}

// Puts an empty table in place of the one stored before. Programs in the old table are not
// disposed here; they only lose the table's reference.
std::shared_ptr<Engine::ProgramTable> newProgramTable(Engine::ContextData& data) {
    auto table = std::make_shared<Engine::ProgramTable>();
    data[std::string(Engine::PROGRAM_DATA_NAME)] = table;
    return table;
}

// Null for a type that is neither mouse nor touch; onTouch() returns before asking for such a
// type. A mouse move is a drag or a hover depending on the button, so the button state has to be
// up to date before the call.
const char* phaseOf(NativeEvent::Type type, bool leftMouseDown) {
    switch (type) {
        case NativeEvent::Type::TouchBegin: return "began";
        case NativeEvent::Type::TouchMove: return "moved";
        case NativeEvent::Type::TouchEnd: return "ended";
        case NativeEvent::Type::MouseDown: return "began";
        case NativeEvent::Type::MouseUp: return "ended";
        case NativeEvent::Type::MouseMove: return leftMouseDown ? "moved" : "hover";
        default: return nullptr;
    }
}

bool isMouse(NativeEvent::Type t) {
    return t == NativeEvent::Type::MouseDown || t == NativeEvent::Type::MouseMove || t == NativeEvent::Type::MouseUp;
}

bool isTouch(NativeEvent::Type t) {
    return t == NativeEvent::Type::TouchBegin || t == NativeEvent::Type::TouchMove || t == NativeEvent::Type::TouchEnd;
}

}  // namespace

// One call of requestGpuContext: the candidates not tried yet and the one being tried.
struct Engine::ProfileRequest {
    Engine* engine;
    std::string renderMode;
    platform::Value profiles;  // an array, consumed from the front
    // The candidate being tried. It becomes the engine's profile if a context arrives; it is empty
    // when the list held no name, and the context's own profile is then used.
    std::string currentProfile;
    std::uint64_t createdHandle = 0;
    std::uint64_t errorHandle = 0;
    // The pending retry's timer, 0 when none is waiting.
    unsigned retryTimeout = 0;
    // Once true, the listeners and retry timers of this request do nothing, even if one of them
    // still fires.
    bool finished = false;

    // The name being tried has already been taken out, so this is false during the last attempt.
    // That is the attempt whose failure is reported and not retried.
    bool hasCandidates() const { return profiles.length() > 0; }
};

// ------------------------------------------------------------------------------------------------
// Construction and disposal

Engine::Engine(RootClass rootClass, platform::Host* stage, const Rectangle* viewPort,
               std::shared_ptr<GpuStage> gpuStage, std::string renderMode, platform::Value profile)
    : mNativeStage(stage) {
    // Both checks come before the instance is entered in sAll or made current, so a refusal here
    // leaves nothing to undo.
    if (!stage) throw platform::errors::ArgumentError("Stage must not be null");
    if (!rootClass.create) throw platform::errors::ArgumentError("Root class must not be null");

    mViewPort = viewPort ? *viewPort : Rectangle(0, 0, stage->stageWidth(), stage->stageHeight());

    utils::SystemUtil::initialize();

    sAll.push_back(this);
    makeCurrent();
    try {
        construct(std::move(rootClass), std::move(gpuStage), std::move(renderMode), std::move(profile));
    } catch (...) {
        // An object that failed to construct is gone: nothing may keep pointing at it.
        dispose();
        // The destructor does not run for an object whose constructor throws, so the cleanup has
        // to happen in this block. The caller still receives the original exception.
        throw;
    }
}

void Engine::construct(RootClass rootClass, std::shared_ptr<GpuStage> gpuStage, std::string renderMode,
                       platform::Value profile) {
    mRootClass = std::move(rootClass);
    // The host's one surface: the OpenGL backend on its GL context.
    mGpuStage = gpuStage ? std::move(gpuStage) : defaultGpuStage(*mNativeStage);
    mPreviousViewPort.setEmpty();

    // The stage takes its size from the view port once, with fractions cut off: a width of 1024.7
    // gives 1024. If the view port changes later, the ratio of the two becomes the content scale.
    mStage = std::make_shared<display::Stage>(static_cast<int>(mViewPort.width), static_cast<int>(mViewPort.height),
                                              mNativeStage->color());
    mNativeOverlay = std::make_shared<NativeOverlay>(mNativeStage);
    mNativeStage->stageRoot().addChild(mNativeOverlay);
    mNativeStageContentScaleFactor = 1.0;

    // The host is also the application: leaving the foreground ends every touch.
    mTouchProcessor = std::make_shared<events::TouchProcessor>(mStage.get(), mNativeStage);
    mJuggler = std::make_shared<animation::Juggler>();

    mLastFrameTimestamp = nowSeconds();
    mSupport = std::make_unique<RenderSupport>();

    // The surface has a program table before any context exists, so programs() finds one from here
    // on. The table is replaced when a context is initialized.
    auto data = std::make_shared<ContextData>();
    newProgramTable(*data);
    setContextData(mGpuStage, std::move(data));

    // Which native input feeds the touch processor is fixed now, for the instance's whole life.
    for (const std::string& type : touchEventTypes()) {
        if (type == "touchBegin") mListensToTouches = true;
        if (type == "mouseDown") mListensToMouse = true;
    }
    mNativeListener = mNativeStage->addEventListener([this](NativeEvent& e) { onNativeEvent(e); });
    sFrameOwner = this;
    platform::MainLoop::setFrameHandler([this] { onEnterFrame(); });

    mContextCreateListener = mGpuStage->addEventListener(
        GpuStageEvent::CONTEXT_CREATE, [this](GpuStageEvent& e) { onContextCreated(e); }, kEnginePriority);
    mErrorListener = mGpuStage->addEventListener(
        GpuStageEvent::ERROR, [this](GpuStageEvent& e) { onGpuStageError(e); }, kEnginePriority);

    // A context that is already live on the surface is shared: this engine then neither
    // configures, clears, presents nor disposes it.
    auto live = mGpuStage->gpuContext();
    if (live && live->driverInfo() != GpuContext::DISPOSED) {
        // Only a choice still to be made is refused: a named profile, and no profile at all (the
        // context's own is taken when the engine starts), are accepted.
        if ((profile.isString() && profile.toString() == "auto") || profile.isArray())
            throw platform::errors::ArgumentError("When sharing the gpuContext, the actual profile has to be supplied");
        // Left empty when no name was given; initializeGraphicsAPI() then fills in the context's
        // own profile.
        mProfile = profile.isString() ? profile.toString() : std::string();
        mShareContext = true;
        // Initialization waits for a later turn, so listeners the caller adds right after
        // construction still receive the context and root events.
        mSharedInitTimeout = platform::utils::setTimeout(
            [this] {
                // Zero marks the timer as fired, so dispose() does not try to clear it.
                mSharedInitTimeout = 0;
                initialize();
            },
            kRetryDelayMs);
    } else {
        mShareContext = false;
        requestGpuContext(std::move(renderMode), std::move(profile));
    }
}

// The flag goes false before the cleanup. A frame or initialization step further up the call stack
// holds its own reference to the flag, and so can read it after the engine is gone and stop.
Engine::~Engine() {
    *mAlive = false;
    dispose();
}

// May be called more than once, and on an instance whose construction failed halfway, which is why
// the members are tested before use. The disposed mark is set first, so a call made during the
// cleanup returns at once.
void Engine::dispose() {
    if (mDisposed) return;
    mDisposed = true;
    stop(true);

    if (mNativeListener) mNativeStage->removeEventListener(mNativeListener);
    mNativeListener = 0;
    if (mNativeOverlay) mNativeOverlay->detach();
    if (sFrameOwner == this) {
        platform::MainLoop::setFrameHandler(nullptr);
        sFrameOwner = nullptr;
    }
    if (mGpuStage) {
        mGpuStage->removeEventListener(mContextCreateListener);
        mGpuStage->removeEventListener(mErrorListener);
    }
    // Removes the request's listeners and its retry timer. The request is then released, so
    // callbacks that hold it weakly find nothing.
    if (mRequest) finishRequest(*mRequest);
    mRequest.reset();
    if (mSharedInitTimeout) platform::utils::clearTimeout(mSharedInitTimeout);
    mSharedInitTimeout = 0;
    // These deferred listeners capture this engine, so they are taken off before it goes.
    for (const auto& pending : mPendingResizes) removeEventListener(events::Event::GPU_CONTEXT_CREATE, pending.listener);
    mPendingResizes.clear();
    for (const auto& request : mStatsRequests) removeEventListener(events::Event::ROOT_CREATED, *request);
    mStatsRequests.clear();

    if (mStage) mStage->dispose();
    if (mSupport) mSupport->dispose();
    if (mTouchProcessor) mTouchProcessor->dispose();

    if (sCurrent == this) sCurrent = nullptr;
    // The display tree and the render support are disposed before the context. A shared context is
    // left alone, because it belongs to another owner.
    if (mContext && !mShareContext) mContext->dispose(false);
    std::erase(sAll, this);
}

// ------------------------------------------------------------------------------------------------
// Class level

GpuContext* Engine::context() noexcept { return sCurrent ? sCurrent->mContext.get() : nullptr; }

animation::Juggler* Engine::juggler() noexcept { return sCurrent ? sCurrent->mJuggler.get() : nullptr; }

double Engine::contentScaleFactor() noexcept {
    return sCurrent ? sCurrent->instanceContentScaleFactor() : 1.0;
}

// Refused while an engine is current. onContextCreated() reads the flag to decide whether a
// replacement context restarts the engine or ends in a fatal message.
void Engine::setHandleLostContext(bool value) {
    if (sCurrent)
        throw platform::errors::IllegalOperationError("'handleLostContext' must be set before Engine instance is created");
    sHandleLostContext = value;
}

// The flag is read during construction to choose the native input, and that choice is kept, so a
// later change would not reach an existing engine.
void Engine::setMultitouchEnabled(bool value) {
    if (sCurrent)
        throw platform::errors::IllegalOperationError("'multitouchEnabled' must be set before Engine instance is created");
    sMultitouchEnabled = value;
}

// ------------------------------------------------------------------------------------------------
// Frame

void Engine::start() {
    // The clock restarts here, so time spent stopped is not handed to the first frame as passed
    // time.
    mStarted = mRendering = true;
    mLastFrameTimestamp = nowSeconds();
}

// With suspendRendering false the scene is still drawn each frame, but time stands still and
// touches and keys are ignored. With true the drawing stops as well.
void Engine::stop(bool suspendRendering) {
    mStarted = false;
    mRendering = !suspendRendering;
}

void Engine::nextFrame() {
    const double now = nowSeconds();
    double passedTime = now - mLastFrameTimestamp;
    mLastFrameTimestamp = now;
    // A gap of several seconds between two frames advances everything by one second only.
    if (passedTime > 1.0) passedTime = 1.0;
    // A copy of the pointer, not of the value: the step may destroy this engine, and the flag must
    // still be readable afterwards.
    const std::shared_ptr<bool> alive = mAlive;
    advanceTime(passedTime);
    if (*alive) render();
}

void Engine::advanceTime(double passedTime) {
    // nextFrame() has already moved its timestamp on, so time that passes without a valid context
    // is skipped and not caught up later.
    if (!contextValid()) return;
    makeCurrent();
    // Every phase calls game code, which may replace the touch processor or drop this instance.
    // What the step works with stays alive until the step ends; once the instance is gone, nothing
    // more of it runs.
    const std::shared_ptr<bool> alive = mAlive;
    const std::shared_ptr<display::Stage> stage = mStage;
    const std::shared_ptr<animation::Juggler> juggler = mJuggler;
    const std::shared_ptr<events::TouchProcessor> touchProcessor = mTouchProcessor;
    // Touches come first, then the stage, then the juggler: an animation that a touch handler adds
    // is already in the juggler when it is advanced in this same step.
    touchProcessor->advanceTime(passedTime);
    if (!*alive) return;
    stage->advanceTime(passedTime);
    if (!*alive) return;
    juggler->advanceTime(passedTime);
}

// Draws the stage as it stands without advancing time, so it also serves a stopped engine that
// keeps rendering.
void Engine::render() {
    if (!contextValid()) return;
    makeCurrent();
    if (hasEventListener(FRAME_DRAWING)) {
        // Its listeners run game code, which may drop this instance.
        const std::shared_ptr<bool> alive = mAlive;
        dispatchEventWith(FRAME_DRAWING);
        if (!*alive || !contextValid()) return;
        // A listener may have made another engine current, and the static accessors have to answer
        // for this one while it draws.
        makeCurrent();
    }
    // Has to come before the emptiness test below, which reads the clipped rectangle this call
    // refreshes.
    updateViewPort();
    updateNativeOverlay();
    // A view port wholly off the native stage leaves nothing to draw into.
    if (mClippedViewPort.isEmpty()) return;

    mSupport->nextFrame();
    // Screen pixels per stage unit: a view port 960 wide over a stage 480 wide gives 2.
    const double scaleX = mViewPort.width / mStage->stageWidth();
    const double scaleY = mViewPort.height / mStage->stageHeight();
    mContext->setDepthTest(false, "always");
    mContext->setCulling("none");
    mSupport->setRenderTarget(nullptr);
    // Projects only the visible part of the stage. With a scale of 2, a view port at x -100 and
    // 960 wide on a native stage 1000 wide has 860 visible pixels: the projection starts at 100 /
    // 2 = 50 units and spans 860 / 2 = 430.
    mSupport->setOrthographicProjection(mViewPort.x < 0 ? -mViewPort.x / scaleX : 0.0,
                                        mViewPort.y < 0 ? -mViewPort.y / scaleY : 0.0,
                                        mClippedViewPort.width / scaleX, mClippedViewPort.height / scaleY);
    // What this drawing would put where nobody sees it is left out of it; a first quad of one
    // colour over the whole buffer becomes the clear's colour.
    const std::optional<std::uint32_t> clearColour =
        HiddenDrawing::beginPass(*mStage, *mSupport, backBufferWidth(), backBufferHeight(), !mShareContext);
    // On a shared context the owner clears and presents, so this stage is drawn over what is
    // already in the buffer.
    if (!mShareContext) RenderSupport::clear(clearColour.value_or(mStage->color()), 1.0);
    mStage->render(*mSupport, 1.0);
    // Quads still waiting in the batch have to be drawn before the pass ends and the buffer is
    // presented.
    mSupport->finishQuadBatch();
    HiddenDrawing::endPass(*mSupport);
    // The count is complete only after the stage, display included, has been drawn, so the figure
    // shows in a later frame.
    if (mStatsDisplay) mStatsDisplay->setDrawCount(mSupport->drawCount());
    dispatchEventWith(FRAME_RENDERED);
    if (!mShareContext) mContext->present();
}

// A started engine steps and draws, a stopped one that still renders only draws, and a suspended
// one does neither.
void Engine::onEnterFrame() {
    if (mShareContext) return;  // the context's owner drives the frames
    if (mStarted)
        nextFrame();
    else if (mRendering)
        render();
}

// ------------------------------------------------------------------------------------------------
// View port

void Engine::updateViewPort(bool forceUpdate) {
    // Only the view port's own four figures are compared. A caller that changed something else the
    // back buffer depends on has to force the update.
    if (!forceUpdate && mViewPort.width == mPreviousViewPort.width && mViewPort.height == mPreviousViewPort.height &&
        mViewPort.x == mPreviousViewPort.x && mViewPort.y == mPreviousViewPort.y)
        return;
    mPreviousViewPort.setTo(mViewPort.x, mViewPort.y, mViewPort.width, mViewPort.height);
    const Rectangle nativeArea(0, 0, mNativeStage->stageWidth(), mNativeStage->stageHeight());
    // A view port at (-100, 0) of 960 x 640 on a native stage of 800 x 600 is clipped to (0, 0)
    // with 800 x 600.
    mViewPort.intersection(nativeArea, &mClippedViewPort);
    mHasClippedViewPort = true;
    // The back buffer is the owner's to configure, but the clipped rectangle above is still needed
    // for this engine's projection.
    if (mShareContext) return;
    // Nothing of the view port is on the screen: no back buffer of 0 x 0 is asked for; rendering
    // waits until the view port is visible again.
    if (mClippedViewPort.isEmpty()) return;
    // Position and size are set by separate calls. Shrinking first means that, in this profile,
    // the surface is moved at 32 x 32 and not at its old size; the real size follows below.
    if (mProfile == kBaselineConstrained) configureBackBuffer(32, 32, mAntiAliasing, false);
    mGpuStage->setX(mClippedViewPort.x);
    mGpuStage->setY(mClippedViewPort.y);
    configureBackBuffer(static_cast<int>(mClippedViewPort.width), static_cast<int>(mClippedViewPort.height),
                        mAntiAliasing, false, mSupportHighResolutions);
    // The hosts draw at one pixel per screen pixel: no denser surface is offered.
    mNativeStageContentScaleFactor = 1.0;
}

void Engine::configureBackBuffer(int width, int height, int antiAlias, bool enableDepthAndStencil,
                                 bool wantsBestResolution) {
    mContext->configureBackBuffer(width, height, antiAlias, enableDepthAndStencil, wantsBestResolution);
}

void Engine::updateNativeOverlay() {
    mNativeOverlay->place(mViewPort.x, mViewPort.y, mViewPort.width / mStage->stageWidth(),
                          mViewPort.height / mStage->stageHeight());
}

// 0 until the view port has been updated once. Fractions are cut off just as when the back buffer
// is configured, so both give the same number.
int Engine::backBufferWidth() const noexcept {
    return mHasClippedViewPort ? static_cast<int>(mClippedViewPort.width) : 0;
}

int Engine::backBufferHeight() const noexcept {
    return mHasClippedViewPort ? static_cast<int>(mClippedViewPort.height) : 0;
}

// Screen pixels per stage unit across the width: 960 x 1.0 / 480 gives 2.
double Engine::instanceContentScaleFactor() const {
    return mViewPort.width * mNativeStageContentScaleFactor / mStage->stageWidth();
}

void Engine::setAntiAliasing(int value) {
    if (value == mAntiAliasing) return;
    mAntiAliasing = value;
    // The view port itself is unchanged, so the update has to be forced. Without a valid context
    // the value is only stored, and initialization applies it.
    if (contextValid()) updateViewPort(true);
}

void Engine::setSupportHighResolutions(bool value) {
    if (value == mSupportHighResolutions) return;
    mSupportHighResolutions = value;
    if (contextValid()) updateViewPort(true);
}

void Engine::setEnableErrorChecking(bool value) {
    // Stored as well as applied, because each new context is given the value again when it is
    // initialized.
    mEnableErrorChecking = value;
    if (mContext) mContext->setEnableErrorChecking(value);
}

void Engine::setSimulateMultitouch(bool value) {
    // Before there is a context the value is only stored; initialize() hands it to the touch
    // processor.
    mSimulateMultitouch = value;
    if (mContext) mTouchProcessor->setSimulateMultitouch(value);
}

void Engine::setTouchProcessor(std::shared_ptr<events::TouchProcessor> value) {
    if (value == mTouchProcessor) return;
    // The engine disposes the processor it replaces. When this happens inside a touch handler,
    // advanceTime() still holds a reference, so the object outlives the call running in it.
    if (mTouchProcessor) mTouchProcessor->dispose();
    mTouchProcessor = std::move(value);
}

// ------------------------------------------------------------------------------------------------
// GPU context

void Engine::requestGpuContext(std::string renderMode, platform::Value profile) {
    // Shared, because the surface's listeners and the retry timers refer to it weakly while the
    // engine alone keeps it alive.
    auto request = std::make_shared<ProfileRequest>();
    request->engine = this;
    request->renderMode = std::move(renderMode);
    if (profile.isString() && profile.toString() == "auto") {
        // Tried from the front, so "baselineConstrained" is asked for only after the other two
        // have failed.
        request->profiles = platform::Value::newArray({"baselineExtended", "baseline", "baselineConstrained"});
    } else if (profile.isString()) {
        request->profiles = platform::Value::newArray({profile});
    } else if (profile.isArray()) {
        request->profiles = profile;
    } else {
        throw platform::errors::ArgumentError("Profile must be of type 'String' or 'Array'");
    }
    mRequest = request;

    std::weak_ptr<ProfileRequest> weak = request;
    request->createdHandle = mGpuStage->addEventListener(
        GpuStageEvent::CONTEXT_CREATE,
        [weak](GpuStageEvent&) {
            auto r = weak.lock();
            if (!r || r->finished) return;
            // Stored before the engine's own listener runs initialize(), which would otherwise
            // take the profile from the context. The request then ends, so contexts created later
            // do not reach it.
            r->engine->mProfile = r->currentProfile;
            r->engine->finishRequest(*r);
        },
        kRequestPriority);
    request->errorHandle = mGpuStage->addEventListener(
        GpuStageEvent::ERROR,
        [weak](GpuStageEvent& event) {
            auto r = weak.lock();
            if (!r || r->finished) return;
            // While names remain, a failure is kept from the engine's error listener and the next
            // name is tried. With "auto", failures of the first two names stay silent, and a
            // failure of the third goes on to the fatal message.
            if (r->hasCandidates()) {
                event.stopImmediatePropagation();
                r->retryTimeout = platform::utils::setTimeout(
                    [weak] {
                        if (auto again = weak.lock(); again && !again->finished) {
                            again->retryTimeout = 0;
                            again->engine->requestNextProfile(again);
                        }
                    },
                    kRetryDelayMs);
            } else {
                r->engine->finishRequest(*r);
            }
        },
        kRequestPriority);
    requestNextProfile(request);
}

// Takes the next name off the list before asking for it. An empty list leads to a request with an
// empty profile name.
void Engine::requestNextProfile(const std::shared_ptr<ProfileRequest>& request) {
    request->currentProfile.clear();
    if (request->hasCandidates()) {
        auto& items = request->profiles.array()->items;
        request->currentProfile = items.front().toString();
        items.erase(items.begin());
    }
    try {
        mGpuStage->requestGpuContext(request->renderMode, request->currentProfile);
    } catch (...) {
        // A request that throws is handled like one that reports an error: the next name follows
        // on a later turn. The last name's exception goes to the caller; during construction that
        // disposes the engine.
        if (!request->hasCandidates()) throw;
        std::weak_ptr<ProfileRequest> weak = request;
        request->retryTimeout = platform::utils::setTimeout(
            [weak] {
                if (auto again = weak.lock(); again && !again->finished) {
                    again->retryTimeout = 0;
                    again->engine->requestNextProfile(again);
                }
            },
            kRetryDelayMs);
    }
}

void Engine::finishRequest(ProfileRequest& request) {
    if (request.finished) return;
    // Set before anything is removed, so a repeated call returns early. A listener of the request
    // may call this while it runs, since it holds its own reference to the request.
    request.finished = true;
    mGpuStage->removeEventListener(request.createdHandle);
    mGpuStage->removeEventListener(request.errorHandle);
    if (request.retryTimeout) platform::utils::clearTimeout(request.retryTimeout);
    request.retryTimeout = 0;
}

void Engine::onContextCreated(GpuStageEvent& event) {
    // An existing context means that this event brings a replacement for a lost one. Unless lost
    // contexts are handled, the engine stops, and stopping the event keeps it from the listeners
    // after this one.
    if (!sHandleLostContext && mContext) {
        stop();
        event.stopImmediatePropagation();
        showFatalError("Fatal error: The application lost the device context!");
        platform::utils::trace(
            "[Engine] The device context was lost. Enable 'Engine.handleLostContext' to avoid this error.");
        return;
    }
    // Runs for the first context and again for each accepted replacement; the root made the first
    // time is kept.
    initialize();
}

void Engine::initialize() {
    // "gpuContextCreate" and "rootCreated" listeners and the root's constructor are game code: once
    // one of them has destroyed this instance, nothing more of it runs.
    const std::shared_ptr<bool> alive = mAlive;
    makeCurrent();
    // The context comes before the root, because the root's constructor may already create things
    // that need one.
    initializeGraphicsAPI();
    if (!*alive) return;
    initializeRoot();
    if (!*alive) return;
    mTouchProcessor->setSimulateMultitouch(mSimulateMultitouch);
    // Time spent on the context and the root is not counted as part of the next frame.
    mLastFrameTimestamp = nowSeconds();
}

void Engine::initializeGraphicsAPI() {
    mContext = mGpuStage->gpuContext();
    mContext->setEnableErrorChecking(mEnableErrorChecking);
    // Programs belong to the context that made them, so a new context starts with an empty table.
    if (ContextData* data = contextData()) newProgramTable(*data);
    if (mProfile.empty()) mProfile = mContext->profile();
    // Forced, because a replacement context needs its back buffer configured even when the view
    // port has not changed.
    updateViewPort(true);
    platform::utils::trace("[Engine] Initialization complete.");
    platform::utils::trace("[Engine] Display Driver: " + mContext->driverInfo());
    // Sent once the context, the program table and the view port are ready. Resizes held back for
    // lack of a context are delivered by this event, on the first start before the root exists.
    dispatchEventWith(events::Event::GPU_CONTEXT_CREATE, false,
                      std::make_shared<platform::Boxed<std::shared_ptr<GpuContext>>>(mContext));
}

void Engine::initializeRoot() {
    // After a lost context the existing tree goes on being used, and the root event is not sent
    // again.
    if (mRoot) return;
    // The cast gives null both when the factory returns nothing and when its object is not a
    // display object; either raises the error below.
    mRoot = std::dynamic_pointer_cast<display::DisplayObject>(mRootClass.create());
    if (!mRoot) throw platform::errors::Error("Invalid root class: " + mRootClass.name);
    // Index 0 puts the root behind whatever is already on the stage, such as a statistics display.
    mStage->addChildAt(mRoot, 0);
    dispatchEventWith(events::Event::ROOT_CREATED, false, mRoot);
}

void Engine::onGpuStageError(GpuStageEvent& event) {
    if (event.errorID() == GpuStageEvent::NO_CONTEXT_AVAILABLE) {
        const char* mode = utils::SystemUtil::isDesktop() ? "renderMode" : "wmode";
        showFatalError(std::string("GpuContext not available! Possible reasons: wrong ") + mode +
                       " or missing device support.");
    } else {
        showFatalError("GpuStage error: " + event.text());
    }
}

void Engine::showFatalError(const std::string& message) {
    // render() may never have run when an error is shown, so the overlay is placed over the view
    // port here before the message is laid out in stage units.
    updateNativeOverlay();
    mNativeOverlay->addMessage(message, mStage->stageWidth(), mStage->stageHeight());
}

// After a loss the pointer is still set but its driver info reads as disposed, so both have to be
// tested.
bool Engine::contextValid() const { return mContext && mContext->driverInfo() != GpuContext::DISPOSED; }

// A borrowed pointer: it holds until the surface's data is replaced or the surface goes, so it
// should not be stored.
Engine::ContextData* Engine::contextData() const { return findContextData(mGpuStage.get()).get(); }

Engine::ProgramTable* Engine::programs() const {
    ContextData* data = contextData();
    if (!data) return nullptr;
    auto it = data->find(PROGRAM_DATA_NAME);
    // The map does not record the type of its values, so this cast relies on nothing but a
    // ProgramTable being stored under that name.
    return it == data->end() ? nullptr : static_cast<ProgramTable*>(it->second.get());
}

std::shared_ptr<platform::gpu::GpuProgram> Engine::registerProgram(const std::string& name,
                                                                   std::span<const std::uint8_t> vertexShader,
                                                                   std::span<const std::uint8_t> fragmentShader) {
    if (!mContext) throw errors::MissingContextError();
    // The older program is removed first, so if the upload raises, the name is left without a
    // program.
    deleteProgram(name);
    auto program = mContext->createProgram();
    program->upload(vertexShader, fragmentShader);
    if (ProgramTable* table = programs()) (*table)[name] = program;
    return program;
}

std::shared_ptr<platform::gpu::GpuProgram> Engine::registerProgramFromSource(const std::string& name,
                                                                             const std::string& vertexShader,
                                                                             const std::string& fragmentShader) {
    // Malformed text raises here, before the older program of that name is touched.
    auto program = RenderSupport::assembleAgal(vertexShader, fragmentShader);
    deleteProgram(name);
    if (ProgramTable* table = programs()) (*table)[name] = program;
    return program;
}

// Disposes the program itself, not just the table's reference, so others who still hold it are
// left with a disposed program. An unknown name does nothing.
void Engine::deleteProgram(std::string_view name) {
    ProgramTable* table = programs();
    if (!table) return;
    auto it = table->find(name);
    if (it == table->end()) return;
    if (it->second) it->second->dispose();
    table->erase(it);
}

std::shared_ptr<platform::gpu::GpuProgram> Engine::getProgram(std::string_view name) const {
    ProgramTable* table = programs();
    if (!table) return nullptr;
    auto it = table->find(name);
    return it == table->end() ? nullptr : it->second;
}

bool Engine::hasProgram(std::string_view name) const {
    ProgramTable* table = programs();
    return table && table->find(name) != table->end();
}

// ------------------------------------------------------------------------------------------------
// Native input

std::vector<std::string> Engine::touchEventTypes() const {
    std::vector<std::string> types;
    // With multitouch on a host that has a cursor both groups are listed; without multitouch only
    // the mouse group is.
    if (sMultitouchEnabled) types.insert(types.end(), {"touchBegin", "touchMove", "touchEnd"});
    if (!sMultitouchEnabled || mNativeStage->supportsCursor())
        types.insert(types.end(), {"mouseDown", "mouseMove", "mouseUp"});
    return types;
}

void Engine::onNativeEvent(NativeEvent& event) {
    switch (event.type) {
        case NativeEvent::Type::MouseDown:
        case NativeEvent::Type::MouseMove:
        case NativeEvent::Type::MouseUp:
            if (mListensToMouse) onTouch(event);
            break;
        case NativeEvent::Type::TouchBegin:
        case NativeEvent::Type::TouchMove:
        case NativeEvent::Type::TouchEnd:
            if (mListensToTouches) onTouch(event);
            break;
        case NativeEvent::Type::KeyDown:
        case NativeEvent::Type::KeyUp: onKey(event); break;
        case NativeEvent::Type::Resize: onResize(event); break;
        case NativeEvent::Type::MouseLeave: onMouseLeave(event); break;
        default: break;
    }
}

void Engine::onTouch(NativeEvent& event) {
    // Input that arrives while the engine is stopped is dropped, not kept for later.
    if (!mStarted) return;
    double pressure = 1.0, width = 1.0, height = 1.0;
    int touchID = 0;
    if (isMouse(event.type)) {
        // Updated before the phase is chosen below, where a move counts as a drag or a hover by
        // this flag. The mouse keeps touch id 0 and the default pressure and size.
        if (event.type == NativeEvent::Type::MouseDown) mLeftMouseDown = true;
        if (event.type == NativeEvent::Type::MouseUp) mLeftMouseDown = false;
    } else if (isTouch(event.type)) {
        // With a pointer, the primary touch point already arrives as the mouse.
        if (mNativeStage->supportsCursor() && event.isPrimaryTouchPoint) return;
        touchID = event.touchPointID;
        pressure = event.pressure;
        width = event.sizeX;
        height = event.sizeY;
    } else {
        return;
    }
    const char* phase = phaseOf(event.type, mLeftMouseDown);
    // Converts native pixels to stage units. For a stage 480 wide shown at x 100 with a width of
    // 960, a touch at 580 lands at 480 x (580 - 100) / 960 = 240.
    const double globalX = mStage->stageWidth() * (event.stageX - mViewPort.x) / mViewPort.width;
    const double globalY = mStage->stageHeight() * (event.stageY - mViewPort.y) / mViewPort.height;
    mTouchProcessor->enqueue(touchID, phase, globalX, globalY, pressure, width, height);
    // A released mouse goes on hovering where it was let go.
    if (event.type == NativeEvent::Type::MouseUp) mTouchProcessor->enqueue(touchID, "hover", globalX, globalY);
}

void Engine::onKey(NativeEvent& event) {
    if (!mStarted) return;
    const std::string_view type =
        event.type == NativeEvent::Type::KeyDown ? events::KeyboardEvent::KEY_DOWN : events::KeyboardEvent::KEY_UP;
    events::KeyboardEvent keyEvent(type, event.charCode, event.keyCode, event.keyLocation, event.ctrlKey,
                                   event.altKey, event.shiftKey);
    makeCurrent();
    mStage->broadcastEvent(&keyEvent);
    // A listener that prevents the default on the engine's event thereby prevents it on the native
    // one, which is possible only because the broadcast has finished by now.
    if (keyEvent.isDefaultPrevented()) event.preventDefault();
}

void Engine::onResize(NativeEvent& event) {
    const int width = event.stageWidth;
    const int height = event.stageHeight;
    // Identifies this resize, so that its deferred listener can be found and removed on delivery.
    const int id = mNextResizeId++;
    if (contextValid()) {
        dispatchResizeEvent(id, width, height);
        return;
    }
    // Delivered once the next context is initialised, with the size recorded now.
    events::Listener listener = events::listen([this, id, width, height] { dispatchResizeEvent(id, width, height); });
    mPendingResizes.push_back({id, listener});
    // Each resize that arrives without a context adds its own listener, so several are all
    // delivered, each with the size it came with.
    addEventListener(events::Event::GPU_CONTEXT_CREATE, listener);
}

void Engine::dispatchResizeEvent(int id, int width, int height) {
    makeCurrent();
    // A deferred resize is taken off before it is dispatched, so a later context does not deliver
    // it again. A resize dispatched directly has no entry and the loop finds nothing. Erasing
    // invalidates the iterator, hence the break.
    for (auto it = mPendingResizes.begin(); it != mPendingResizes.end(); ++it) {
        if (it->id == id) {
            removeEventListener(events::Event::GPU_CONTEXT_CREATE, it->listener);
            mPendingResizes.erase(it);
            break;
        }
    }
    events::ResizeEvent resize(events::Event::RESIZE, width, height, false);
    mStage->dispatchEvent(&resize);
}

void Engine::onMouseLeave(NativeEvent&) { mTouchProcessor->enqueueMouseLeftStage(); }

// ------------------------------------------------------------------------------------------------
// Statistics display

bool Engine::showStats() const { return mStatsDisplay && mStatsDisplay->parent(); }

void Engine::setShowStats(bool value) {
    // Past this line, a false value means that the display exists and has a parent, so the removal
    // below needs no null test.
    if (value == showStats()) return;
    if (value) {
        if (mStatsDisplay)
            mStage->addChild(mStatsDisplay);
        else
            showStatsAt();
    } else {
        mStatsDisplay->removeFromParent();
    }
}

void Engine::showStatsAt(std::string_view hAlign, std::string_view vAlign, double scale) {
    if (!mContext) {
        // Takes effect when the root exists; each call before that adds its own deferred call.
        auto handle = std::make_shared<events::Listener>();
        // The listener refers to itself weakly; a strong reference inside its own closure would
        // keep it alive for ever. mStatsRequests holds the strong one, and dispose() removes those
        // that never ran.
        std::weak_ptr<events::Listener> weak = handle;
        *handle = events::listen([this, h = std::string(hAlign), v = std::string(vAlign), scale, weak] {
            const auto self = weak.lock();  // keeps this listener alive until it returns
            if (self) {
                removeEventListener(events::Event::ROOT_CREATED, *self);
                std::erase(mStatsRequests, self);
            }
            // A context exists by the time the root is created, so this call places the display
            // and is not deferred again.
            showStatsAt(h, v, scale);
        });
        mStatsRequests.push_back(handle);
        addEventListener(events::Event::ROOT_CREATED, *handle);
        return;
    }
    // Made once and reused, so later calls only scale and move it. It is not touchable, so touches
    // are not aimed at it.
    if (!mStatsDisplay) {
        mStatsDisplay = std::make_shared<StatsDisplay>();
        mStatsDisplay->setTouchable(false);
        mStage->addChild(mStatsDisplay);
    }
    const int stageWidth = mStage->stageWidth();
    const int stageHeight = mStage->stageHeight();
    mStatsDisplay->setScaleY(scale);
    mStatsDisplay->setScaleX(scale);
    // Measured after scaling, because the alignment needs the size as shown. With a stage 480 wide
    // and a display 55 wide, "right" gives x 425, and a word other than "left" or "right" centres
    // it at 212.5, cut to 212.
    const double width = mStatsDisplay->width();
    const double height = mStatsDisplay->height();
    if (hAlign == "left")
        mStatsDisplay->setX(0);
    else if (hAlign == "right")
        mStatsDisplay->setX(stageWidth - width);
    else
        mStatsDisplay->setX(static_cast<int>((stageWidth - width) / 2));
    if (vAlign == "top")
        mStatsDisplay->setY(0);
    else if (vAlign == "bottom")
        mStatsDisplay->setY(stageHeight - height);
    else
        mStatsDisplay->setY(static_cast<int>((stageHeight - height) / 2));
}

}  // namespace engine::core
