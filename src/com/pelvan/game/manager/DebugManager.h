#pragma once
// The on-screen log of test builds: a small translucent window, hidden at first, showing the last
// 15 lines of server traffic in colour; the Home key (key code 36) shows and hides it.
//
// The console exists in every build as a singleton but keeps lines only after `register_`, which
// the start-up calls only in test builds; before that every `debug` call does nothing. The log is
// the HTML text of a native text field; windowBitmap() paints the window (title bar, log area and
// both fields), which the stage shows as a layer of its overlay, above the GPU picture, while the
// window is visible.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/TextField.h"

namespace platform {
class Host;
struct NativeEvent;
}  // namespace platform
namespace platform::display { class BitmapData; }

namespace com::pelvan::game::manager {

class DebugManager {
public:
    static constexpr std::uint32_t KEY_HOME = 36;
    // The window: a 400 x 20 title bar (0xFF0000, alpha 0.5) over a 400 x 250 log area (0x000000,
    // alpha 0.5).
    static constexpr double WIDTH = 400;
    static constexpr double TITLE_HEIGHT = 20;
    static constexpr double LOG_HEIGHT = 250;
    // "Debug Console" followed by 36 ideographic spaces.
    static const std::string TITLE;

    static DebugManager& instance();

    // Attaches the (hidden) window to the stage's overlay, centred on it once, and listens for the
    // Home key.
    void register_(platform::Host& value);
    // Does nothing: a registered console stays for the rest of the run.
    void unregister();

    // Appends one HTML line to the log (nothing before register_); from the 16th line on, each
    // new line drops the oldest.
    void debug(const std::string& value);

    // Toggles the window on the Home key; other keys do nothing.
    void KEY_DOWN(const platform::NativeEvent& event);

    // Text placed inside a console line: & < > " escaped.
    static std::string escapeHtml(const std::string& text);

    bool registered() const { return _stage != nullptr; }
    bool visible() const { return _visible; }
    double x() const { return _x; }
    double y() const { return _y; }
    int count() const { return _count; }
    platform::text::TextField& textField() { return _textField; }
    platform::text::TextField& title() { return _title; }
    // The window as it looks now: 400 x 270 pixels.
    std::shared_ptr<platform::display::BitmapData> windowBitmap();

    // The window's layer in the stage's overlay (0 before register_).
    std::uint64_t overlayLayer() const { return _layer; }

    // Drops the singleton, unhooking it from its stage (which must still exist): the application
    // object calls it before its stage goes away.
    static void release();
    // The same, for tests.
    static void resetForTests();

    ~DebugManager();
    DebugManager(const DebugManager&) = delete;
    DebugManager& operator=(const DebugManager&) = delete;

private:
    DebugManager();
    // Repaints the window into the overlay layer when it is shown, else hides the layer.
    void refresh();

    platform::Host* _stage = nullptr;
    std::uint64_t _keyListener = 0;
    std::uint64_t _layer = 0;
    bool _visible = false;
    double _x = 0;
    double _y = 0;
    platform::text::TextField _title;
    platform::text::TextField _textField;
    int _count = 0;
};

}  // namespace com::pelvan::game::manager
