#pragma once
// A game button whose picture is the texture of the given name, at the texture's size: the button
// is as large as its picture, and its label as large as the button (game font, size 20, 0x171717,
// centred both ways, shrunk to fit).

#include <string>

#include "com/pelvan/game/ui/element/ZAV_ButtonBase.h"

namespace com::pelvan::game::ui::element {

class ZAV_Button : public ZAV_ButtonBase {
public:
    // The highlight copy is made whatever `overShow` says; it shows only with it. A name the art
    // has no picture for shows the default picture, or the clear stand-in without any art.
    explicit ZAV_Button(const std::string& text, const std::string& name = "", bool overShow = false,
                        bool autoDispose = true);
    ~ZAV_Button() override;
};

}  // namespace com::pelvan::game::ui::element
