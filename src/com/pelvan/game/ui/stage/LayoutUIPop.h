#pragma once
// The pop-up layer: pop-up panels stacked over one dark backdrop that lies directly below the top
// pop-up and takes every touch outside it, so only the top pop-up can be used. A pop-up is centred
// vertically when it reaches the stage and grows in; it shrinks out when closed, and every close is
// announced on the game-wide bus ("close_popblack_self").
//
// Each pop-up gets a handle of its own from `addPop` (from FIRST_HANDLE upwards, never reused in a
// run). `closePop` with an open pop-up's handle closes exactly that pop-up, wherever it lies in the
// stack, so a pop-up that closes itself from a reply or a timer while another lies over it leaves
// the other open. Other ids keep their old meaning: a negative id closes every pop-up open at that
// moment (the oldest shrinks, then all of them go, disposed; one opened while it shrinks stays); an
// id from 0 to the number open less one closes the top pop-up; a larger one closes nothing.
//
// Without a stack (before `init`, after `clearListener`) `addPop` and `closePop` do nothing.
//
// The size of a pop-up is read from its numeric properties "_width" and "_height" (every panel has
// them: its frame's size); a pop-up without them, or whose values are not numbers above 0 (a panel
// without a frame), is sized by its bounds.

#include <functional>
#include <memory>
#include <vector>

#include "com/pelvan/game/ui/stage/LayoutUI.h"

namespace engine::display { class Quad; }
namespace engine::events { class TouchEvent; }

namespace com::pelvan::game::ui::stage {

class LayoutUIPop : public LayoutUI {
public:
    using DisplayObjectPtr = std::shared_ptr<engine::display::DisplayObject>;

    // A number no operation reads; the stack has no limit.
    static constexpr int POPUPPANELMANAGERARR_NUM = 5;
    // The first handle `addPop` gives.
    static constexpr int FIRST_HANDLE = 1000;
    // Sent on the bus by every close (but a close-all that found nothing to close).
    static constexpr const char* CLOSE_POPBLACK_SELF = "close_popblack_self";
    // Sent on a pop-up once it has been placed on arrival.
    static constexpr const char* POP_LAYOUT_Y_IS_OK = "pop_layout_y_is_ok";

    // Whether a touch on the backdrop may close the top pop-up (see onTOUCH); addPop and closePop
    // set it to true.
    static inline bool s_touch = true;
    // Pop-ups grow in and shrink out; false: they come and go at once.
    static inline bool _effect = true;

    LayoutUIPop();
    ~LayoutUIPop() override;

    // The open pop-ups, oldest first (the last is the top one), and their handles.
    std::vector<DisplayObjectPtr> mArr;
    std::vector<int> mHandles;
    // The backdrop: black, stage-sized, alpha 0.75.
    std::shared_ptr<engine::display::Quad> mBg_quad;

    // A new empty stack and the backdrop.
    void init() override;
    // A touch beginning on the backdrop closes the top pop-up while s_touch is set. Nothing
    // subscribes it: as the game is, a tap on the backdrop closes nothing.
    virtual void onTOUCH(engine::events::TouchEvent* _event);
    // Removes and disposes every child and drops the stack and the backdrop.
    virtual void clearListener();
    // Opens the content on top and answers its handle (0 when the layer has no stack).
    virtual int addPop(const DisplayObjectPtr& _content);
    // Closes pop-ups (see above); `func` runs when the closing is done.
    virtual void closePop(int _id = -1, std::function<void()> func = nullptr);
    // On a pop-up's first arrival on the stage: places it and plays its grow-in.
    virtual void onADDED_TO_STAGE_child(engine::events::Event* _event);

    // Takes the pop-up off the layer at once, without its shrink and without disposing it, wherever
    // it lies (open, or still shrinking from an earlier close); the backdrop goes below the new top
    // pop-up, or away, and the close is announced. Answers whether it was on the layer.
    virtual bool removePop(const engine::display::DisplayObject* _content);
    // The handle of the open pop-up, 0 when it is not open here.
    int handleOf(const engine::display::DisplayObject* _content) const;
    // The handles start again at FIRST_HANDLE and the statics take their start values.
    static void resetForTests();

private:
    void closeAt(std::size_t index, std::function<void()> func);
    void placeBackdrop();
    void shrink(const DisplayObjectPtr& pop, std::function<void()> done);
    bool mHasStack = false;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    static inline int sNextHandle = FIRST_HANDLE;
};

}  // namespace com::pelvan::game::ui::stage
