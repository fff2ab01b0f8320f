/*
 * Runs the platform without a window: an OpenGL ES 3 context with no EGL surface draws into an
 * off-screen framebuffer, and input comes in as injected native events. The constructor makes the
 * context and the back buffer first, then installs a manual clock and a mouse backend in place of
 * the current ones. The destructor restores those before it releases the GL objects. Hosts share
 * one EGL display through a count, while each has its own context, so methods that use GL make
 * theirs current first.
 */
#include "platform/HeadlessHost.h"

#include "platform/ui/Mouse.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform/BackBufferReader.h"
#include "platform/display/BitmapData.h"
#include "platform/utils/Clock.h"
#include "platform/utils/ManualClock.h"

namespace platform {

namespace {

// Hosts share the one surfaceless display; it is terminated when the last host goes.
int gDisplayUsers = 0;
// Applies to every host in the process; when false, each change of size makes new renderbuffers.
bool gKeepingStorage = true;

// eglGetError also resets the stored error, so this has to be called once, straight after the EGL
// call that failed.
std::string eglErrorText(const char* what) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " (EGL error 0x%04X)", unsigned(eglGetError()));
    return std::string(what) + buf;
}

// Finds a whole name in a space-separated list, since one name can begin another. Looking for
// "EGL_KHR_image" in "EGL_KHR_image_base EGL_KHR_image", the first hit is followed by '_' and
// passed over; the second ends the list and counts. A null list, which EGL gives when the query
// fails, holds nothing.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

}  // namespace

// Holds the EGL and GL handles and the settings to restore. Each handle starts at its "none"
// value, which lets destroy() work after a construction that stopped halfway.
struct HeadlessHost::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    // True while this host holds one count of gDisplayUsers, so a host that failed before
    // eglInitialize does not lower it.
    bool displayCounted = false;
    GLuint fbo = 0;
    GLuint colour = 0;
    GLuint depthStencil = 0;
    int width = 0;
    int height = 0;
    int storageWidth = 0;    // the renderbuffers' size; the back buffer is its lower left width x height
    int storageHeight = 0;
    int x = 0;  // back buffer position on the native stage (for the overlay)
    ui::Mouse::Backend previousMouse;
    int y = 0;
    std::shared_ptr<utils::ManualClock> clock = std::make_shared<utils::ManualClock>();
    std::shared_ptr<utils::Clock> previousClock;

    void createContext() {
        // Asking with EGL_NO_DISPLAY gives the client extensions, which can be read before any
        // display exists.
        const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        if (!hasExtension(clientExt, "EGL_MESA_platform_surfaceless"))
            throw HostError("no GPU context: EGL has no surfaceless platform (is Mesa's EGL installed?)");
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) throw HostError("no GPU context: eglGetPlatformDisplayEXT is missing");
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY) throw HostError(eglErrorText("no GPU context: no surfaceless EGL display"));
        EGLint major = 0, minor = 0;
        if (!eglInitialize(display, &major, &minor))
            throw HostError(eglErrorText("no GPU context: the surfaceless EGL display failed to initialise"));
        // Counted right after eglInitialize, so that destroy() gives the count back when a later
        // step throws. Initialising the same display again is harmless, but a single eglTerminate
        // ends it for every host, hence the count.
        ++gDisplayUsers;
        displayCounted = true;
        if (!eglBindAPI(EGL_OPENGL_ES_API)) throw HostError(eglErrorText("no GPU context: OpenGL ES is not supported"));

        const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        EGLConfig config = EGL_NO_CONFIG_KHR;
        // With this extension the context needs no configuration and config stays
        // EGL_NO_CONFIG_KHR; otherwise one that can render ES 3 must be found.
        if (!hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context")) {
            const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
            EGLint count = 0;
            if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1)
                throw HostError(eglErrorText("no GPU context: no OpenGL ES 3 configuration"));
        }
        context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
        if (context == EGL_NO_CONTEXT) throw HostError(eglErrorText("no GPU context: OpenGL ES 3 context refused"));
        if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
            throw HostError(eglErrorText("no GPU context: the context cannot be made current without a surface"));
    }

    // A size the renderbuffers hold keeps them, as a window keeps its surface when the back buffer
    // in it changes size: the engine's first configuration of the size the host was made with,
    // after a small one, makes nothing new. The back buffer is cleared either way.
    void createBackBuffer(int w, int h) {
        width = w;
        height = h;
        // With storage of 1024x768, a back buffer of 800x600 fits and keeps it. 800x900 is too
        // high, so the storage is made anew at exactly 800x900 and the spare width is gone.
        if (fbo && gKeepingStorage && w <= storageWidth && h <= storageHeight) {
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            clearBackBuffer();
            return;
        }
        deleteBackBuffer();
        storageWidth = w;
        storageHeight = h;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colour);
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        // One renderbuffer serves as both depth and stencil, matching its packed format.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            throw HostError("no GPU context: the off-screen back buffer is incomplete (status " + std::to_string(status) + ")");
        clearBackBuffer();
    }

    void clearBackBuffer() {
        // GL keeps the old viewport when a framebuffer is bound or resized, so it is set to the
        // new size here.
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 0);
        glClearDepthf(1.0f);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    void deleteBackBuffer() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colour) glDeleteRenderbuffers(1, &colour);
        if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
        // Zeroed names make a second call do nothing and send the next createBackBuffer past its
        // reuse branch.
        fbo = colour = depthStencil = 0;
        storageWidth = storageHeight = 0;
    }

    void destroy() {
        if (context != EGL_NO_CONTEXT) {
            // The glDelete calls act on the current context, which may be another host's, so this
            // one is made current first. It is released again before eglDestroyContext, because a
            // context that is still current is only marked for destruction.
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
            deleteBackBuffer();
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
            context = EGL_NO_CONTEXT;
        }
        if (displayCounted) {
            displayCounted = false;
            // With two hosts, the first to go lowers the count from 2 to 1 and leaves the display
            // running; the second brings it to 0 and terminates it.
            if (--gDisplayUsers == 0) {
                eglTerminate(display);
                eglReleaseThread();
            }
        }
    }
};

