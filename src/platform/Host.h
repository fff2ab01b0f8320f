#pragma once
// The native stage the client runs on: a GPU context with its back buffer, the native input events,
// and the clock. Two hosts exist: HeadlessHost (off-screen, manual clock, injected input) and
// WindowHost (a desktop window, the real clock, the window system's input).
//
// The GPU backend draws with the OpenGL ES 3.0 calls it looks up through getProcAddress, into
// defaultFramebuffer() after makeCurrent(); the host owns only the context, the back buffer,
// present() and read-back.
//
// Over the GPU picture the host shows its overlay: native pictures (the engine's fatal-error
// messages, the debug console) that belong to the host, not to any GPU context, so they show also
// while the engine has none.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ListenerList.h"
#include "platform/NativeEvent.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class Object;
namespace display {
class BitmapData;
class Sprite;
}
namespace utils { class Clock; }

// No GPU context could be had (no display, no EGL, the driver refused every context kind). The
// executable reports the message and exits with code 2.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Host {
public:
    using ListenerId = std::uint64_t;  // 0 is never an id
    using Listener = std::function<void(NativeEvent&)>;

    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // --- GPU context -----------------------------------------------------------------------
    virtual void makeCurrent() = 0;
    // The framebuffer the back buffer is: an off-screen object for the headless host, 0 for a window.
    virtual unsigned defaultFramebuffer() const = 0;
    virtual int backBufferWidth() const = 0;
    virtual int backBufferHeight() const = 0;
    // Sizes the back buffer in pixels (each side at least 1). The window host keeps drawing into
    // its window's drawable and only records the size.
    virtual void setBackBufferSize(int width, int height) = 0;
    // Places the back buffer x and y pixels from the top-left corner of the surface that
    // defaultFramebuffer() draws into (the GPU stage's position). A window shows the back buffer in
    // that part of its drawable; headless, the back buffer is a surface of its own and the
    // position does not apply.
    virtual void setBackBufferPosition(int x, int y) {
        (void)x;
        (void)y;
    }
    // The back buffer's lower-left corner in defaultFramebuffer()'s coordinates, where rows count
    // from the bottom: the viewport, scissor and read-back of the back buffer start there.
    struct Origin {
        int x = 0;
        int y = 0;
    };
    virtual Origin backBufferOrigin() const { return {}; }
    // The position last given to setBackBufferPosition (0, 0 where it does not apply).
    virtual Origin backBufferPosition() const { return {}; }
    // Shows the finished frame (a swap in a window; a flush headless).
    virtual void present() = 0;
    // Address of a GL or EGL entry point, or null.
    virtual void* getProcAddress(const char* name) const = 0;
    // True for an OpenGL ES 3 context, false for the desktop core 3.3 fall-back.
    virtual bool isGLES() const = 0;
    // The driver's renderer and version strings.
    virtual std::string driverInfo() const = 0;
    // Copies the back buffer (back-buffer size) into a new bitmap, top row first. Call it before
    // present(): a swap leaves the back buffer undefined. Only the GPU picture: no overlay.
    virtual std::shared_ptr<display::BitmapData> readBackBuffer() = 0;
    // What the screen shows of the back buffer's area: readBackBuffer() with the visible overlay
    // layers composed over it (null when the host reads nothing back).
    std::shared_ptr<display::BitmapData> readScreen();
    // While set, what is drawn into the back buffer is left out (clears and triangles; drawing
    // into textures goes on): a headless play whose frames no one looks at draws only those it
    // reads back. Everything else of a frame runs as drawn, so the next picture read is the same.
    void setScreenDrawsSkipped(bool value) noexcept { screenDrawsSkipped_ = value; }
    bool screenDrawsSkipped() const noexcept { return screenDrawsSkipped_; }

    // --- overlay ------------------------------------------------------------------------------
    // A layer is a bitmap placed on the native stage: its pixel (0, 0) at (x, y) stage pixels,
    // scaled by scaleX and scaleY (smoothed when scaled). Layers are drawn in the order they were
    // added, the first lowest, all above the back buffer. A window draws them over each frame in
    // present() (and shows them alone, on the stage colour, when a turn of the main loop changed
    // them but presented nothing); readScreen() composes them over the back buffer, so
    // screenshots and pixel tests see them.
    struct OverlayLayer {
        std::shared_ptr<const display::BitmapData> bitmap;
        double x = 0;
        double y = 0;
        double scaleX = 1;
        double scaleY = 1;
        bool visible = true;
    };
    using OverlayId = std::uint64_t;  // 0 is never an id

    OverlayId addOverlayLayer(OverlayLayer layer);
    // Replaces a layer (same place in the order); an unknown id does nothing.
    void setOverlayLayer(OverlayId id, OverlayLayer layer);
    void removeOverlayLayer(OverlayId id);
    // The layer of that id, or null.
    const OverlayLayer* overlayLayer(OverlayId id) const;
    // True when a visible layer has a bitmap.
    bool overlayShown() const;
    // Counts the changes of the overlay (adding, replacing, removing a layer).
    std::uint64_t overlayRevision() const { return overlayRevision_; }
    // The pixels the visible layers cover on the native stage, edges rounded outwards (right and
    // bottom exclusive); all 0 when none shows.
    struct PixelBox {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    PixelBox overlayBounds() const;
    // Draws the visible layers over target, whose pixel (0, 0) lies at (originX, originY) on the
    // native stage.
    void composeOverlay(display::BitmapData& target, double originX, double originY) const;
    // The end of a main-loop turn (after its frame slot): a window shows an overlay that changed
    // in a turn that presented no frame.
    virtual void endTurn() {}

    // --- native display list ------------------------------------------------------------------
    // The native stage's display list (the engine's native overlay among its children), drawn
    // above the GPU picture as one overlay layer, in stage pixels.
    display::Sprite& stageRoot() const { return *root_; }
    const std::shared_ptr<display::Sprite>& stageRootPointer() const { return root_; }
    // Rasterises the display list into its overlay layer when something in it changed since the
    // last call (the layer goes when nothing draws). present() of a window and readScreen() call
    // it; code that changes the list outside a frame may call it to show the change at once.
    void updateNativeLayer();

    // --- text input ---------------------------------------------------------------------------
    // A native field that takes the focus starts the platform's text input (the input method's
    // window placed at rect, stage pixels); losing it stops it. Committed text and compositions
    // arrive as TextInput and TextComposition events and go to the focused object.
    virtual void startTextInput(const geom::Rectangle& rect) {
        textInputActive_ = true;
        textInputRect_ = rect;
    }
    virtual void stopTextInput() { textInputActive_ = false; }
    bool textInputActive() const { return textInputActive_; }
    const geom::Rectangle& textInputRect() const { return textInputRect_; }

    // --- native stage and input ---------------------------------------------------------------
    int stageWidth() const { return stageWidth_; }
    int stageHeight() const { return stageHeight_; }
    // The native stage's background colour (0xRRGGBB); an engine's stage starts with it.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t value) { color_ = value & 0xFFFFFF; }
    // Native pixels per point of the screen. The hosts here draw one pixel per screen pixel (1); a
    // test may stand in for a denser screen. Values of 0 or less are refused (the setting is kept).
    double contentsScaleFactor() const { return contentsScaleFactor_; }
    void setContentsScaleFactor(double value) {
        if (value > 0) contentsScaleFactor_ = value;
    }
    // Whether the device has a mouse pointer.
    virtual bool supportsCursor() const { return true; }
    // The mouse cursor: "button" (the hand shown over pressable objects), "auto" (the arrow), or
    // another name ui::Mouse accepts. There is one pointer, so this is ui::Mouse's cursor: the
    // headless host only records it; a window shows the system's cursor of that shape.
    const std::string& cursor() const;
    void setCursor(const std::string& name);
    // The screen's density in dots per inch: the display's own where the host can tell it (a
    // window), else the value set (DEFAULT_DPI until set).
    static constexpr int DEFAULT_DPI = 326;
    virtual int dpi() const { return dpi_; }
    // Values below 1 are refused (the setting is kept).
    void setDpi(int value) {
        if (value >= 1) dpi_ = value;
    }

    // The operating system as the runtime's capabilities name it: the value set (tests, a host for
    // a device), else the system's own name ("Linux", "Windows" ...).
    std::string os() const;
    void setOs(std::string value) { os_ = std::move(value); }
    // "normal", or "fullScreen" while the window fills the screen. A change queues a "fullScreen"
    // event (NativeEvent::Type::FullScreen), delivered in the host-event slot.
    const std::string& displayState() const { return displayState_; }
    void setDisplayState(const std::string& value);
    // The content size the application declares for itself (the size its screens are designed
    // for, in points); 0 by 0 while it declares none. Screens without a design size of their own
    // take it, else the engine stage's size.
    int declaredContentWidth() const { return declaredContentWidth_; }
    int declaredContentHeight() const { return declaredContentHeight_; }
    // Negative sizes count as 0.
    void setDeclaredContentSize(int width, int height) {
        declaredContentWidth_ = width > 0 ? width : 0;
        declaredContentHeight_ = height > 0 ? height : 0;
    }

    // Listeners with a higher priority hear an event first; equal priorities in the order added.
    ListenerId addEventListener(Listener listener, int priority = 0);
    void removeEventListener(ListenerId id);

    // The host-event slot of the main loop: takes in what the platform has, then delivers every
    // queued event to the listeners in arrival order. A "resize" updates stageWidth/stageHeight
    // before its listeners run. Events queued by a listener are delivered in the same call.
    // A Tab key press (key code 9) is preceded by a "keyFocusChange" with the same key code and
    // modifiers, a mouse press by a "mouseFocusChange" at the same position; unless a listener
    // prevents it, the native focus moves: a mouse press gives it to the native text field under
    // the pointer (or clears it), a Tab press clears it (the native stage has no tab order of its
    // own). A touch that begins on a native text field focuses it; one elsewhere takes the focus
    // from a text field. Keys, committed text and compositions then go to the focused native
    // object, after the listeners, unless one prevented the default. A mouse release or a touch's
    // end over a native text field goes to the field (its links, TextField::releaseAt).
    void dispatchEvents();

    // The native object that has keyboard focus on the native stage, or null. Not owned: the
    // focus goes when its object does. A display object that loses or gains it is told so
    // (focusLost, then focusGained).
    std::shared_ptr<Object> focus() const { return focus_.lock(); }
    void setFocus(const std::shared_ptr<Object>& value);

    // Input given to the host itself (a play script's, a test's), queued and delivered with the
    // platform's own in the host-event slot; stage coordinates in pixels.
    void inject(const NativeEvent& event) { queueEvent(event); }

    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

    // --- clock --------------------------------------------------------------------------------
    virtual utils::Clock& clock() = 0;
    // Moves to the next frame: the headless host advances its manual clock by frameMs, the window
    // host waits until frameMs have passed since the previous frame.
    virtual void waitNextFrame(double frameMs) = 0;

protected:
    Host(int stageWidth, int stageHeight);
    virtual void pumpPlatformEvents() {}
    void queueEvent(const NativeEvent& event);

private:
    struct OverlayEntry {
        OverlayId id;
        OverlayLayer layer;
    };
    void focusAt(double stageX, double stageY, bool onlyTextFields);
    void releaseAt(double stageX, double stageY);

    std::vector<OverlayEntry> overlay_;
    std::shared_ptr<display::Sprite> root_;
    OverlayId nativeLayer_ = 0;
    std::uint64_t nativeDigest_ = 0;
    bool textInputActive_ = false;
    geom::Rectangle textInputRect_;
    OverlayId nextOverlayId_ = 1;
    std::uint64_t overlayRevision_ = 0;
    bool screenDrawsSkipped_ = false;
    std::vector<NativeEvent> queue_;
    std::weak_ptr<Object> focus_;
    // Every listener takes every event, so all are filed under one type. A listener removed while
    // an event is delivered still gets that event.
    ListenerList<NativeEvent&> listeners_{ListenerList<NativeEvent&>::Removal::NextDispatch};
    int stageWidth_;
    int stageHeight_;
    std::uint32_t color_ = 0;
    int dpi_ = DEFAULT_DPI;
    double contentsScaleFactor_ = 1.0;
    std::string os_;
    std::string displayState_ = "normal";
    int declaredContentWidth_ = 0;
    int declaredContentHeight_ = 0;
    bool quitRequested_ = false;
    bool dispatching_ = false;
};

}  // namespace platform
