/*
 * Runs the host in an SDL window with an OpenGL context: it sets both up, shows frames, paces them
 * and turns SDL events into queued native events. Mouse positions arrive in window coordinates and
 * are scaled to drawable pixels, while the back buffer is placed from the drawable's top-left
 * corner and flipped where GL counts from the bottom. present() marks the turn as shown and
 * endTurn() reads and clears that mark, which is how an overlay still appears when no frame came.
 * A played window runs on a manual clock and drops all window input except a request to quit.
 */
#include "platform/WindowHost.h"

#include "platform/ui/Mouse.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/BackBufferReader.h"
#include "platform/DesktopOpener.h"
#include "platform/ComposeTableCache.h"
#include "platform/OverlayPainter.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/Clock.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/SteadyClock.h"

namespace platform {

namespace {

// The runtime's key codes for the window system's keys, with the key's location
// (0 standard, 1 left, 2 right, 3 numeric pad).
void mapKey(SDL_Keycode k, std::uint32_t& code, std::uint32_t& location) {
    location = 0;
    // SDL numbers the keys of each of these ranges consecutively, so an offset is enough: c gives
    // 65 + 2 = 67, F3 gives 112 + 2 = 114, and 5 on the numeric pad gives 97 + 4 = 101 with
    // location 3.
    if (k >= SDLK_a && k <= SDLK_z) { code = 65 + (k - SDLK_a); return; }
    if (k >= SDLK_0 && k <= SDLK_9) { code = 48 + (k - SDLK_0); return; }
    if (k >= SDLK_F1 && k <= SDLK_F12) { code = 112 + (k - SDLK_F1); return; }
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) { code = 97 + (k - SDLK_KP_1); location = 3; return; }
    switch (k) {
        case SDLK_RETURN: code = 13; return;
        case SDLK_ESCAPE: code = 27; return;
        case SDLK_BACKSPACE: code = 8; return;
        case SDLK_TAB: code = 9; return;
        case SDLK_SPACE: code = 32; return;
        case SDLK_PAGEUP: code = 33; return;
        case SDLK_PAGEDOWN: code = 34; return;
        case SDLK_END: code = 35; return;
        case SDLK_HOME: code = 36; return;
        case SDLK_LEFT: code = 37; return;
        case SDLK_UP: code = 38; return;
        case SDLK_RIGHT: code = 39; return;
        case SDLK_DOWN: code = 40; return;
        case SDLK_INSERT: code = 45; return;
        case SDLK_DELETE: code = 46; return;
        case SDLK_CAPSLOCK: code = 20; return;
        case SDLK_LSHIFT: code = 16; location = 1; return;
        case SDLK_RSHIFT: code = 16; location = 2; return;
        case SDLK_LCTRL: code = 17; location = 1; return;
        case SDLK_RCTRL: code = 17; location = 2; return;
        case SDLK_LALT: code = 18; location = 1; return;
        case SDLK_RALT: code = 18; location = 2; return;
        // SDL keycodes follow the keyboard layout, so these codes belong to the character on the
        // key and not to its place on the board.
        case SDLK_SEMICOLON: code = 186; return;
        case SDLK_EQUALS: code = 187; return;
        case SDLK_COMMA: code = 188; return;
        case SDLK_MINUS: code = 189; return;
        case SDLK_PERIOD: code = 190; return;
        case SDLK_SLASH: code = 191; return;
        case SDLK_BACKQUOTE: code = 192; return;
        case SDLK_LEFTBRACKET: code = 219; return;
        case SDLK_BACKSLASH: code = 220; return;
        case SDLK_RIGHTBRACKET: code = 221; return;
        case SDLK_QUOTE: code = 222; return;
        // SDL numbers the pad's 0 after its 9, so it is outside the range handled above and needs
        // its own case.
        case SDLK_KP_0: code = 96; location = 3; return;
        case SDLK_KP_MULTIPLY: code = 106; location = 3; return;
        case SDLK_KP_PLUS: code = 107; location = 3; return;
        case SDLK_KP_ENTER: code = 13; location = 3; return;
        case SDLK_KP_MINUS: code = 109; location = 3; return;
        case SDLK_KP_PERIOD: code = 110; location = 3; return;
        case SDLK_KP_DIVIDE: code = 111; location = 3; return;
        // The device keys of phones: back, menu and search.
        case SDLK_AC_BACK: code = 16777238; return;
        case SDLK_MENU: code = 16777234; return;
        case SDLK_AC_SEARCH: code = 16777247; return;
        // The caller still queues the event for an unknown key, with key code 0.
        default: code = 0; return;
    }
}

// The character a key types (letters follow shift), 0 for keys that type none.
std::uint32_t charOf(SDL_Keycode k, bool shift) {
    // The keycode of a letter is its lower-case ASCII value, so without shift it is the character
    // already.
    if (k >= SDLK_a && k <= SDLK_z) return shift ? std::uint32_t('A' + (k - SDLK_a)) : std::uint32_t(k);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return '1' + (k - SDLK_KP_1);
    if (k == SDLK_KP_0) return '0';
    if (k == SDLK_KP_ENTER) return 13;
    // Starting at 8 lets backspace, tab, return and escape through with their control codes, while
    // delete (127) is left out. Arrow and function keys have keycodes far above 128 and fall
    // through to 0. Shift is not applied here: shift with 1 still gives 49.
    if (k >= 8 && k < 128 && k != SDLK_DELETE) return std::uint32_t(k);
    return 0;
}

}  // namespace

