#pragma once
// The off-screen host: an OpenGL ES 3 context on EGL's surfaceless platform (Mesa, no display
// needed) drawing into an RGBA8 framebuffer object with depth and stencil as its back buffer.
// Time is a ManualClock that becomes the current clock while the host lives; input is injected by
// the calls below and delivered, in order, by the main loop's host-event slot.
//
// Construction throws HostError when no context can be had.

#include <memory>
#include <string>

#include "platform/Host.h"

namespace platform {

namespace utils { class ManualClock; }

class HeadlessHost : public Host {
public:
    // Back buffer and native stage of width x height pixels (each at least 1).
    HeadlessHost(int width, int height);
    ~HeadlessHost() override;

    void makeCurrent() override;
    unsigned defaultFramebuffer() const override;
    int backBufferWidth() const override;
    int backBufferHeight() const override;
    // Gives the back buffer the new size, cleared to transparent black. Its storage is made anew
    // only for a size larger than the storage's in either direction; a size within it is its lower
    // left part (the part drawn into and read).
    void setBackBufferSize(int width, int height) override;
    // Whether a size within the storage keeps it (the default) or every new size makes new storage
    // (for comparing figures); for every host.
    static void setKeepingStorage(bool keep);
    // The position does not move the back buffer (it is a surface of its own); it places the
    // overlay, whose layers are in native stage pixels, over it.
    void setBackBufferPosition(int x, int y) override;
    Origin backBufferPosition() const override;
    void present() override;
    void* getProcAddress(const char* name) const override;
    bool isGLES() const override { return true; }
    std::string driverInfo() const override;
    std::shared_ptr<display::BitmapData> readBackBuffer() override;
    bool supportsCursor() const override { return supportsCursor_; }
    void setSupportsCursor(bool value) { supportsCursor_ = value; }

    utils::Clock& clock() override;
    utils::ManualClock& manualClock();
    void waitNextFrame(double frameMs) override;  // advances the manual clock by frameMs

    // Injected native input (Host::inject); stage coordinates in pixels.
    void injectMouseDown(double x, double y);
    void injectMouseMove(double x, double y);
    void injectMouseUp(double x, double y);
    void injectTouchBegin(int id, double x, double y, bool primary = false);
    void injectTouchMove(int id, double x, double y, bool primary = false);
    void injectTouchEnd(int id, double x, double y, bool primary = false);
    void injectKeyDown(unsigned keyCode, unsigned charCode = 0);
    void injectKeyUp(unsigned keyCode, unsigned charCode = 0);
    // Text input for the focused native field (focus one by a press on it, injectMouseDown or
    // injectTouchBegin, or directly with setFocus): committed text, and a composition shown before
    // it is committed (an empty one ends it). Editing keys are injectKeyDown (8 Backspace,
    // 46 Delete, 37/39 arrows, 36 Home, 35 End, 13 Return). startTextInput and stopTextInput are
    // recorded (textInputActive, textInputRect).
    void injectText(const std::string& text);
    void injectComposition(const std::string& text, int cursor = -1);
    // The native stage changes size: the "resize" event carries the new size (the back buffer
    // keeps its own until setBackBufferSize).
    void injectResize(int width, int height);
    void injectMouseLeave();
    // The wheel turned by delta lines with the pointer at (x, y); the device turned.
    void injectMouseWheel(double x, double y, int delta);
    void injectOrientationChange();
    void injectActivate();
    void injectDeactivate();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool supportsCursor_ = true;
};

}  // namespace platform
