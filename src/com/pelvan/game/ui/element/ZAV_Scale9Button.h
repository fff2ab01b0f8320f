#pragma once
// A game button of any size drawn with one of five nine-slice skins; its label (game font, size
// 25, or 20 in the English build) fills the button. The red skin has a white label, the others a
// dark one.

#include <cstdint>
#include <string>

#include "com/pelvan/game/ui/element/ZAV_ButtonBase.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button : public ZAV_ButtonBase {
public:
    // The skins callers pass as `name` (the constant names do not follow the picture names).
    static constexpr const char* BUTTON_SMALL = "UI_btn_enterGame_0_0000";
    static constexpr const char* BUTTON_NORMAL = "UI_btn_normalFun_0000";
    static constexpr const char* BUTTON_BLACK = "UI_btn_3_0000";
    static constexpr const char* BUTTON_RED = "UI_btn_smallFun_1_0000";
    static constexpr const char* BUTTON_ENTERGAME = "UI_btn_enterGame_1_0000";

    // A skin: its picture, the stretchable centre of that picture and the label colour on it.
    struct Skin {
        const char* name;
        platform::geom::Rectangle grid;
        std::uint32_t labelColor;
    };
    // The skin of a name ("" is BUTTON_NORMAL); ArgumentError naming it for any other name.
    static const Skin& skin(const std::string& name);

    // `name` is the skin ("" for BUTTON_NORMAL); an unknown skin raises ArgumentError naming it
    // before anything is built.
    explicit ZAV_Scale9Button(const std::string& text, int w = 125, int h = 45, const std::string& name = "",
                              bool overShow = true, bool autoDispose = true);
    ~ZAV_Scale9Button() override;
};

}  // namespace com::pelvan::game::ui::element