// The SDL and GL state behind a window host. destroy() copes with a missing window, context or SDL
// start, so the constructor can call it from any point where it gives up.
struct WindowHost::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_Cursor* cursor = nullptr;
    // The backend that was installed before this window's own; the destructor puts it back.
    ui::Mouse::Backend previousMouse;
    // Which of the two context requests succeeded: true for GL ES 3.0, false for desktop GL 3.3
    // core.
    bool gles = true;
    bool sdlStarted = false;
    // The size starts as that of the drawable and from then on follows setBackBufferSize, not the
    // window.
    int backWidth = 0;
    int backHeight = 0;
    int backX = 0;  // back buffer position on the drawable, from its top-left corner
    int backY = 0;
    // Made for a played window too, although clock() then hands out playClock instead.
    std::shared_ptr<utils::SteadyClock> clock = std::make_shared<utils::SteadyClock>();
    std::shared_ptr<utils::ManualClock> playClock;  // a played window's
    std::shared_ptr<utils::Clock> previousClock;
    // Where the current frame period began on the steady clock: the planned time after a wait, the
    // real time after a late frame.
    double lastFrameMs = 0.0;
    // The fingers now on the screen. primaryFinger has a meaning only while hasPrimary is set.
    std::set<SDL_FingerID> fingers;
    SDL_FingerID primaryFinger = 0;
    bool hasPrimary = false;
    bool presentedThisTurn = false;
    std::uint64_t shownOverlay = 0;  // the overlay revision the last shown frame had
    OverlayPainter::Kept overlayPainter;  // in the context

    bool tryCreate(int w, int h, const std::string& title, bool es) {
        // SDL reads the attributes when it makes the window and the context, so they have to be
        // set before both. The reset drops what an earlier attempt asked for.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
        if (!window) return false;
        context = SDL_GL_CreateContext(window);
        if (!context) {
            // The window goes too, so a failed attempt leaves nothing behind and the next one
            // starts with a window made for its own attributes.
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        gles = es;
        return true;
    }

    void destroy() {
        // The context goes before its window, and SDL's video part stops after both.
        if (context) SDL_GL_DeleteContext(context);
        overlayPainter = {};  // its program went with the context
        if (window) SDL_DestroyWindow(window);
        context = nullptr;
        window = nullptr;
        // Balances the one successful start of the subsystems. SDL as a whole is shut down only
        // when no other part of the program has a subsystem running.
        if (sdlStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // also closes its bus connections
        }
        sdlStarted = false;
    }

    void drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window, &w, &h); }
};

