#pragma once
// Text styles of the game: the colour lists handed to Tools::formatLineX (the colours of plain text,
// "(...)", "[...]" and "{...}", in that order; a list's name need not match its colours). Static only.
// Also the factories of the plain text field and the HTML text renderer in the game's styles.
// The colour lists and the text format are the rules' own (GlobalTextStyle.cpp); the fields, labels
// and renderer build controls and are defined with the screens (ui/view/GlobalTextStyleFields.cpp,
// GlobalTextStyleRenderers.cpp), and no rule calls them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/utils/ColorList.h"
#include "platform/text/TextFormat.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace engine::text { class TextField; }
namespace com::pelvan::game::ui::element { class ZAV_TextField; }

namespace com::pelvan::game::global {

class GlobalTextStyle {
public:
    GlobalTextStyle() = delete;

    // A text format of that size, colour, alignment and boldness; an empty font name means the
    // game's default font (GlobalConfig::FONT_0).
    static platform::text::TextFormat style_format(double _size = 14, std::uint32_t _color = 0xFFFFFF,
                                                   const std::string& _align = "left", bool _b = false,
                                                   const std::string& _font = "");
    // A new untouchable text field of `_width` x `_height` with the text, shrunk to fit, in the font
    // (the game font, GlobalConfig::FONT_0, for ""), size, colour and horizontal alignment, aligned
    // to the top.
    static std::shared_ptr<engine::text::TextField> getTextField(const std::string& _str, int _size, std::uint32_t _color,
                                                                 const std::string& _align, int _width, int _height,
                                                                 const std::string& _font = "");

    // A new untouchable label of `_width` x `_height` with the text in the font (the game font for
    // ""), size, colour and horizontal alignment, vertically centred, over a 0x171717 shadow (the
    // look of counts on pictures).
    static std::shared_ptr<ui::element::ZAV_TextField> getBitmapText(int _width, int _height, const std::string& _str,
                                                                     int _size = 30, std::uint32_t _color = 0xFFFFFF,
                                                                     const std::string& _align = "left",
                                                                     const std::string& _font = "");

    // ---- HTML text renderer (ui/view/GlobalTextStyleRenderers.cpp) ----
    // A new untouchable renderer of HTML text in the game font at that size and colour,
    // left-aligned, not bold, with embedded fonts when `_embedFonts`.
    static std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> getHtmlTextRenderer(
        int _size = 20, std::uint32_t _color = 0xFFFFFF, bool _embedFonts = true);

