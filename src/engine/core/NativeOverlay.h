#pragma once
// The native layer above the GPU picture, aligned with the engine's view port: content placed in it
// in stage points lines up with the stage. It is a native container (native sprites are its
// children) and holds the engine's fatal-error messages. Each message is a native text field
// rasterised into a bitmap that the host shows as one of its overlay layers, scaled like the GPU
// picture; the message also goes to the debug log.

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

    double x() const { return mX; }
    double y() const { return mY; }
    double scaleX() const { return mScaleX; }
    double scaleY() const { return mScaleY; }
    // Moves and scales the layer (and every field shown in it) on the native stage.
    void place(double x, double y, double scaleX, double scaleY);

    // Adds a message field of three quarters of the stage's width (points), its height fitted to
    // the wrapped lines, centred on a stage of stageWidth x stageHeight; writes the message to the
    // debug log.
    const TextField& addMessage(const std::string& text, double stageWidth, double stageHeight);
    const std::vector<TextField>& textFields() const noexcept { return mTextFields; }

    // Takes the layer off the native stage: nothing of it shows any more.
    void detach();

private:
    void show(std::size_t index);

    platform::Host* mHost;
    double mX = 0;
    double mY = 0;
    double mScaleX = 1;
    double mScaleY = 1;
    std::vector<TextField> mTextFields;
    std::vector<std::uint64_t> mLayers;  // host overlay layer per field
};

}  // namespace engine::core