// A constructor that throws gets no destructor call, so each failure after SDL has started calls
// destroy() itself. The clock and the mouse backend are installed after the last of these throws,
// so a failed window leaves neither behind.
WindowHost::WindowHost(int width, int height, const std::string& title, bool played)
    : Host(width, height), impl_(std::make_unique<Impl>()) {
    if (width < 1 || height < 1) throw HostError("the window needs a size of at least 1x1 pixels");
    // Ask for GL ES through EGL where the window system offers both. On X11 the window layer
    // otherwise loads the desktop GL library first and makes a GLX context of its own (a window and
    // the driver's whole start) only to read its extensions, and then takes EGL all the same for GL
    // ES; asked for EGL at once it goes straight there (for the desktop GL fallback too).
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // The input method the window system opens reads its compose table from a cache after the first
    // start (the window is made before the client starts any thread of its own).
    keepComposeTableCache();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw HostError(std::string("no GPU context: no display for a window (") + SDL_GetError() +
                        "); use --headless to run without one");
    impl_->sdlStarted = true;
    // With no display the window system layer falls back to drivers that draw nowhere; a window
    // host without a window is not wanted unless such a driver was asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    // A driver that reports no name counts as a visible one.
    const bool invisible = driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        impl_->destroy();
        throw HostError("no GPU context: no display for a window; use --headless to run without one");
    }
    if (!impl_->tryCreate(width, height, title, true)) {
        // Copied at once, because the second attempt may overwrite SDL's error text, and the final
        // message quotes both.
        const std::string esError = SDL_GetError();
        if (!impl_->tryCreate(width, height, title, false)) {
            const std::string coreError = SDL_GetError();
            impl_->destroy();
            throw HostError("no GPU context: OpenGL ES 3 refused (" + esError + "), OpenGL 3.3 core refused (" +
                            coreError + ")");
        }
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    // The interval applies to the current context, so the call has to follow SDL_GL_MakeCurrent.
    // With 1, a swap waits for the display's refresh where the driver allows it.
    SDL_GL_SetSwapInterval(1);
    // Text input runs only while a native text field has the focus.
    SDL_StopTextInput();
    int w = 0, h = 0;
    impl_->drawableSize(w, h);
    // A drawable can report a size of 0; the back buffer keeps at least one pixel each way.
    impl_->backWidth = std::max(1, w);
    impl_->backHeight = std::max(1, h);
    // The native stage is the drawable, which may differ from the size asked for (tiling window
    // managers, high-density screens).
    if (w != width || h != height) queueEvent(NativeEvent::resize(std::max(1, w), std::max(1, h)));
    if (played) impl_->playClock = std::make_shared<utils::ManualClock>();
    // The chosen clock also becomes the one that utils::currentClock() returns, and the one it
    // replaces is kept for the destructor.
    impl_->previousClock = played ? utils::setClock(impl_->playClock) : utils::setClock(impl_->clock);
    impl_->lastFrameMs = impl_->clock->nowMs();
    // The named cursors are the system's: the I-beam over text, the hand over buttons.
    Impl* impl = impl_.get();
    // Both callbacks point into this object, so the backend must not outlive it. Names other than
    // the three listed get the arrow.
    impl_->previousMouse = ui::Mouse::installBackend({[this] { return supportsCursor(); }, [impl](const std::string& name) {
        const SDL_SystemCursor shape = name == "ibeam"                     ? SDL_SYSTEM_CURSOR_IBEAM
                                       : name == "hand" || name == "button" ? SDL_SYSTEM_CURSOR_HAND
                                                                            : SDL_SYSTEM_CURSOR_ARROW;
        SDL_Cursor* next = SDL_CreateSystemCursor(shape);
        // On failure the cursor shown so far stays in use.
        if (!next) return;
        SDL_SetCursor(next);
        // The old cursor is freed after the new one is set, so the cursor in use is never the one
        // being freed.
        if (impl->cursor) SDL_FreeCursor(impl->cursor);
        impl->cursor = next;
    }});
    // Web addresses open in the desktop's opener while a visible window runs (logged otherwise).
    DesktopOpener::setDesktopAvailable(!invisible);
}

