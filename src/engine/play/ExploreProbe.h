#pragma once
// What the seeded explorer (the play action `explore SEED STEPS`, PlayRunner.h) asks of the program
// beyond what a play probe shows: whether the program keeps the player's fingers off, where its
// ways home, its close and back buttons and the controls that end it are, which pop-up is modal,
// and whether the home screen is shown. A program with screens registers its own (install) before its first frame; without one
// nothing is locked, nothing is modal, and the explorer does not look for a way home.
//
// Every query only reads. The controls answered are candidates: the explorer taps one only where a
// touch at its place reaches it (visible, touchable, on the stage, not covered).

#include <memory>
#include <string>
#include <vector>

namespace engine::display { class DisplayObject; }

namespace engine::core { class Engine; }

namespace engine::play {

using core::Engine;

class ExploreProbe {
public:
    using Controls = std::vector<display::DisplayObject*>;

    virtual ~ExploreProbe();

    // The program refuses touches now as a whole (a touch lock is held).
    virtual bool touchLocked(Engine& engine) const;
    // A battle is being fought (from its start to its end; not a battle scene shown for a
    // formation).
    virtual bool fighting(Engine& engine) const;
    // The home screen is shown with nothing over it.
    virtual bool atHome(Engine& engine) const;
    // Whether a player can be asked to get home from here: false while the program leads him step by
    // step (a tutorial), where only the way it points must stay open.
    virtual bool homeExpected(Engine& engine) const;
    // A finished battle's end is being left: its overlay, its result or what the result hands out
    // is shown. The actions that lead on from it are the battle ending, not a way home.
    virtual bool leavingBattle(Engine& engine) const;
    // The controls that lead home from any screen (a navigation bar's home button), best first.
    virtual Controls homeControls(Engine& engine) const;
    // The close and back buttons of what is shown, the top-most first.
    virtual Controls closeControls(Engine& engine) const;
    // Those of the close and back buttons that show the next part of what is shown before they
    // close it (a result page's Continue over its level-up): ways home all the same, but a tap on
    // one may leave it where it is.
    virtual Controls steppingControls(Engine& engine) const;
    // The controls that end the program (a Leave game button), which a run that stays leaves alone.
    virtual Controls leaveControls(Engine& engine) const;
    // The controls a test build adds for its testers (a player's build has none), which a run
    // leaves alone: it plays as a player does.
    virtual Controls testerControls(Engine& engine) const;
    // Escape (Back) ends the program now (on the title screen), so a run that stays does not press it.
    virtual bool escapeLeaves(Engine& engine) const;
    // The pop-up that takes every touch outside itself now, or null.
    virtual display::DisplayObject* modal(Engine& engine) const;
    // A fault the program noticed since it was last asked ("" for none).
    virtual std::string fault(Engine& engine);

    // The probe of the process (null: none registered); install replaces it.
    static void install(std::shared_ptr<ExploreProbe> probe);
    static ExploreProbe* current();
};

}  // namespace engine::play