HeadlessHost::HeadlessHost(int width, int height) : Host(width, height), impl_(std::make_unique<Impl>()) {
    if (width < 1 || height < 1) throw HostError("the back buffer needs a size of at least 1x1 pixels");
    try {
        impl_->createContext();
        impl_->createBackBuffer(width, height);
    } catch (...) {
        // A constructor that throws does not get its destructor run, so whatever was made so far
        // is released here.
        impl_->destroy();
        throw;
    }
    // Swapped only once the GL setup has succeeded, so a failed construction leaves the previous
    // clock in place.
    impl_->previousClock = utils::setClock(impl_->clock);
    // The cursor's name is only recorded (ui::Mouse::cursor).
    impl_->previousMouse = ui::Mouse::installBackend({[this] { return supportsCursor_; }, nullptr});
}

HeadlessHost::~HeadlessHost() {
    // The installed backend's function captures this host, so it must be replaced before the host
    // is gone.
    ui::Mouse::installBackend(std::move(impl_->previousMouse));
    // Restores the old clock only while this host's own is current; a clock that someone else set
    // later stays.
    if (&utils::currentClock() == impl_->clock.get()) utils::setClock(impl_->previousClock);
    impl_->destroy();
}

void HeadlessHost::makeCurrent() {
    eglMakeCurrent(impl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl_->context);
}

// With no surface there is no usable framebuffer 0, so the off-screen one stands in for the
// default. The name can change when setBackBufferSize makes new storage.
unsigned HeadlessHost::defaultFramebuffer() const { return impl_->fbo; }
int HeadlessHost::backBufferWidth() const { return impl_->width; }
int HeadlessHost::backBufferHeight() const { return impl_->height; }

void HeadlessHost::setBackBufferSize(int width, int height) {
    if (width < 1 || height < 1) throw HostError("the back buffer needs a size of at least 1x1 pixels");
    // An unchanged size keeps the picture; a changed one clears it, even when the storage is
    // reused.
    if (width == impl_->width && height == impl_->height) return;
    makeCurrent();
    impl_->createBackBuffer(width, height);
}

void HeadlessHost::setKeepingStorage(bool keep) { gKeepingStorage = keep; }