WindowHost::~WindowHost() {
    DesktopOpener::setDesktopAvailable(false);
    // Done before anything is torn down, so no later cursor request can reach the freed Impl.
    ui::Mouse::installBackend(std::move(impl_->previousMouse));
    if (impl_->cursor) SDL_FreeCursor(impl_->cursor);
    // A clock that someone else has installed since then is left in place.
    if (&utils::currentClock() == &clock()) utils::setClock(impl_->previousClock);
    impl_->destroy();
}

void WindowHost::makeCurrent() { SDL_GL_MakeCurrent(impl_->window, impl_->context); }

int WindowHost::backBufferWidth() const { return impl_->backWidth; }
int WindowHost::backBufferHeight() const { return impl_->backHeight; }

// Only records the size, which backBufferOrigin() and readBackBuffer() work from; the window
// itself is not resized.
void WindowHost::setBackBufferSize(int width, int height) {
    if (width < 1 || height < 1) throw HostError("the back buffer needs a size of at least 1x1 pixels");
    impl_->backWidth = width;
    impl_->backHeight = height;
}

void WindowHost::setBackBufferPosition(int x, int y) {
    impl_->backX = x;
    impl_->backY = y;
}

Host::Origin WindowHost::backBufferPosition() const { return {impl_->backX, impl_->backY}; }

// GL counts rows from the bottom: on a drawable 1080 high, a back buffer 600 high placed 100 below
// the top starts at 1080 - 100 - 600 = 380. The drawable is measured on each call, so the result
// follows a resized window.
Host::Origin WindowHost::backBufferOrigin() const {
    int w = 0, h = 0;
    impl_->drawableSize(w, h);
    return {impl_->backX, h - impl_->backY - impl_->backHeight};
}

void WindowHost::present() {
    updateNativeLayer();
    // The overlay has to be painted after the engine's drawing and before the swap, or it would be
    // missing from this frame.
    if (overlayShown()) {
        makeCurrent();
        int w = 0, h = 0;
        impl_->drawableSize(w, h);
        OverlayPainter::paint(*this, 0, w, h, [this](const char* n) { return getProcAddress(n); },
                              &impl_->overlayPainter);
    }
    SDL_GL_SwapWindow(impl_->window);
    impl_->presentedThisTurn = true;
    // Remembered so that endTurn() does not show the same overlay again.
    impl_->shownOverlay = overlayRevision();
}

void WindowHost::endTurn() {
    // No frame came from the engine (it has no context, or it is stopped): the overlay is shown
    // alone, on the stage colour, once per change.
    updateNativeLayer();
    if (!impl_->presentedThisTurn && impl_->shownOverlay != overlayRevision()) {
        makeCurrent();
        // The contents of a back buffer are undefined after a swap, so without the clear the
        // overlay would lie on leftovers.
        OverlayPainter::clear(0, color(), [this](const char* n) { return getProcAddress(n); });
        present();
    }
    // Reset last, because the present() above sets it as well.
    impl_->presentedThisTurn = false;
}

void WindowHost::startTextInput(const geom::Rectangle& rect) {
    Host::startTextInput(rect);
    // The input method's window goes below the field (window coordinates, not drawable pixels).
    int winW = 0, winH = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(impl_->window, &winW, &winH);
    impl_->drawableSize(drawW, drawH);
    // The reverse of the scale used for input: with a window 1000 wide and a drawable 2000 wide,
    // sx is 0.5 and a field at x = 300 goes to 150.
    const double sx = drawW > 0 ? double(winW) / drawW : 1.0, sy = drawH > 0 ? double(winH) / drawH : 1.0;
    // A narrow field could round down to nothing, so each side keeps at least 1.
    SDL_Rect r{int(rect.x * sx), int(rect.y * sy), std::max(1, int(rect.width * sx)), std::max(1, int(rect.height * sy))};
    // Set before text input starts, so the input method knows the place when it opens.
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

void WindowHost::stopTextInput() {
    Host::stopTextInput();
    SDL_StopTextInput();
}

void* WindowHost::getProcAddress(const char* name) const { return SDL_GL_GetProcAddress(name); }

bool WindowHost::isGLES() const { return impl_->gles; }

int WindowHost::dpi() const {
    // A played window reports the base class's value, so the result does not depend on the
    // monitor.
    if (impl_->playClock) return Host::dpi();
    float diagonal = 0;
    const int display = impl_->window ? SDL_GetWindowDisplayIndex(impl_->window) : -1;
    // A failed query or a value below 1 falls through to the base class's value; 109.2 is reported
    // as 109.
    if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 && diagonal >= 1) {
        return int(std::lround(diagonal));
    }
    return Host::dpi();
}

