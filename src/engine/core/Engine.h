#pragma once
// The engine instance. It binds the native stage (a platform::Host) and one GPU surface of it (a
// GpuStage) to a display tree whose root is an engine Stage, and owns the per-frame machinery: the
// render state, the default juggler and the touch processor. Once per native frame it measures the
// passed time (at most one second), lets touches, enter-frame listeners and the juggler advance, in
// that order, and redraws the whole tree into the back buffer. It fits the back buffer to a view port
// in screen pixels and maps the stage's points onto it.
//
// The GPU context is obtained asynchronously after construction: a live context already on the
// surface is shared, otherwise one is requested, falling back through a list of profiles when one is
// refused. Nothing is drawn and no time advances until the context exists. Every context creation
// (the first, and each after a device loss when handleLostContext is on) dispatches
// "gpuContextCreate" on the instance with the context (Boxed<std::shared_ptr<GpuContext>>) as data;
// the root object is created once, on the first context, and announced with "rootCreated".
//
// Native input (mouse, touch, key, resize, mouse-leave) enters through the host's event listener and
// reaches the touch processor and the stage in stage points. The native frame is the main loop's
// frame slot: the engine installs itself there and leaves it on dispose.
//
// Class-level accessors answer for the current instance (the one that last entered a frame step, a
// key or resize dispatch, initialisation or construction): current(), juggler(), context(),
// contentScaleFactor(). The instance's own values of the last three are instanceJuggler(),
// instanceContext() and instanceContentScaleFactor().

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "platform/Value.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class Host;
struct NativeEvent;
}
namespace platform::gpu {
class GpuContext;
class GpuProgram;
class GpuStage;
class GpuStageEvent;
}
namespace engine::animation { class Juggler; }
namespace engine::display {
class DisplayObject;
class Stage;
}
namespace engine::events { class TouchProcessor; }

namespace engine::core {

class NativeOverlay;
class RenderSupport;
class StatsDisplay;

class Engine : public events::EventDispatcher {
public:
    using Rectangle = platform::geom::Rectangle;
    using ProgramTable = std::map<std::string, std::shared_ptr<platform::gpu::GpuProgram>, std::less<>>;
    // A surface's context data: string keys to values of the owners' own types (the program table
    // under PROGRAM_DATA_NAME).
    using ContextData = std::map<std::string, std::shared_ptr<void>, std::less<>>;

    // How the root object is made: a factory and a name for messages. The factory may make any
    // object; one that is not a display object is refused when the root is created.
    struct RootClass {
        std::string name;
        std::function<std::shared_ptr<platform::Object>()> create;

        template <class T>
        static RootClass of(std::string name) {
            return {std::move(name), [] { return std::static_pointer_cast<platform::Object>(std::make_shared<T>()); }};
        }
    };

    static constexpr std::string_view VERSION = "1.5";
    static constexpr std::string_view PROGRAM_DATA_NAME = "Engine.programs";

    // rootClass and stage are required (ArgumentError "Stage must not be null", tested first, then
    // "Root class must not be null"). viewPort null: the native stage's whole area. gpuStage null: an
    // OpenGL surface on the host (GlStage), or, with ZAV_GPU=recording in the environment, a surface
    // whose context draws nothing and keeps no log lines (RecordingGpuStage), so that the game
    // thread's own time can be measured apart from the driver's. profile: a profile name, "auto", or an array of names (consumed as
    // candidates are tried); anything else raises ArgumentError.
    Engine(RootClass rootClass, platform::Host* stage, const Rectangle* viewPort = nullptr,
           std::shared_ptr<platform::gpu::GpuStage> gpuStage = nullptr, std::string renderMode = "auto",
           platform::Value profile = "baselineConstrained");
    ~Engine() override;

    // Dispatched on the instance as each frame's drawing starts, before the stage is drawn: work
    // the frame's steps left for its picture (a control added by a tween's end or a delayed call
    // after the frame's validation) is done here, so the frame shows it finished.
    static constexpr std::string_view FRAME_DRAWING = "frameDrawing";
    // Dispatched on the instance after each frame's drawing, before the frame is presented.
    static constexpr std::string_view FRAME_RENDERED = "frameRendered";