void HeadlessHost::setBackBufferPosition(int x, int y) {
    impl_->x = x;
    impl_->y = y;
}

Host::Origin HeadlessHost::backBufferPosition() const { return {impl_->x, impl_->y}; }

void HeadlessHost::present() {
    updateNativeLayer();
    makeCurrent();
    // There is no surface to swap, so presenting only submits the queued commands; the picture
    // stays in the framebuffer for readBackBuffer.
    glFlush();
}

void* HeadlessHost::getProcAddress(const char* name) const {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

std::string HeadlessHost::driverInfo() const {
    // makeCurrent is not const, but it changes only EGL's current context and no member of the
    // host.
    const_cast<HeadlessHost*>(this)->makeCurrent();
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        // glGetString can return null, which becomes an empty string here because building a
        // std::string from null is undefined.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    return str(GL_RENDERER) + " / " + str(GL_VERSION);
}

std::shared_ptr<display::BitmapData> HeadlessHost::readBackBuffer() {
    makeCurrent();
    // The back buffer sits in the lower left of its storage, so reading from (0, 0) at the current
    // size leaves out spare storage: 800x600 in 1024x768 gives an 800x600 bitmap.
    return readFramebuffer(impl_->fbo, 0, 0, impl_->width, impl_->height,
                           [this](const char* n) { return getProcAddress(n); });
}

utils::Clock& HeadlessHost::clock() { return *impl_->clock; }
utils::ManualClock& HeadlessHost::manualClock() { return *impl_->clock; }
// Does not sleep: it moves the manual clock by the frame's length, so 25 frames of 40 ms pass as
// one second of the host's time.
void HeadlessHost::waitNextFrame(double frameMs) { impl_->clock->advance(frameMs); }

// This and the functions below each build one NativeEvent and pass it to inject(); coordinates,
// ids and codes go in as given, with no conversion or range check here.
void HeadlessHost::injectText(const std::string& text) { inject(NativeEvent::textInput(text)); }
void HeadlessHost::injectComposition(const std::string& text, int cursor) {
    inject(NativeEvent::composition(text, cursor));
}

using T = NativeEvent::Type;
void HeadlessHost::injectMouseDown(double x, double y) { inject(NativeEvent::mouse(T::MouseDown, x, y)); }
void HeadlessHost::injectMouseMove(double x, double y) { inject(NativeEvent::mouse(T::MouseMove, x, y)); }
void HeadlessHost::injectMouseUp(double x, double y) { inject(NativeEvent::mouse(T::MouseUp, x, y)); }
void HeadlessHost::injectTouchBegin(int id, double x, double y, bool primary) {
    inject(NativeEvent::touch(T::TouchBegin, id, x, y, primary));
}
void HeadlessHost::injectTouchMove(int id, double x, double y, bool primary) {
    inject(NativeEvent::touch(T::TouchMove, id, x, y, primary));
}
void HeadlessHost::injectTouchEnd(int id, double x, double y, bool primary) {
    inject(NativeEvent::touch(T::TouchEnd, id, x, y, primary));
}
void HeadlessHost::injectKeyDown(unsigned keyCode, unsigned charCode) { inject(NativeEvent::key(T::KeyDown, keyCode, charCode)); }
void HeadlessHost::injectKeyUp(unsigned keyCode, unsigned charCode) { inject(NativeEvent::key(T::KeyUp, keyCode, charCode)); }
// Only sends the event; the back buffer's own size changes through setBackBufferSize.
void HeadlessHost::injectResize(int width, int height) { inject(NativeEvent::resize(width, height)); }
void HeadlessHost::injectMouseLeave() { inject(NativeEvent::simple(T::MouseLeave)); }
void HeadlessHost::injectMouseWheel(double x, double y, int delta) { inject(NativeEvent::mouseWheel(x, y, delta)); }
void HeadlessHost::injectOrientationChange() { inject(NativeEvent::simple(T::OrientationChange)); }
void HeadlessHost::injectActivate() { inject(NativeEvent::simple(T::Activate)); }
void HeadlessHost::injectDeactivate() { inject(NativeEvent::simple(T::Deactivate)); }

}  // namespace platform
