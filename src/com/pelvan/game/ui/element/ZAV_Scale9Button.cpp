/*
 * Turns a skin name into a finished button through one table, kSkins, which supplies the picture,
 * the stretch grid and the label colour. The name is checked while the base class is being
 * constructed, so the body can rely on the lookup succeeding.
 */
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"

#include <array>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/textures/Scale9Textures.h"
#include "platform/errors/ArgumentError.h"

namespace com::pelvan::game::ui::element {

namespace {

// Each grid is x, y, width and height inside the picture. skin() returns references into this
// table, so they stay valid after the call.
const std::array<ZAV_Scale9Button::Skin, 5> kSkins{{
    {ZAV_Scale9Button::BUTTON_NORMAL, {60, 38, 20, 8}, 0x171717},
    {ZAV_Scale9Button::BUTTON_SMALL, {30, 20, 50, 15}, 0x171717},
    {ZAV_Scale9Button::BUTTON_BLACK, {12, 12, 45, 10}, 0x171717},
    {ZAV_Scale9Button::BUTTON_RED, {18, 18, 55, 20}, 0xFFFFFF},
    {ZAV_Scale9Button::BUTTON_ENTERGAME, {18, 18, 55, 20}, 0x171717},
}};

// The skin's picture name (an empty name is the normal skin), checked before the base looks it up.
std::string checkedSkinName(const std::string& name) { return ZAV_Scale9Button::skin(name).name; }

}  // namespace

const ZAV_Scale9Button::Skin& ZAV_Scale9Button::skin(const std::string& name) {
    // Both branches yield a temporary string, and binding it to a const reference keeps it alive
    // to the end of the function.
    const std::string& wanted = name.empty() ? std::string(BUTTON_NORMAL) : name;
    for (const auto& s : kSkins)
        if (wanted == s.name) return s;
    throw platform::errors::ArgumentError("Unknown nine-slice button skin: \"" + name + "\"");
}

ZAV_Scale9Button::ZAV_Scale9Button(const std::string& text, int w, int h, const std::string& name, bool overShow,
                                   bool autoDispose)
    : ZAV_ButtonBase(text, checkedSkinName(name), overShow, autoDispose) {
    // The base received only the name, so the row is looked up again for its grid and colour.
    const Skin& s = skin(name);
    const lattice::textures::Scale9Textures textures(pictureOf(s.name), s.grid);

    // Two separate images share one set of textures, because a display object can have only one
    // parent and position.
    addPictures(std::make_shared<lattice::display::Scale9Image>(textures, 1),
                std::make_shared<lattice::display::Scale9Image>(textures, 1), w, h);

    makeLabel(text, w, h, s.labelColor);
    setFontSize(25);

    _textBounds = std::make_shared<platform::geom::Rectangle>(x(), y(), w, h);
}

ZAV_Scale9Button::~ZAV_Scale9Button() = default;

}  // namespace com::pelvan::game::ui::element
