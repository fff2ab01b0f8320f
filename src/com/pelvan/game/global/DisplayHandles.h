#pragma once
// The display objects the rules hold on to, made and kept by the screens: the pictures the award
// rules place in their own rows (a hero's card, an equipment fragment's picture), and the dialog
// last given to the root, which a rule may later take back (the tutorial's question). The screens
// implement it (ui/view/ScreensDisplayHandles) and the start-up installs it beside the player's
// view (global/PlayerView.h).
//
// While none is installed (a program or test that starts no screens) the bare handles answer:
// pictures and the dialog are null, and taking a dialog back does nothing.

#include <memory>
#include <string>

namespace engine::display { class DisplayObject; }

namespace com::pelvan::game::global {

class DisplayHandles {
public:
    using Picture = std::shared_ptr<engine::display::DisplayObject>;

    virtual ~DisplayHandles();

    // The installed handles, or the bare ones.
    static DisplayHandles& get();
    // Installs the handles (not owned; they outlive every call), or the bare ones for null.
    static void install(DisplayHandles* handles);
    // Whether handles other than the bare ones are installed.
    static bool installed();

    // The hero's card picture (GlobalFunction::getAvatarUI) and an equipment fragment's picture.
    virtual Picture heroCard(const std::string& _id);
    virtual Picture fragmentPicture(const std::string& _id, int _fragIndex);
    // The dialog last given to the root (shown or waiting), while it lives; takes a dialog off the
    // root's queue, or closes it when shown.
    virtual Picture lastPopUp();
    virtual void dropPopUp(const engine::display::DisplayObject* _dialog);
};

}  // namespace com::pelvan::game::global