    static inline const std::vector<std::uint32_t> COLOR_W_Y_Y_G{0xFFFFFF, 0xA0A0A0, 0xFFCC66, 0x00FF00};
    static inline const std::vector<std::uint32_t> COLOR_W_W_Y_G{0xFFFFFF, 0xA0A0A0, 0xFFFF00, 0x62CD62};
    static inline const std::vector<std::uint32_t>& COLOR_W_B_Y_O = utils::kDefaultPalette;
    static inline const std::vector<std::uint32_t> COLOR_W_Y_Y_Y{0xFFFFFF, 0xFFFF00, 0xFFFF00, 0xFFFF00};
    static inline const std::vector<std::uint32_t> COLOR_W_W_Y_W{0xFFFFFF, 0xFFFFFF, 0xFFCC66, 0xFFFFFF};
    static inline const std::vector<std::uint32_t> COLOR_W_R_R_Y{0xFFFFFF, 0x62CD62, 0x990000, 0xFFCC66};
    static inline const std::vector<std::uint32_t> COLOR_W_W_R_Y{0xFFFFFF, 0xFFFFFF, 0xD23939, 0xFFCC66};
    static inline const std::vector<std::uint32_t> COLOR_W_Y_R_Y{0xFFFFFF, 0xFFFF00, 0xFF0000, 0xFFFF00};
    static inline const std::vector<std::uint32_t> COLOR_W_P_P_P{0xFFFFFF, 0xFF90A0, 0xFF90A0, 0xFF90A0};
    static inline const std::vector<std::uint32_t> COLOR_F_F_F_F{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    static inline const std::vector<std::uint32_t> COLOR_F_FFCC66{0xFFFFFF, 0xFFCC66, 0xFFCC66, 0xFFCC66};
    static inline const std::vector<std::uint32_t> COLOR_382E16{0xFFCC66, 0xFFCC66, 0xFFCC66, 0xFFCC66};
    static inline const std::vector<std::uint32_t> COLOR_Y_R_R_R{0xFFCC33, 0x990000, 0x990000, 0x990000};
    static inline const std::vector<std::uint32_t> COLOR_Y_Y_Y_Y{0xFFCC33, 0xFFCC33, 0xFFCC33, 0xFFCC33};
    static inline const std::vector<std::uint32_t> COLOR_0x4B2C1B{0x4B2C1B, 0x4B2C1B, 0x4B2C1B, 0x4B2C1B};
    static inline const std::vector<std::uint32_t> COLOR_0x4B2C1B_171717{0x4B2C1B, 0x171717, 0x171717, 0x171717};
    static inline const std::vector<std::uint32_t> COLOR_4B2C1B_990000{0x4B2C1B, 0x990000, 0x990000, 0x990000};
    static inline const std::vector<std::uint32_t> COLOR_4B2C1B_99_0033_FFFF{0x4B2C1B, 0x990000, 0x003300, 0xFFFF00};
    static inline const std::vector<std::uint32_t> COLOR_task{0x4B2C1B, 0x003300, 0x003300, 0x003300};
    static inline const std::vector<std::uint32_t> COLOR_task_2{0x4B2C1B, 0x990000, 0x990000, 0x990000};
    static inline const std::vector<std::uint32_t> COLOR_G_G_R_R{0x4B2C1B, 0x003300, 0x990000, 0x990000};
    static inline const std::vector<std::uint32_t> COLOR_G_R_R_R{0x332200, 0x990000, 0x990000, 0x990000};
    static inline const std::vector<std::uint32_t> COLOR_B_G_G_R{0x171717, 0x006633, 0x006633, 0x990000};
    static inline const std::vector<std::uint32_t> COLOR_B_R_R_R{0x000000, 0xFF0000, 0xFF0000, 0xFF0000};
    static inline const std::vector<std::uint32_t> COLOR_B_9R_9R_9R{0x000000, 0x990000, 0x990000, 0x0000FF};
    static inline const std::vector<std::uint32_t> COLOR_B_P_B_R{0xF0F0F0, 0xFF20F0, 0x4040FF, 0xFF2020};
    static inline const std::vector<std::uint32_t> COLOR_B_B_B_B{0x0033A0, 0x111111, 0x111111, 0x111111};
    static inline const std::vector<std::uint32_t> COLOR_R_R_R_R{0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000};
    static inline const std::vector<std::uint32_t> COLOR_DR{0x990000, 0x990000, 0x990000, 0x990000};
    static inline const std::vector<std::uint32_t> COLOR_DG{0x003300, 0x003300, 0x003300, 0x003300};
    static inline const std::vector<std::uint32_t> COLOR_0x990000{0x990000, 0x990000};
    static inline const std::vector<std::uint32_t> COLOR_0x003300{0x003300, 0x003300};
    static inline const std::vector<std::uint32_t> COLOR_0xFF7777{0xFF0033};
    static inline const std::vector<std::uint32_t> COLOR_destiny_true{0xFFFFFF, 0x00CCFF, 0xFFFF66, 0xFFFF66};
    static inline const std::vector<std::uint32_t> COLOR_destiny_false{0x888888, 0x888888, 0x888888, 0x888888};
    static inline const std::vector<std::uint32_t> COLOR_destiny_name{0x00CCFF, 0x00CCFF, 0x888888, 0x888888};
};

}  // namespace com::pelvan::game::global
