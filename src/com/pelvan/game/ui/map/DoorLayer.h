#pragma once
// The versus doors that open every battle. Two door halves slide over the whole screen; behind the
// closed doors a versus screen shows each side's lead portrait and, in server-resolved fights other
// than stage fights, both sides' power and which side moves first; meanwhile the root screen's
// children are swapped for the battle scene and every hero is reset; then the doors slide away,
// the layer removes everything it made, and team 1's heroes walk in.
//
// The layer is attached to the root screen above everything else while the sequence runs. Every
// tween, clip and delayed call runs on the battle clock. Positions are centres (the display
// factories pivot their images and clips at the centre), in screen coordinates.
//
// Timeline from doorClose, hold W = AVATAR_STOP_TIME (+ PVP_ADD_TIME with the power panel):
// 0.5 doors closed (doorWait), 0.65 swapMap, 0.77 + W doorOpen, 1.27 + W clearDoor.

#include <memory>

#include "com/pelvan/game/ui/map/BaseLayer.h"

namespace engine::display { class Image; class MovieClip; }
namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::map {

class DoorLayer : public BaseLayer {
public:
    static constexpr int DOOR_SPACE_HEIGHT = 70;
    static constexpr double DOOR_MOVE_TIME = 0.5;
    static constexpr double DOOR_STOP_TIME = 2.1;
    static constexpr double AVATAR_MOVE_TIME = 0.15;
    static constexpr double AVATAR_STOP_TIME = 1.2;
    static constexpr double PVP_ADD_TIME = 0.5;

    DoorLayer();
    ~DoorLayer() override;

    std::shared_ptr<engine::display::Image> door1;
    std::shared_ptr<engine::display::Image> door2;
    std::shared_ptr<engine::display::Image> avatar1;
    std::shared_ptr<engine::display::Image> avatar2;
    std::shared_ptr<engine::display::Image> avatarGlow1;
    std::shared_ptr<engine::display::Image> avatarGlow2;
    std::shared_ptr<engine::display::MovieClip> doorGlow1;
    std::shared_ptr<engine::display::MovieClip> doorGlow2;
    std::shared_ptr<engine::display::MovieClip> doorBg;
    std::shared_ptr<engine::display::Image> doorFg;
    std::shared_ptr<engine::display::Image> myPowerBg;
    std::shared_ptr<engine::display::Image> othersPowerBg;
    std::shared_ptr<engine::text::TextField> myPower;
    std::shared_ptr<engine::text::TextField> othersPower;
    std::shared_ptr<engine::text::TextField> myPowerShadow;
    std::shared_ptr<engine::text::TextField> othersPowerShadow;
    std::shared_ptr<engine::display::Image> firstSign;
    // The power panel of the versus screen (null without one); it removes itself after its fade.
    std::shared_ptr<engine::display::Sprite> powerPanel() const { return mPowerPanel.lock(); }

    // Starts the sequence: the doors close over the root screen.
    void doorClose();
    // The versus screen, once the doors are closed.
    void doorWait();
    // Swaps the root screen's children for the battle scene and resets the heroes; `_stopTime` is
    // the hold beyond AVATAR_STOP_TIME (0 or PVP_ADD_TIME) and delays the walk-in by as much.
    void swapMap(double _stopTime = 0);
    // Slides the doors away (only the sound without doors).
    void doorOpen();
    // Removes and disposes everything the layer made and takes it off its parent.
    void clearDoor();
    // clearDoor, then every child removed.
    void clear() override;

private:
    std::weak_ptr<engine::display::Sprite> mPowerPanel;
};

}  // namespace com::pelvan::game::ui::map
