#pragma once
// What the tutorial controller needs of the game's stage, in its own words: whether the stage is up
// and how many layers it shows, clearing the screens under the tutorial, laying its own pictures
// over the stage (the quad it fades in and out, the intro battle's scene), laying the game's UI out,
// opening the dialog waiting first, whether the centre layer is up, and the backdrop. The screens
// implement it (ui/view/ScreensGuideStage) and the start-up installs it beside the player's view
// (global/PlayerView.h); the tutorial reaches the stage through nothing else.
//
// While none is installed (a program or test that starts no screens) the bare stage answers: no
// stage, no layers, no centre layer; nothing is cleared, laid over, laid out, opened or shown.

#include <memory>
#include <string>

namespace engine::display { class DisplayObject; }

namespace com::pelvan::game::module::guide {

class GuideStage {
public:
    virtual ~GuideStage();

    // The installed stage, or the bare one.
    static GuideStage& get();
    // Installs the stage (not owned; it outlives every call), or the bare one for null.
    static void install(GuideStage* stage);
    // Whether a stage other than the bare one is installed.
    static bool installed();

    // Whether the game's root screen is made (the stage the tutorial leads on).
    virtual bool up();
    // How many layers the stage shows now (the root's children, the tutorial's own included).
    virtual int layers();
    // Clears the screens under the tutorial: takes the stage's layers from `first` on off it, in
    // order, and disposes each but `kept` (the battle scene's root, which its scene goes on using),
    // which is only taken off.
    virtual void clearFrom(int first, const engine::display::DisplayObject* kept);
    // Lays a picture of the tutorial's over the stage, on top of its layers.
    virtual void layOver(std::shared_ptr<engine::display::DisplayObject> picture);
    // Whether the stage's centre layer is built (the game stage is up).
    virtual bool centreLayerUp();
    // Lays the game stage's layers out (builds them anew).
    virtual void layOutUI();
    // Opens the dialog waiting first, if any.
    virtual void openNext();
    // Shows the backdrop picture `name` behind the stage.
    virtual void setBackdrop(const std::string& name);
};

}  // namespace com::pelvan::game::module::guide
