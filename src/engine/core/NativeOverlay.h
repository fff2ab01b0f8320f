#pragma once
// The native layer above the GPU picture, aligned with the engine's view port: content placed in it
// in stage points lines up with the stage. It is a native container on the host's native display
// list (native sprites, bitmaps and text fields are its children) and holds the engine's
// fatal-error messages. Each message is a native text field rasterised into a bitmap shown as a
// child, scaled like the GPU picture; the message also goes to the debug log.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

namespace platform {
class Host;
}
namespace platform::display { class BitmapData; }

namespace engine::core {

class NativeOverlay : public platform::display::Sprite {
public:
    // A native text field: a centred, word-wrapped message on a coloured background.
    struct TextField {
        std::string text;
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        std::string font = "Verdana";
        int size = 12;
        std::uint32_t color = 0xFFFFFF;
        std::uint32_t backgroundColor = 0x440000;
        // The field as drawn: its box in pixels at one pixel per point.
        std::shared_ptr<platform::display::BitmapData> bitmap;
    };

    // host: the native stage whose overlay shows the fields (none: the fields are only kept).
    explicit NativeOverlay(platform::Host* host = nullptr);
    ~NativeOverlay();
    NativeOverlay(const NativeOverlay&) = delete;
    NativeOverlay& operator=(const NativeOverlay&) = delete;

    // Moves and scales the layer (and everything in it) on the native stage.
    void place(double x, double y, double scaleX, double scaleY);

    // Adds a message field of three quarters of the stage's width (points), its height fitted to
    // the wrapped lines, centred on a stage of stageWidth x stageHeight; writes the message to the
    // debug log.
    const TextField& addMessage(const std::string& text, double stageWidth, double stageHeight);
    const std::vector<TextField>& textFields() const noexcept { return mTextFields; }

    // Takes the layer off the native stage: nothing of it shows any more.
    void detach();

private:
    platform::Host* mHost;
    std::vector<TextField> mTextFields;
};

}  // namespace engine::core
