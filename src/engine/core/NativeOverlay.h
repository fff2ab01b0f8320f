#pragma once
// The native layer above the GPU picture, aligned with the engine's view port: content placed in it
// in stage points lines up with the stage. It is a native container (native sprites are its
// children) and holds the engine's fatal-error messages; the hosts draw no native text, so each
// message also goes to the debug log.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"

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
    };

    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;

    // Adds a message field of the given width (points) centred on a stage of stageWidth x stageHeight,
    // its height from the wrapped lines, and writes the message to the debug log.
    const TextField& addMessage(const std::string& text, double stageWidth, double stageHeight);
    const std::vector<TextField>& textFields() const noexcept { return mTextFields; }

private:
    std::vector<TextField> mTextFields;
};

}  // namespace engine::core
