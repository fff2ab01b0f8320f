/*
 * Keeps the size, colour and alignment given at construction and builds text formats in the game
 * font from them. Neither format nor textformat writes these values back, so a later call falls
 * back to the construction values and not to the last ones set.
 */
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"

#include <memory>

#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/text/TextFormat.h"

namespace com::pelvan::game::ui::element {

namespace {

std::shared_ptr<platform::text::TextFormat> gameFormat(int size, std::uint32_t color, bool bold,
                                                       const std::string& align) {
    return std::make_shared<platform::text::TextFormat>(com::pelvan::global::GlobalConfig::FONT_0, size, color, bold,
                                                        false, false, "", "", align);
}

}  // namespace

ZAV_HtmlText::ZAV_HtmlText(int w, int h, int size, std::int64_t color, bool bold, const std::string& align)
    : _size(size), _color(std::uint32_t(color)), _align(align) {
    setTouchable(false);
    setEmbedFonts(true);
    setIsHTML(true);
    setWidth(w);
    setHeight(h);
    setTextFormat(gameFormat(size, _color, bold, align));
}

void ZAV_HtmlText::format(std::string_view text, utils::ColorList colorList, int lineMax) {
    if (text.empty()) {
        setText("");
        return;
    }
    if (colorList.isNull()) colorList = global::GlobalTextStyle::COLOR_W_Y_Y_G;
    setText(utils::Tools::formatLineX(text, colorList, lineMax, _size, false, _align));
}

void ZAV_HtmlText::textformat(int size, std::int64_t color, bool bold, const std::string& align) {
    // The colour arrives as a signed 64-bit number, so -1 can't be mistaken for a real colour, not
    // even 0xFFFFFFFF. Boldness and alignment have no such fallback and are used as passed.
    setTextFormat(gameFormat(size == -1 ? _size : size, color == -1 ? _color : std::uint32_t(color), bold, align));
}

}  // namespace com::pelvan::game::ui::element
