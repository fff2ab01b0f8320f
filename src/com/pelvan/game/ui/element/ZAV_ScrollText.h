#pragma once
// A small window of HTML text lines (ZAV_HtmlText) that creep upwards without end, half a unit per
// frame: lines fade in as they rise into the window from below and fade out as they leave it at
// the top; a line that has left goes back below the window, taking turns with lines that wait in a
// queue. The window is (0, 0, width, lineH x col) of the ticker's own space; the rest is clipped.
//
// Built on its first arrival on the stage: col + 1 lines (one more than the window shows) of the
// first col + 1 texts (missing ones empty), all starting below the window in order. Leaving the
// stage empties and disposes it for good.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "platform/Value.h"

namespace engine::display { class Quad; }
namespace engine::events { class Event; }

namespace com::pelvan::game::ui::element {

class ZAV_HtmlText;

class ZAV_ScrollText : public engine::display::Sprite {
public:
    // `textArr`: an array of texts (any value is written as text; null and undefined as "").
    ZAV_ScrollText(const platform::Value& textArr, int w, int lineH = 20, int col = 5, std::uint32_t color = 0,
                   int fontSize = 25, bool isBackground = false);
    ~ZAV_ScrollText() override;

    // Builds the ticker (once) and starts scrolling.
    void ADDED_TO_STAGE(engine::events::Event* event);
    // One scrolling step. Allocates nothing.
    void ENTER_FRAME(engine::events::Event* event);
    // Stores the texts and adds a waiting line for each one up to the first that a line already
    // shows (texts are compared with the lines' formatted text, so only an empty one matches).
    void setData(const platform::Value& value);
    double textHeight() const noexcept { return _lineH; }
    void REMOVED_FROM_STAGE(engine::events::Event* event);

    // The lines in the cycle, topmost first, and the lines waiting for their turn.
    const std::vector<std::shared_ptr<ZAV_HtmlText>>& texts() const noexcept { return _texts; }
    const std::vector<std::shared_ptr<ZAV_HtmlText>>& waiting() const noexcept { return _wait; }
    const std::shared_ptr<engine::display::Quad>& background() const noexcept { return _quad; }

private:
    // A new line of the text at x 10, added to the ticker.
    std::shared_ptr<ZAV_HtmlText> newLine(const platform::Value& text);

    platform::Value _data;
    std::vector<std::shared_ptr<ZAV_HtmlText>> _texts;
    int _col;
    int _width;
    int _height;
    int _lineH;
    std::uint32_t _color;
    int _fontSize;
    bool _isBackground;
    std::vector<std::shared_ptr<ZAV_HtmlText>> _wait;
    std::shared_ptr<engine::display::Quad> _quad;
};

}  // namespace com::pelvan::game::ui::element