std::string WindowHost::driverInfo() const {
    // glGetString answers for the current context, and makeCurrent() is not const, hence the cast.
    const_cast<WindowHost*>(this)->makeCurrent();
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(getProcAddress("glGetString"));
    if (!getString) return {};
    auto str = [&](unsigned e) {
        const unsigned char* s = getString(e);
        // A std::string must not be built from a null pointer, so a refused query gives an empty
        // part.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    constexpr unsigned kRenderer = 0x1F01, kVersion = 0x1F02;
    return str(kRenderer) + " / " + str(kVersion);
}

std::shared_ptr<display::BitmapData> WindowHost::readBackBuffer() {
    makeCurrent();
    int dw = 0, dh = 0;
    impl_->drawableSize(dw, dh);
    // The area is cut to what lies on the drawable, but is at least one pixel. On 800x600, a back
    // buffer of 800x600 placed at y = 50 is read 550 rows high.
    const int w = std::max(1, std::min(dw - impl_->backX, impl_->backWidth));
    const int h = std::max(1, std::min(dh - impl_->backY, impl_->backHeight));
    // Uses the cut height, not the full one, so the picture still begins at the back buffer's top
    // row: in that example the GL row is 600 - 50 - 550 = 0.
    return readFramebuffer(0, impl_->backX, dh - impl_->backY - h, w, h,
                           [this](const char* n) { return getProcAddress(n); });
}

utils::Clock& WindowHost::clock() {
    if (impl_->playClock) return *impl_->playClock;
    return *impl_->clock;
}

utils::ManualClock* WindowHost::playClock() { return impl_->playClock.get(); }

void WindowHost::waitNextFrame(double frameMs) {
    // A played window does not sleep: its time moves by exactly one frame, however long the turn
    // took.
    if (impl_->playClock) {
        impl_->playClock->advance(frameMs);
        return;
    }
    const double due = impl_->lastFrameMs + frameMs;
    const double now = impl_->clock->nowMs();
    if (due > now) {
        // SDL waits in whole milliseconds. With a last frame at 1000, a period of 16.67 and now at
        // 1010.2, the wait is 6 ms.
        SDL_Delay(Uint32(std::floor(due - now)));
        // Takes the planned time and not the moment of waking, so the rounding of the waits does
        // not add up from frame to frame.
        impl_->lastFrameMs = due;
    } else {
        impl_->lastFrameMs = now;  // a late frame starts the next period from now, no catching up
    }
}

void WindowHost::pumpPlatformEvents() {
    using T = NativeEvent::Type;
    SDL_Event ev;
    int winW = 0, winH = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(impl_->window, &winW, &winH);
    impl_->drawableSize(drawW, drawH);
    // Mouse positions come in window coordinates: with a window 1000 wide and a drawable 2000
    // wide, a click at x = 300 is queued as 600. A window that reports no size is left unscaled.
    const double sx = winW > 0 ? double(drawW) / winW : 1.0;
    const double sy = winH > 0 ? double(drawH) / winH : 1.0;
    while (SDL_PollEvent(&ev)) {
        // The queue is still emptied, so the desktop sees a window that responds.
        if (impl_->playClock) {
            if (ev.type == SDL_QUIT) requestQuit();  // the script is a played window's only input
            continue;
        }
        switch (ev.type) {
            case SDL_QUIT:
                requestQuit();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Other buttons queue nothing.
                if (ev.button.button != SDL_BUTTON_LEFT) break;
                queueEvent(NativeEvent::mouse(ev.type == SDL_MOUSEBUTTONDOWN ? T::MouseDown : T::MouseUp,
                                              ev.button.x * sx, ev.button.y * sy));
                break;
            case SDL_MOUSEMOTION:
                queueEvent(NativeEvent::mouse(T::MouseMove, ev.motion.x * sx, ev.motion.y * sy));
                break;
            case SDL_DISPLAYEVENT:
                if (ev.display.event == SDL_DISPLAYEVENT_ORIENTATION) queueEvent(NativeEvent::simple(T::OrientationChange));
                break;
            case SDL_MOUSEWHEEL: {
                int mouseX = 0, mouseY = 0;
                SDL_GetMouseState(&mouseX, &mouseY);
                // SDL reverses the sign when the system scrolls in the flipped direction; turning
                // it back gives the same sign on every setup. A purely sideways turn has y = 0 and
                // queues nothing.
                const int lines = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
                if (lines != 0) queueEvent(NativeEvent::mouseWheel(mouseX * sx, mouseY * sy, lines));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const SDL_FingerID id = ev.tfinger.fingerId;
                if (ev.type == SDL_FINGERDOWN) {
                    // A finger is primary when it lands on an empty screen. If A lands, then B,
                    // and A lifts, nobody is primary; C landing while B is still down does not
                    // become it either.
                    if (impl_->fingers.empty()) {
                        impl_->primaryFinger = id;
                        impl_->hasPrimary = true;
                    }
                    impl_->fingers.insert(id);
                }
                // Worked out after a new finger is registered and before a lifted one is removed,
                // so the begin and the end of a touch both carry the flag.
                const bool primary = impl_->hasPrimary && impl_->primaryFinger == id;
                const T type = ev.type == SDL_FINGERDOWN ? T::TouchBegin : ev.type == SDL_FINGERUP ? T::TouchEnd : T::TouchMove;
                // SDL gives finger positions as fractions of the window, so they are multiplied by
                // the drawable's size and not by sx and sy: 0.5 on a drawable 2000 wide is 1000.
                NativeEvent e = NativeEvent::touch(type, int(id), ev.tfinger.x * drawW, ev.tfinger.y * drawH, primary);
                e.pressure = ev.tfinger.pressure;
                queueEvent(e);
                if (ev.type == SDL_FINGERUP) {
                    impl_->fingers.erase(id);
                    if (primary) impl_->hasPrimary = false;
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                NativeEvent e;
                e.type = ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
                mapKey(ev.key.keysym.sym, e.keyCode, e.keyLocation);
                const Uint16 mod = ev.key.keysym.mod;
                e.shiftKey = (mod & KMOD_SHIFT) != 0;
                e.ctrlKey = (mod & KMOD_CTRL) != 0;
                e.altKey = (mod & KMOD_ALT) != 0;
                e.charCode = charOf(ev.key.keysym.sym, e.shiftKey);
                // The repeat flag is not looked at, so a held key queues a KeyDown for each repeat
                // that SDL sends.
                queueEvent(e);
                break;
            }
            case SDL_TEXTINPUT:
                queueEvent(NativeEvent::textInput(ev.text.text));
                break;
            // Text the input method is still composing; the finished text arrives as
            // SDL_TEXTINPUT.
            case SDL_TEXTEDITING:
                queueEvent(NativeEvent::composition(ev.edit.text, ev.edit.start));
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    // SDL sends this for each change of size, by the user or by a call, so its
                    // narrower RESIZED event needs no case.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        int w = 0, h = 0;
                        impl_->drawableSize(w, h);
                        queueEvent(NativeEvent::resize(std::max(1, w), std::max(1, h)));
                        // Desktop full screen includes the same bit, so the test holds for both
                        // kinds of full screen.
                        const bool full = impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
                        setDisplayState(full ? "fullScreen" : "normal");
                        break;
                    }
                    case SDL_WINDOWEVENT_LEAVE:
                        queueEvent(NativeEvent::simple(T::MouseLeave));
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        queueEvent(NativeEvent::simple(T::Activate));
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        queueEvent(NativeEvent::simple(T::Deactivate));
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace platform