    // --- class level
    static Engine* current() noexcept { return sCurrent; }
    static const std::vector<Engine*>& all() noexcept { return sAll; }
    static platform::gpu::GpuContext* context() noexcept;
    static animation::Juggler* juggler() noexcept;
    static double contentScaleFactor() noexcept;
    static bool handleLostContext() noexcept { return sHandleLostContext; }
    // IllegalOperationError while a current instance exists.
    static void setHandleLostContext(bool value);
    static bool multitouchEnabled() noexcept { return sMultitouchEnabled; }
    // IllegalOperationError while a current instance exists.
    static void setMultitouchEnabled(bool value);

    // --- life cycle and frame
    void start();
    void stop(bool suspendRendering = false);
    void makeCurrent() noexcept { sCurrent = this; }
    void nextFrame();
    void advanceTime(double passedTime);
    void render();
    void dispose();
    // The native frame (the main loop's frame slot).
    void onEnterFrame();

    // --- view port and back buffer
    void updateViewPort(bool forceUpdate = false);
    void configureBackBuffer(int width, int height, int antiAlias, bool enableDepthAndStencil,
                             bool wantsBestResolution = false);
    void updateNativeOverlay();
    // Where the stage is shown on the screen, in pixels; the reference is the engine's own rectangle.
    Rectangle& viewPort() noexcept { return mViewPort; }
    // Stores a copy; takes effect at the next render.
    void setViewPort(const Rectangle& value) { mViewPort = value; }
    int backBufferWidth() const noexcept;
    int backBufferHeight() const noexcept;
    double instanceContentScaleFactor() const;

    // --- GPU context (see the header comment)
    void showFatalError(const std::string& message);
    bool contextValid() const;
    const std::shared_ptr<platform::gpu::GpuContext>& instanceContext() const noexcept { return mContext; }
    const std::string& profile() const noexcept { return mProfile; }
    bool shareContext() const noexcept { return mShareContext; }
    void setShareContext(bool value) noexcept { mShareContext = value; }
    // The context data of this engine's surface (null if none).
    ContextData* contextData() const;
    // The program table of the context data (null if none).
    ProgramTable* programs() const;
    // Replaces (and disposes) a program of that name. registerProgram needs a context (Error).
    std::shared_ptr<platform::gpu::GpuProgram> registerProgram(const std::string& name,
                                                               std::span<const std::uint8_t> vertexShader,
                                                               std::span<const std::uint8_t> fragmentShader);
    std::shared_ptr<platform::gpu::GpuProgram> registerProgramFromSource(const std::string& name,
                                                                         const std::string& vertexShader,
                                                                         const std::string& fragmentShader);
    void deleteProgram(std::string_view name);
    std::shared_ptr<platform::gpu::GpuProgram> getProgram(std::string_view name) const;
    bool hasProgram(std::string_view name) const;

    // --- native input
    // The native event types that feed the touch processor, decided by multitouchEnabled and the
    // device's pointer.
    std::vector<std::string> touchEventTypes() const;
    void onTouch(platform::NativeEvent& event);
    void onKey(platform::NativeEvent& event);
    void onResize(platform::NativeEvent& event);
    void onMouseLeave(platform::NativeEvent& event);

    // --- statistics display
    bool showStats() const;
    void setShowStats(bool value);
    void showStatsAt(std::string_view hAlign = "left", std::string_view vAlign = "top", double scale = 1.0);
    const std::shared_ptr<StatsDisplay>& statsDisplay() const noexcept { return mStatsDisplay; }

