#pragma once
// The base of the game's list rows and tiles. So far only its class-level button sound, which the
// game buttons and many screens play.

namespace com::pelvan::game::ui::element {

class ItemBase {
public:
    // Plays the button sound: "btn2" for a return button, else "btn1", at the normal volume.
    static void soundTriggered(bool _isReturn = false);
};

}  // namespace com::pelvan::game::ui::element
