#pragma once
// The desktop host: a resizable window with an OpenGL ES 3 context (a desktop core 3.3 context
// when ES is refused), the real clock, and the window system's mouse, touch, key, focus and size
// events turned into native events. Closing the window asks the main loop to quit.
//
// Construction throws HostError when there is no display or no GL context.
//
// A played window (a play script's, `played`) is the same window and context, drawn and swapped
// alike, but the script is its only input and its clock: time is a ManualClock that becomes the
// current clock while the host lives and moves only by waitNextFrame, the window system's input,
// focus and size events are dropped (closing the window still asks the main loop to quit), and its
// density is the value set, as on the headless host, so the play shows what it shows there.

#include <memory>
#include <string>

#include "platform/Host.h"

namespace platform {

namespace utils { class ManualClock; }

class WindowHost : public Host {
public:
    WindowHost(int width, int height, const std::string& title, bool played = false);
    ~WindowHost() override;

    void makeCurrent() override;
    unsigned defaultFramebuffer() const override { return 0; }
    int backBufferWidth() const override;
    int backBufferHeight() const override;
    void setBackBufferSize(int width, int height) override;
    void setBackBufferPosition(int x, int y) override;
    Origin backBufferPosition() const override;
    Origin backBufferOrigin() const override;
    // Draws the visible overlay layers over the window's drawable, then swaps, synchronised to the
    // display where it allows.
    void present() override;
    // A turn that presented nothing but changed the overlay shows the overlay on the stage colour.
    void endTurn() override;
    void* getProcAddress(const char* name) const override;
    // SDL's text input, its input method window at the field.
    void startTextInput(const geom::Rectangle& rect) override;
    void stopTextInput() override;
    bool isGLES() const override;
    std::string driverInfo() const override;
    // The density of the display the window is on, as the window system reports it; the setting
    // when it reports none.
    int dpi() const override;
    // The part of the back buffer that lies on the window, top row first.
    std::shared_ptr<display::BitmapData> readBackBuffer() override;

    utils::Clock& clock() override;
    // Sleeps until frameMs after the previous frame; a played window advances its manual clock.
    void waitNextFrame(double frameMs) override;
    // A played window's clock; null for a player's window.
    utils::ManualClock* playClock();

protected:
    void pumpPlatformEvents() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