    // --- properties
    bool isStarted() const noexcept { return mStarted; }
    bool isRendering() const noexcept { return mRendering; }
    animation::Juggler* instanceJuggler() const noexcept { return mJuggler.get(); }
    const std::shared_ptr<display::Stage>& stage() const noexcept { return mStage; }
    const std::shared_ptr<platform::gpu::GpuStage>& gpuStage() const noexcept { return mGpuStage; }
    platform::Host* nativeStage() const noexcept { return mNativeStage; }
    NativeOverlay& nativeOverlay() const noexcept { return *mNativeOverlay; }
    const std::shared_ptr<display::DisplayObject>& root() const noexcept { return mRoot; }
    int antiAliasing() const noexcept { return mAntiAliasing; }
    void setAntiAliasing(int value);
    bool supportHighResolutions() const noexcept { return mSupportHighResolutions; }
    void setSupportHighResolutions(bool value);
    bool enableErrorChecking() const noexcept { return mEnableErrorChecking; }
    void setEnableErrorChecking(bool value);
    bool simulateMultitouch() const noexcept { return mSimulateMultitouch; }
    void setSimulateMultitouch(bool value);
    const std::shared_ptr<events::TouchProcessor>& touchProcessor() const noexcept { return mTouchProcessor; }
    // Disposes the current processor when the value is another one.
    void setTouchProcessor(std::shared_ptr<events::TouchProcessor> value);
    RenderSupport& renderSupport() const noexcept { return *mSupport; }

private:
    struct ProfileRequest;
    struct PendingResize {
        int id;
        events::Listener listener;
    };

    void construct(RootClass rootClass, std::shared_ptr<platform::gpu::GpuStage> gpuStage, std::string renderMode,
                   platform::Value profile);
    void requestGpuContext(std::string renderMode, platform::Value profile);
    void requestNextProfile(const std::shared_ptr<ProfileRequest>& request);
    void finishRequest(ProfileRequest& request);
    void initialize();
    void initializeGraphicsAPI();
    void initializeRoot();
    void onGpuStageError(platform::gpu::GpuStageEvent& event);
    void onContextCreated(platform::gpu::GpuStageEvent& event);
    void onNativeEvent(platform::NativeEvent& event);
    void dispatchResizeEvent(int id, int width, int height);

    int mAntiAliasing = 0;
    bool mSimulateMultitouch = false;
    bool mEnableErrorChecking = false;
    bool mLeftMouseDown = false;
    bool mShareContext = false;
    bool mStarted = false;
    bool mRendering = false;
    bool mSupportHighResolutions = false;
    bool mDisposed = false;
    // Cleared when the instance is destroyed: a frame step under way (whose listeners may drop
    // the instance) stops there.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    bool mListensToTouches = false;
    bool mListensToMouse = false;
    std::shared_ptr<platform::gpu::GpuStage> mGpuStage;
    std::shared_ptr<display::Stage> mStage;
    RootClass mRootClass;
    std::shared_ptr<display::DisplayObject> mRoot;
    std::shared_ptr<animation::Juggler> mJuggler;
    std::unique_ptr<RenderSupport> mSupport;
    std::shared_ptr<events::TouchProcessor> mTouchProcessor;
    std::shared_ptr<StatsDisplay> mStatsDisplay;
    std::string mProfile;
    std::shared_ptr<platform::gpu::GpuContext> mContext;
    Rectangle mViewPort;
    Rectangle mPreviousViewPort;
    Rectangle mClippedViewPort;
    bool mHasClippedViewPort = false;
    platform::Host* mNativeStage;
    std::shared_ptr<NativeOverlay> mNativeOverlay;
    double mLastFrameTimestamp = 0.0;
    double mNativeStageContentScaleFactor = 1.0;

    std::uint64_t mNativeListener = 0;
    std::uint64_t mContextCreateListener = 0;
    std::uint64_t mErrorListener = 0;
    std::shared_ptr<ProfileRequest> mRequest;
    unsigned mSharedInitTimeout = 0;
    std::vector<PendingResize> mPendingResizes;
    int mNextResizeId = 1;
    std::vector<std::shared_ptr<events::Listener>> mStatsRequests;

    static Engine* sCurrent;
    static Engine* sFrameOwner;
    static bool sHandleLostContext;
    static bool sMultitouchEnabled;
    static std::vector<Engine*> sAll;
};

}  // namespace engine::core
